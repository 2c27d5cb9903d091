/*
 * Translates scene input into calls on the edit's text commands. The handler finds its
 * TlSimpleEdit through owner(), maps scene points to document positions through the text item, and
 * routes presses, drags, keys and characters to TlTextEditCommands. Focus events tie the text item
 * to the shared TlInputFocusPainter, and a focus out also ends any drag selection.
 */
#include "toolkit/edit/tl_simple_edit_event_handler.h"

#include <windows.h>

#include "toolkit/edit/tl_clipboard.h"
#include "toolkit/edit/tl_graphics_edit_text.h"
#include "toolkit/edit/tl_input_focus_painter.h"
#include "toolkit/edit/tl_simple_edit.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_win_message_translator.h"
#include "toolkit/scene/tl_graphics_scene.h"

TL_DEFINE_CLASS(TlSimpleEditEventHandler, TlWidgetEventHandler, tlTypeCode("SEER"))
TL_REGISTER_CLASS(TlSimpleEditEventHandler)

namespace {

// Each flag is tested on its own, so any mix of Shift, Ctrl and Alt passes through unchanged.
TlTextEditCommands::Modifiers modifiersFrom(std::uint32_t bits) {
  TlTextEditCommands::Modifiers m;
  m.shift = (bits & TlKeyEvent::kShift) != 0;
  m.ctrl = (bits & TlKeyEvent::kCtrl) != 0;
  m.alt = (bits & TlKeyEvent::kAlt) != 0;
  return m;
}

// Returns false for every other key and leaves *key unwritten; callers must test the result before
// reading it.
bool movementKey(std::int32_t virtualKey, TlTextEditCommands::Key* key) {
  switch (virtualKey) {
    case VK_LEFT: *key = TlTextEditCommands::Key::Left; return true;
    case VK_RIGHT: *key = TlTextEditCommands::Key::Right; return true;
    case VK_UP: *key = TlTextEditCommands::Key::Up; return true;
    case VK_DOWN: *key = TlTextEditCommands::Key::Down; return true;
    case VK_HOME: *key = TlTextEditCommands::Key::Home; return true;
    case VK_END: *key = TlTextEditCommands::Key::End; return true;
    default: return false;
  }
}

}  // namespace

TlSimpleEditEventHandler::TlSimpleEditEventHandler(TlSimpleEdit* edit) : TlWidgetEventHandler(edit) {}

TlGraphicsEditText* TlSimpleEditEventHandler::editText() const {
  // Null when the owner is not a TlSimpleEdit; every handler below then does nothing.
  auto* edit = tlObjectCast<TlSimpleEdit>(owner());
  return edit != nullptr ? edit->editText() : nullptr;
}

std::int32_t TlSimpleEditEventHandler::positionAtScene(double x, double y) const {
  TlGraphicsEditText* text = editText();
  // Callers check for a text item first, since this dereferences it. The point is mapped into the
  // text item's coordinates because positionAt works there.
  return text->positionAt(text->mapFromScene(PointF{x, y}));
}

void TlSimpleEditEventHandler::mouseDown(TlMouseDownEvent* event) {
  TlWidgetEventHandler::mouseDown(event);
  TlGraphicsEditText* text = editText();
  if (text == nullptr || event->button != TlMouseEvent::kLeftButton) return;
  // Focus goes to the widget, not the text item, so this handler receives the focusIn that starts
  // the blink.
  if (TlGraphicsScene* scene = owner()->scene()) scene->setFocusItem(owner());
  // Shift is read from the keyboard at this moment rather than from the mouse event.
  const bool shift = (tlKeyboardModifiers() & TlKeyEvent::kShift) != 0;
  text->commands()->mousePress(positionAtScene(event->scenePos.x, event->scenePos.y), shift);
  event->accept();
}

void TlSimpleEditEventHandler::mouseMove(TlMouseMoveEvent* event) {
  TlGraphicsEditText* text = editText();
  // Moves with no press in progress return unaccepted.
  if (text == nullptr || !text->commands()->isSelecting()) return;
  text->commands()->mouseMove(positionAtScene(event->scenePos.x, event->scenePos.y));
  event->accept();
}

void TlSimpleEditEventHandler::mouseUp(TlMouseUpEvent* event) {
  // Selecting ends before the base class handles the release, whatever button went up.
  if (TlGraphicsEditText* text = editText()) text->commands()->mouseRelease();
  TlWidgetEventHandler::mouseUp(event);
}

void TlSimpleEditEventHandler::keyDown(TlKeyDownEvent* event) {
  TlGraphicsEditText* text = editText();
  if (text == nullptr) return;
  TlTextEditCommands* commands = text->commands();
  const TlTextEditCommands::Modifiers m = modifiersFrom(event->modifiers);
  TlTextEditCommands::Key key;
  // Movement keys pass every modifier on; the command decides what Shift and Ctrl mean.
  if (movementKey(event->key, &key)) {
    commands->key(key, m);
  } else if (event->key == VK_DELETE) {
    commands->deleteForward();
  } else if (m.ctrl && !m.alt && event->key == 'A') {
    commands->selectAll();
  } else if (m.ctrl && !m.alt && event->key == 'C') {
    // Copy is allowed on a read-only field. With nothing selected it copies the whole text, as the
    // tests expect.
    tlSetClipboardText(commands->copy());
  } else if (m.ctrl && !m.alt && event->key == 'X') {
    // A read-only field returns without accepting, so the key is left to the scene.
    if (commands->isReadOnly()) return;
    // Taken from the document only once the clipboard holds it.
    if (!tlSetClipboardText(commands->copy())) return;
    commands->cut();
  } else if (m.ctrl && !m.alt && event->key == 'V') {
    if (commands->isReadOnly()) return;
    const TlString pasted = tlClipboardText();
    // An empty clipboard leaves both the text and the selection untouched.
    if (!pasted.isEmpty()) commands->paste(pasted);
  } else {
    // Any other key, including Ctrl with other letters or with Alt, returns unaccepted.
    return;
  }
  event->accept();
}

// Key releases are never accepted.
void TlSimpleEditEventHandler::keyUp(TlKeyUpEvent* event) {
  (void)event;
}

void TlSimpleEditEventHandler::charInput(TlCharEvent* event) {
  TlGraphicsEditText* text = editText();
  if (text == nullptr) return;
  // The modifier state comes from the keyboard, not from the character event.
  const TlTextEditCommands::Modifiers m = modifiersFrom(tlKeyboardModifiers());
  // One UTF-16 unit per event; whether a control character is inserted is up to the command.
  text->commands()->character(static_cast<WChar>(event->character), m);
  event->accept();
}

void TlSimpleEditEventHandler::focusIn(TlFocusInEvent* event) {
  TlWidgetEventHandler::focusIn(event);
  // The base class runs first, then the text item takes the caret.
  if (TlGraphicsEditText* text = editText()) TlInputFocusPainter::instance().startBlink(text);
}

void TlSimpleEditEventHandler::focusOut(TlFocusOutEvent* event) {
  TlWidgetEventHandler::focusOut(event);
  if (TlGraphicsEditText* text = editText()) {
    // Ending the drag stops later moves from extending a selection in a field that has lost focus.
    text->commands()->mouseRelease();
    TlInputFocusPainter::instance().stopBlink(text);
  }
}
