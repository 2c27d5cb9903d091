/*
 * Implements coordinate mapping, the per-class target searches and the acceptance tests for mouse
 * events. mapFromView and mapToItem round the access's floating-point mappings to integer
 * positions. The searches use `searched` so that each event consults the scene at most once, and
 * they store the result with setTarget. Drop events can also copy state from another drop event or
 * from a drag-move event.
 */
#include "toolkit/events/tl_mouse_events.h"

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event_search.h"

TL_DEFINE_CLASS(TlMouseEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlSceneMouseEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseDownEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseUpEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseDbClickEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseHoverEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseLeaveEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseMoveEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseWheelEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlMouseClickedEvent, TlMouseEvent, 0)
TL_DEFINE_CLASS(TlDragDropEvent, TlMouseEvent, 0)

void TlMouseEvent::mapFromView(TlRttiObject* view) {
  TlEventSceneAccess* access = tlEventAccess();
  // tlRoundPoint rounds half up through floor(x + 0.5): 2.5 becomes 3 and -2.5 becomes -2.
  if (access != nullptr && view != nullptr) scenePos = tlRoundPoint(access->mapViewToScene(view, tlToPointF(viewPos)));
}

void TlMouseEvent::mapToItem(TlRttiObject* item) {
  TlEventSceneAccess* access = tlEventAccess();
  if (access != nullptr && item != nullptr) itemPos = tlRoundPoint(access->mapSceneToItem(item, tlToPointF(scenePos)));
}

TlRttiObject* TlMouseEvent::mouseSearch(TlRttiObject* scene, bool useGrabber) {
  // A second call returns the stored target, even a null one, without asking the scene again.
  // searched is set before the access check, so an event searched while no access is installed
  // keeps no target.
  if (target() != nullptr || searched) return target();
  searched = true;
  TlEventSceneAccess* access = tlEventAccess();
  if (access == nullptr || scene == nullptr) return nullptr;
  // With useGrabber false the grabber is skipped and only the point search runs.
  TlRttiObject* found = useGrabber ? access->mouseGrabber(scene) : nullptr;
  if (found == nullptr) found = tlSearchItemsAt(this, scene, scenePos);
  setTarget(found);
  return found;
}

TlRttiObject* TlMouseEvent::findTarget(TlRttiObject* scene) { return mouseSearch(scene, true); }

bool TlMouseEvent::acceptsItem(TlRttiObject* item) {
  // Item state holds a button mask at a shift. An item whose mask is 3 (left and right) accepts a
  // left press (1) but not a middle one (4). An event with kNoButton (0) is never accepted.
  const std::uint32_t buttons = (tlItemState(item) & tl_item_bits::kStateButtonMask) >> tl_item_bits::kStateButtonShift;
  return (buttons & static_cast<std::uint32_t>(button)) != 0;
}

TlRttiObject* TlMouseMoveEvent::findTarget(TlRttiObject* scene) {
  // searched is set here only when the grabber or the drag item is found. Otherwise mouseSearch
  // sets it and skips the grabber, which was already checked.
  if (target() != nullptr || searched) return target();
  TlEventSceneAccess* access = tlEventAccess();
  if (access != nullptr && scene != nullptr) {
    TlRttiObject* found = access->mouseGrabber(scene);
    if (found == nullptr) found = access->roleItem(scene, 7);  // the drag item
    if (found != nullptr) {
      searched = true;
      setTarget(found);
      return found;
    }
  }
  return mouseSearch(scene, false);
}

TlRttiObject* TlMouseWheelEvent::findTarget(TlRttiObject* scene) {
  if (target() != nullptr || searched) return target();
  searched = true;
  TlEventSceneAccess* access = tlEventAccess();
  // Unlike the mouse search, the wheel search never looks at the pointer position.
  if (access == nullptr || scene == nullptr) return nullptr;
  TlRttiObject* found = access->mouseGrabber(scene);
  if (found == nullptr) found = access->focusItem(scene);
  setTarget(found);
  return found;
}

bool TlMouseWheelEvent::acceptsItem(TlRttiObject* item) {
  return (tlItemFlags(item) & tl_item_bits::kFocusable) != 0;
}

TlRttiObject* TlMouseClickedEvent::findTarget(TlRttiObject*) {
  // A preset target is kept. Otherwise the clicked item becomes the target; the guarded pointer
  // reads null once that item is deleted.
  if (target() == nullptr) setTarget(clickedItem.get());
  searched = true;
  return target();
}

TlRttiObject* TlDragDropEvent::findTarget(TlRttiObject* scene) { return mouseSearch(scene, false); }

bool TlDragDropEvent::acceptsItem(TlRttiObject* item) {
  // Rejecting the dragged item itself keeps a drag from dropping onto its own source.
  if (item == nullptr || item == draggedItem.get()) return false;
  const std::uint32_t state = tlItemState(item);
  using namespace tl_item_bits;
  // All three state bits are required; a hidden or disabled drop target is skipped.
  return (state & kStateAcceptsDrops) != 0 && (state & kStateVisible) != 0 && (state & kStateEnabled) != 0;
}

void TlDragDropEvent::copyFrom(const TlDragDropEvent& other) {
  setView(other.view());
  screenPos = other.screenPos;
  clientPos = other.clientPos;
  viewPos = other.viewPos;
  scenePos = other.scenePos;
  itemPos = other.itemPos;
  button = other.button;
  nonClient = other.nonClient;
  hitTest = other.hitTest;
  draggedItem = other.draggedItem;
}

void TlDragDropEvent::copyFromDragMove(const TlDragMoveEvent& move) {
  // A drag move does not carry clientPos, nonClient, hitTest or draggedItem, so the drop keeps its
  // own values for those.
  setView(move.view());
  screenPos = move.screenPos;
  viewPos = move.viewPos;
  scenePos = move.scenePos;
  itemPos = move.itemPos;
  button = move.button;
}
