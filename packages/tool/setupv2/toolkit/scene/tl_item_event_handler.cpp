/*
 * Implements the item handler's flag setting and its per-class filter lists, and the default
 * handler's dispatch from a generic event to one typed virtual operation per event kind. Delivery
 * code can call runFilters before handleEvent; a filter that returns true accepts the event and
 * stops the filters after it. In the default handler only the hover and focus operations act, by
 * repainting the owner; every other operation is empty.
 */
#include "toolkit/scene/tl_item_event_handler.h"

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/scene/tl_graphics_item.h"

TL_DEFINE_CLASS(TlItemEventHandler, TlEventHandler, tlTypeCode("IEHR"))
TL_REGISTER_CLASS(TlItemEventHandler)
TL_DEFINE_CLASS(TlDefaultItemEventHandler, TlItemEventHandler, tlTypeCode("DIEH"))
TL_REGISTER_CLASS(TlDefaultItemEventHandler)

TlItemEventHandler::TlItemEventHandler(TlGraphicsItem* owner) : owner_(owner) {}

void TlItemEventHandler::setHandlerFlag(std::uint32_t flag, bool on) {
  // Only the given bits change; the others, Enabled included, keep their value.
  flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
}

void TlItemEventHandler::addFilter(const TlClassInfo* eventClass, TlItemEventFilter filter) {
  // A null class or a null filter is dropped. The same filter added twice is listed, and runs,
  // twice.
  if (eventClass != nullptr && filter != nullptr) filters_[eventClass].push_back(filter);
}

bool TlItemEventHandler::runFilters(TlSceneEvent* event) {
  // A disabled handler runs no filters, so it never accepts through them.
  if (event == nullptr || !isEnabled()) return false;
  // The lookup uses the exact class record, so a filter added for a base event class does not run
  // for events of a derived class.
  auto it = filters_.find(event->type());
  if (it == filters_.end()) return false;
  // A filter may add filters: walk a copy.
  std::vector<TlItemEventFilter> filters = it->second;
  for (TlItemEventFilter filter : filters) {
    if (filter(owner_, event)) {
      // The event is marked accepted before true is returned, so delivery sees it as handled.
      event->accept();
      return true;
    }
  }
  return false;
}

namespace {

template <class E>
E* as(TlEvent* event) {
  return tlObjectCast<E>(event);
}

}  // namespace

void TlDefaultItemEventHandler::handleEvent(TlEvent* event) {
  // A disabled handler ignores every event, hover and focus included, so it also skips their
  // repaint.
  if (event == nullptr || !isEnabled()) return;
  // Most derived classes first: a clicked event is also a mouse event.
  if (auto* e = as<TlMouseClickedEvent>(event)) return mouseClicked(e);
  if (auto* e = as<TlMouseDownEvent>(event)) return mouseDown(e);
  if (auto* e = as<TlMouseUpEvent>(event)) return mouseUp(e);
  if (auto* e = as<TlMouseWheelEvent>(event)) return mouseWheel(e);
  if (auto* e = as<TlMouseMoveEvent>(event)) return mouseMove(e);
  if (auto* e = as<TlMouseDbClickEvent>(event)) return mouseDoubleClick(e);
  if (auto* e = as<TlKeyDownEvent>(event)) return keyDown(e);
  if (auto* e = as<TlKeyUpEvent>(event)) return keyUp(e);
  if (auto* e = as<TlCharEvent>(event)) return charInput(e);
  if (auto* e = as<TlHoverEnterEvent>(event)) return hoverEnter(e);
  if (auto* e = as<TlHoverLeaveEvent>(event)) return hoverLeave(e);
  if (auto* e = as<TlFocusInEvent>(event)) return focusIn(e);
  if (auto* e = as<TlFocusOutEvent>(event)) return focusOut(e);
  if (auto* e = as<TlDragStartEvent>(event)) return dragStart(e);
  if (auto* e = as<TlDragMoveEvent>(event)) return dragMove(e);
  // This is the last test; an event of any other class falls through and is ignored.
  if (auto* e = as<TlDragEndEvent>(event)) return dragEnd(e);
}

void TlDefaultItemEventHandler::repaintOwner() {
  // A handler without an owner repaints nothing.
  if (owner() != nullptr) owner()->update();
}

void TlDefaultItemEventHandler::mouseDown(TlMouseDownEvent*) {}
void TlDefaultItemEventHandler::mouseUp(TlMouseUpEvent*) {}
void TlDefaultItemEventHandler::mouseWheel(TlMouseWheelEvent*) {}
void TlDefaultItemEventHandler::mouseMove(TlMouseMoveEvent*) {}
void TlDefaultItemEventHandler::mouseDoubleClick(TlMouseDbClickEvent*) {}
void TlDefaultItemEventHandler::mouseClicked(TlMouseClickedEvent*) {}
void TlDefaultItemEventHandler::keyDown(TlKeyDownEvent*) {}
void TlDefaultItemEventHandler::keyUp(TlKeyUpEvent*) {}
void TlDefaultItemEventHandler::charInput(TlCharEvent*) {}
void TlDefaultItemEventHandler::hoverEnter(TlHoverEnterEvent*) { repaintOwner(); }
void TlDefaultItemEventHandler::hoverLeave(TlHoverLeaveEvent*) { repaintOwner(); }
void TlDefaultItemEventHandler::focusIn(TlFocusInEvent*) { repaintOwner(); }
void TlDefaultItemEventHandler::focusOut(TlFocusOutEvent*) { repaintOwner(); }
void TlDefaultItemEventHandler::dragStart(TlDragStartEvent*) {}
void TlDefaultItemEventHandler::dragMove(TlDragMoveEvent*) {}
void TlDefaultItemEventHandler::dragEnd(TlDragEndEvent*) {}
