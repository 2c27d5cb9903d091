/*
 * Implements the widget item and its default event handler. The constructor gives every widget its
 * flags, the left button, an implicit grab on press and its own TlWidgetEventHandler. The handler
 * sends each event first to a signal dispatch that is made on first use. The default item dispatch
 * runs only when the signal dispatch neither consumed nor accepted the event. The overrides turn
 * press, hover and focus into visual state bits, and the setter repaints only when a bit really
 * changes. Hover also pushes and pops a hand cursor, and a drag move shifts the widget by the
 * event's movement.
 */
#include "toolkit/scene/tl_widget_item.h"

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/scene/tl_cursor.h"

TL_DEFINE_CLASS(TlWidgetItem, TlGraphicsItem, tlTypeCode("WTIM"))
TL_REGISTER_CLASS(TlWidgetItem)
TL_DEFINE_CLASS(TlWidgetEventHandler, TlDefaultItemEventHandler, tlTypeCode("TLEH"))
TL_REGISTER_CLASS(TlWidgetEventHandler)

TlWidgetItem::TlWidgetItem(TlGraphicsItem* parent, TlGraphicsScene* scene) : TlGraphicsItem(parent, scene) {
  setFlags(flags() | ItemIsFocusable | ItemAcceptsHover | ItemWidgetMarker | ItemBlocksItemsBelow |
           ItemChildrenInOwnRect | ItemHasNoContents);
  setAcceptedMouseButtons(LeftButton);
  setGrabsMouseOnPress(true);
  // The widget owns this handler. Replacing it later through replaceWidgetEventHandler carries the
  // signal dispatch over.
  setEventHandler(new TlWidgetEventHandler(this));
}

TlEventSignalDispatch* TlWidgetItem::signalDispatch() {
  auto* handler = tlObjectCast<TlWidgetEventHandler>(eventHandler());
  // This is null when the installed handler is not a widget handler, since the cast fails.
  return handler != nullptr ? handler->signalDispatch() : nullptr;
}

void TlWidgetItem::replaceWidgetEventHandler(TlWidgetEventHandler* handler) {
  if (handler == nullptr) return;
  // The old handler's dispatch is moved before the new handler is installed, so connected slots
  // survive. A null handler leaves everything as it was.
  if (auto* old = tlObjectCast<TlWidgetEventHandler>(eventHandler())) handler->takeSignalDispatch(old);
  setEventHandler(handler);
}

void TlWidgetItem::setVisualState(std::uint32_t bit, bool on) {
  std::uint32_t state = on ? (visualState_ | bit) : (visualState_ & ~bit);
  // Setting a bit that is already set, or clearing one that is already clear, leaves the state
  // equal and causes no repaint.
  if (state == visualState_) return;
  visualState_ = state;
  update();
}

TlWidgetEventHandler::TlWidgetEventHandler(TlWidgetItem* widget) : TlDefaultItemEventHandler(widget) {}

TlWidgetEventHandler::~TlWidgetEventHandler() { delete dispatch_; }

TlWidgetItem* TlWidgetEventHandler::widget() const { return tlObjectCast<TlWidgetItem>(owner()); }

TlEventSignalDispatch* TlWidgetEventHandler::signalDispatch() {
  // The dispatch is created on the first request, with the owner passed in, so handlers nobody
  // connects to never allocate one.
  if (dispatch_ == nullptr) dispatch_ = new TlEventSignalDispatch(owner());
  return dispatch_;
}

void TlWidgetEventHandler::takeSignalDispatch(TlWidgetEventHandler* other) {
  if (other == nullptr || other == this) return;
  // The handler's own dispatch is deleted before it takes the other's. The other is left null so
  // that only one destructor deletes the moved dispatch; taking from itself is refused for the
  // same reason.
  delete dispatch_;
  dispatch_ = other->dispatch_;
  other->dispatch_ = nullptr;
}

void TlWidgetEventHandler::handleEvent(TlEvent* event) {
  if (event == nullptr || !isEnabled()) return;
  // A dispatch that reports it handled the event ends delivery, and so does one that only accepted
  // it. The default handlers therefore see only unclaimed events.
  if (dispatch_ != nullptr && dispatch_->dispatch(event)) return;
  if (event->isAccepted()) return;
  TlDefaultItemEventHandler::handleEvent(event);
}

bool TlWidgetEventHandler::showsHandCursor() const {
  TlWidgetItem* w = widget();
  // hoverEnter and hoverLeave both use this test, so the cursor push on enter is paired with the
  // pop on leave.
  return w != nullptr && w->hasFlag(TlGraphicsItem::ItemIsMovable) && !w->inherits("TlFrameWindow");
}

void TlWidgetEventHandler::mouseDown(TlMouseDownEvent* event) {
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Pressed, true);
  event->accept();
}

void TlWidgetEventHandler::mouseUp(TlMouseUpEvent* event) {
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Pressed, false);
  event->accept();
}

void TlWidgetEventHandler::mouseClicked(TlMouseClickedEvent* event) { event->accept(); }

void TlWidgetEventHandler::hoverEnter(TlHoverEnterEvent* event) {
  repaintOwner();
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Hovered, true);
  // The current cursor is saved before the hand is shown, so hoverLeave can restore it with
  // popCursor.
  if (showsHandCursor()) {
    TlCursorService& cursors = TlCursorService::instance();
    cursors.pushCursor();
    cursors.setCursor(TlCursor::Hand);
  }
  event->accept();
}

void TlWidgetEventHandler::hoverLeave(TlHoverLeaveEvent* event) {
  repaintOwner();
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Hovered, false);
  if (showsHandCursor()) TlCursorService::instance().popCursor();
  event->accept();
}

void TlWidgetEventHandler::focusIn(TlFocusInEvent*) {
  repaintOwner();
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Focused, true);
}

void TlWidgetEventHandler::focusOut(TlFocusOutEvent*) {
  repaintOwner();
  if (TlWidgetItem* w = widget()) w->setVisualState(TlWidgetItem::Focused, false);
}

// Accepting the start is what makes the widget the scene's drag item;
// without it a movable widget would never receive the moves.
void TlWidgetEventHandler::dragStart(TlDragStartEvent* event) { event->accept(); }

void TlWidgetEventHandler::dragMove(TlDragMoveEvent* event) {
  if (TlWidgetItem* w = widget()) {
    // The widget moves by adding the event's movement to its current position.
    w->setPos(w->x() + event->movement.x, w->y() + event->movement.y);
  }
  event->accept();
}

void TlWidgetEventHandler::dragEnd(TlDragEndEvent* event) { event->accept(); }
