// TlSimpleEditEventHandler ("SEER"): keyboard, character and mouse editing
// for a TlSimpleEdit, mapped onto the text item's TlTextEditCommands.
//
// Key down: Left, Right, Up, Down, Home, End (Shift extends the
// selection, Ctrl+Left/Right move by words), Delete, and Ctrl+A, Ctrl+C,
// Ctrl+V, Ctrl+X through the system clipboard (tl_clipboard.h). Handled
// keys are accepted; the others (Tab, Enter, function keys) are left to
// the scene. Character events are passed one UTF-16 unit at a time with
// the Ctrl and Alt state of the moment (read from the keyboard).
// Mouse: a press takes the keyboard focus and places the cursor at the
// pressed point (Shift keeps the anchor); while the button is held moves
// drag the cursor (the widget grabs the mouse on press); the release ends
// selecting. Focus in starts the caret blink, focus out stops it.
//
// The text item repaints, scrolls and restarts the caret itself on every
// document change (tl_graphics_edit_text.h).
//
// Ownership: owned by its widget. Thread rules: UI thread only.
#pragma once

#include "toolkit/scene/tl_widget_item.h"
#include "toolkit/text/tl_text_edit_commands.h"

class TlGraphicsEditText;
class TlSimpleEdit;

class TlSimpleEditEventHandler : public TlWidgetEventHandler {
  TL_OBJECT(TlSimpleEditEventHandler)

 public:
  explicit TlSimpleEditEventHandler(TlSimpleEdit* edit = nullptr);

  void mouseDown(TlMouseDownEvent* event) override;
  void mouseUp(TlMouseUpEvent* event) override;
  void mouseMove(TlMouseMoveEvent* event) override;
  void keyDown(TlKeyDownEvent* event) override;
  void keyUp(TlKeyUpEvent* event) override;
  void charInput(TlCharEvent* event) override;
  void focusIn(TlFocusInEvent* event) override;
  void focusOut(TlFocusOutEvent* event) override;

 private:
  TlGraphicsEditText* editText() const;
  // The document position under a scene point.
  std::int32_t positionAtScene(double x, double y) const;
};
