/*
 * TlCheckBox turns a TlPushButton into a check box. The background is hidden, and the icon is
 * chosen from a two-by-five picture table by check state and the frame's state bits.
 * TlCheckBoxEventHandler passes each mouse, hover and focus event to the widget handler and then
 * refreshes the icon. A click flips the state through setChecked, which stores it, redraws the
 * icon and dispatches one TlCheckBoxEvent.
 */
#include "toolkit/widgets/tl_check_box.h"

#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlCheckBox, TlPushButton, tlTypeCode("CBOX"))
TL_REGISTER_CLASS(TlCheckBox)
TL_DEFINE_CLASS(TlCheckBoxEventHandler, TlWidgetEventHandler, tlTypeCode("CBER"))
TL_REGISTER_CLASS(TlCheckBoxEventHandler)

namespace {

// Row 0 is unchecked and row 1 checked; the columns follow stateIndex. Columns 2 (pressed) and 3
// (focus) share the press-down picture.
const wchar_t* const kPictures[2][5] = {
    {L"tlgui:checkbox_default_normal.png", L"tlgui:checkbox_default_hover.png",
     L"tlgui:checkbox_default_pressdown.png", L"tlgui:checkbox_default_pressdown.png",
     L"tlgui:checkbox_default_disable.png"},
    {L"tlgui:checkbox_selected_normal.png", L"tlgui:checkbox_selected_hover.png",
     L"tlgui:checkbox_selected_pressdown.png", L"tlgui:checkbox_selected_pressdown.png",
     L"tlgui:checkbox_selected_disable.png"},
};

}  // namespace

TlCheckBox::TlCheckBox(TlGraphicsItem* parent) : TlPushButton(parent) { setUp(); }

// This constructor leaves setUp to the subclass. Called from a base constructor, setUp's
// checkPicture call would reach this class's version, not the subclass's override.
TlCheckBox::TlCheckBox(TlGraphicsItem* parent, Deferred) : TlPushButton(parent) {}

void TlCheckBox::setUp() {
  if (TlGraphicsFrameItem* frame = background()) frame->setVisible(false);
  setFlag(ItemIsFocusable, false);
  replaceWidgetEventHandler(new TlCheckBoxEventHandler(this));
  setIcon(checkPicture(0, 0));
  setText(TlString());
  setSpacing(2, 2, 2);
  fitContent();
}

TlString TlCheckBox::checkPicture(int checked, int index) const {
  // An index outside 0 to 4 falls back to the normal picture, and any non-zero checked picks row
  // 1.
  if (index < 0 || index > 4) index = 0;
  return TlString(kPictures[checked != 0 ? 1 : 0][index]);
}

int TlCheckBox::stateIndex() const {
  TlGraphicsFrameItem* frame = background();
  if (frame == nullptr) return 0;
  // The order sets priority: a box that is pressed and hovered shows the pressed picture, and
  // disabled wins over everything.
  if (frame->testState(TlGraphicsFrameItem::Disabled)) return 4;
  if (frame->testState(TlGraphicsFrameItem::Pressed)) return 2;
  if (frame->testState(TlGraphicsFrameItem::Focus)) return 3;
  if (frame->testState(TlGraphicsFrameItem::Hover)) return 1;
  return 0;
}

// This calls the push button's setIcon directly, so a state change swaps the picture without
// refitting the box.
void TlCheckBox::updateIcon() { TlPushButton::setIcon(checkPicture(checked_, stateIndex())); }

void TlCheckBox::setChecked(bool checked) {
  const std::int32_t value = checked ? 1 : 0;
  // It returns before any event when the value is unchanged, so each real change sends exactly one
  // event.
  if (value == checked_) return;
  const std::int32_t previous = checked_;
  checked_ = value;
  updateIcon();
  TlCheckBoxEvent event;
  event.value1 = value;
  event.value2 = previous;
  event.setTarget(this);
  if (TlEventSignalDispatch* dispatch = signalDispatch()) dispatch->dispatch(&event);
}

void TlCheckBox::setIcon(const TlString& resourceName) {
  TlPushButton::setIcon(resourceName);
  fitContent();
}

void TlCheckBox::setText(const TlString& text) {
  TlPushButton::setText(text);
  fitContent();
}

TlCheckBoxEventHandler::TlCheckBoxEventHandler(TlCheckBox* box) : TlWidgetEventHandler(box) {}

// This is null when the owner is not a check box; the handlers below then do nothing beyond the
// base handler.
TlCheckBox* TlCheckBoxEventHandler::box() const { return tlObjectCast<TlCheckBox>(owner()); }

void TlCheckBoxEventHandler::refresh() {
  if (TlCheckBox* b = box()) b->updateIcon();
}

void TlCheckBoxEventHandler::mouseDown(TlMouseDownEvent* event) {
  TlWidgetEventHandler::mouseDown(event);
  refresh();
}

void TlCheckBoxEventHandler::mouseUp(TlMouseUpEvent* event) {
  TlWidgetEventHandler::mouseUp(event);
  refresh();
}

void TlCheckBoxEventHandler::mouseClicked(TlMouseClickedEvent* event) {
  TlWidgetEventHandler::mouseClicked(event);
  // The toggle happens after the base handler has run.
  if (TlCheckBox* b = box()) b->setChecked(!b->isChecked());
}

void TlCheckBoxEventHandler::hoverEnter(TlHoverEnterEvent* event) {
  TlWidgetEventHandler::hoverEnter(event);
  refresh();
}

void TlCheckBoxEventHandler::hoverLeave(TlHoverLeaveEvent* event) {
  TlWidgetEventHandler::hoverLeave(event);
  refresh();
}

void TlCheckBoxEventHandler::focusIn(TlFocusInEvent* event) {
  TlWidgetEventHandler::focusIn(event);
  refresh();
}

void TlCheckBoxEventHandler::focusOut(TlFocusOutEvent* event) {
  TlWidgetEventHandler::focusOut(event);
  refresh();
}
