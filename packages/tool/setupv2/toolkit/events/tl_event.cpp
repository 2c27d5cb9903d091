/*
 * Defines the base scene events and registers every event class by name. A scene event first maps
 * itself from its view, then finds its scene through the global access hook, and findTarget
 * returns the preset target unless a subclass overrides it. tlSearchItemsAt walks the items at a
 * scene point in the hook's order and returns the first one the event accepts. tlItemIsA tests an
 * item against a class found by name.
 */
#include "toolkit/events/tl_event.h"

#include <vector>

#include "toolkit/events/tl_event_search.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_events.h"

TL_DEFINE_CLASS(TlEvent, TlRttiObject, 0)
TL_DEFINE_CLASS(TlSceneEvent, TlEvent, 0)
TL_DEFINE_CLASS(TlEventAcceptedEvent, TlSceneEvent, 0)
TL_REGISTER_CLASS(TlEvent)
TL_REGISTER_CLASS(TlSceneEvent)
TL_REGISTER_CLASS(TlEventAcceptedEvent)
// Every event class is found by name from the start. The registrations
// live here because this file is linked whenever any event is used (a
// static library drops object files that nothing refers to).
TL_REGISTER_CLASS(TlMouseEvent)
TL_REGISTER_CLASS(TlSceneMouseEvent)
TL_REGISTER_CLASS(TlMouseDownEvent)
TL_REGISTER_CLASS(TlMouseUpEvent)
TL_REGISTER_CLASS(TlMouseDbClickEvent)
TL_REGISTER_CLASS(TlMouseHoverEvent)
TL_REGISTER_CLASS(TlMouseLeaveEvent)
TL_REGISTER_CLASS(TlMouseMoveEvent)
TL_REGISTER_CLASS(TlMouseWheelEvent)
TL_REGISTER_CLASS(TlMouseClickedEvent)
TL_REGISTER_CLASS(TlDragDropEvent)
TL_REGISTER_CLASS(TlKeyEvent)
TL_REGISTER_CLASS(TlKeyDownEvent)
TL_REGISTER_CLASS(TlKeyUpEvent)
TL_REGISTER_CLASS(TlCharEvent)
TL_REGISTER_CLASS(TlHoverEvent)
TL_REGISTER_CLASS(TlHoverEnterEvent)
TL_REGISTER_CLASS(TlHoverLeaveEvent)
TL_REGISTER_CLASS(TlHoverGainEvent)
TL_REGISTER_CLASS(TlFocusEvent)
TL_REGISTER_CLASS(TlFocusInEvent)
TL_REGISTER_CLASS(TlFocusOutEvent)
TL_REGISTER_CLASS(TlFocusGainEvent)
TL_REGISTER_CLASS(TlSceneDragEvent)
TL_REGISTER_CLASS(TlDragStartEvent)
TL_REGISTER_CLASS(TlDragEndEvent)
TL_REGISTER_CLASS(TlDragMoveEvent)
TL_REGISTER_CLASS(TlWinEventBase)
TL_REGISTER_CLASS(TlResizeEvent)
TL_REGISTER_CLASS(TlMoveEvent)
TL_REGISTER_CLASS(TlWinOnShowEvent)
TL_REGISTER_CLASS(TlWinEvent)
TL_REGISTER_CLASS(TlNcHitTestEvent)
TL_REGISTER_CLASS(TlWinCommandEventBase)
TL_REGISTER_CLASS(TlWinCommandEvent)
TL_REGISTER_CLASS(TlWinSysCommandEvent)
TL_REGISTER_CLASS(TlWindowEvent)
TL_REGISTER_CLASS(TlPaintEvent)
TL_REGISTER_CLASS(TlEraseBkgndEvent)
TL_REGISTER_CLASS(TlMouseNcToClientEvent)
TL_REGISTER_CLASS(TlUpdateHoverEvent)
TL_REGISTER_CLASS(TlWidgetEvent)
TL_REGISTER_CLASS(TlTextEditEvent)
TL_REGISTER_CLASS(TlMessageBoxEvent)
TL_REGISTER_CLASS(TlCheckBoxEvent)
TL_REGISTER_CLASS(TlEventSignalDispatch)

void TlSceneEvent::mapFromView(TlRttiObject*) {}

void TlSceneEvent::mapToItem(TlRttiObject*) {}

TlRttiObject* TlSceneEvent::findTarget(TlRttiObject*) { return target(); }

TlRttiObject* TlSceneEvent::resolveTarget(TlRttiObject* view) {
  // Mapping comes first so an overriding findTarget searches with scene positions already filled
  // in.
  mapFromView(view);
  TlEventSceneAccess* access = tlEventAccess();
  // Without an access hook or a view, findTarget gets a null scene, and tlSearchItemsAt then
  // returns null.
  TlRttiObject* scene = access != nullptr && view != nullptr ? access->sceneOfView(view) : nullptr;
  return findTarget(scene);
}

// The base event accepts every item, so a search returns the first item found at the point.
bool TlSceneEvent::acceptsItem(TlRttiObject*) { return true; }

// Never accepting makes any search with this event return null.
bool TlEventAcceptedEvent::acceptsItem(TlRttiObject*) { return false; }

TlRttiObject* tlSearchItemsAt(TlSceneEvent* event, TlRttiObject* scene, Point scenePos) {
  TlEventSceneAccess* access = tlEventAccess();
  if (access == nullptr || scene == nullptr) return nullptr;
  std::vector<TlRttiObject*> items;
  access->itemsAt(scene, tlToPointF(scenePos), &items);
  for (TlRttiObject* item : items) {
    if (event->acceptsItem(item)) return item;
    // A blocking item ends the walk even when it refused the event. For items A (blocking,
    // refusing) then B (accepting), the result is null.
    if ((access->itemFlags(item) & tl_item_bits::kBlocksItemsBelow) != 0) break;
  }
  return nullptr;
}

bool tlItemIsA(const TlRttiObject* item, const char* className) {
  if (item == nullptr) return false;
  // An unregistered class name gives false rather than an error.
  const TlClassInfo* info = TlClassRegistry::instance().findByName(className);
  return info != nullptr && item->isA(info);
}
