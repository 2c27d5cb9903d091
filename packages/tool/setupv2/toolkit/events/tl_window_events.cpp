/*
 * Registers the runtime classes of the window events and gives their target searches, acceptance
 * tests and coordinate mapping. Window events reach the scene's root item only when it is a
 * TlFrameWindow, and cache it. Resize events are offered only to visible items. Hit-test events
 * carry their position from view to scene to item, rounding at each step, and look for their
 * target once: the mouse grabber first, otherwise the items under the scene position.
 */
#include "toolkit/events/tl_window_events.h"

#include "toolkit/events/tl_event_search.h"

// Each registration names the base declared in the header, so isA and tlObjectCast follow these
// chains; the last four derive straight from TlSceneEvent and so never use the frame-window lookup
// below.
TL_DEFINE_CLASS(TlWinEventBase, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlResizeEvent, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlMoveEvent, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlWinOnShowEvent, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlWinEvent, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlNcHitTestEvent, TlWinEvent, 0)
TL_DEFINE_CLASS(TlWinCommandEventBase, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlWinCommandEvent, TlWinCommandEventBase, 0)
TL_DEFINE_CLASS(TlWinSysCommandEvent, TlWinCommandEventBase, 0)
TL_DEFINE_CLASS(TlWindowEvent, TlWinEventBase, 0)
TL_DEFINE_CLASS(TlPaintEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlEraseBkgndEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlMouseNcToClientEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlUpdateHoverEvent, TlSceneEvent, 0)

TlRttiObject* TlWinEventBase::findTarget(TlRttiObject* scene) {
  // A preset target wins; a found root is stored with setTarget so later calls return it, but a
  // null outcome is not stored and the lookup repeats on the next call.
  if (target() != nullptr) return target();
  TlEventSceneAccess* access = tlEventAccess();
  if (access == nullptr || scene == nullptr) return nullptr;
  TlRttiObject* root = access->roleItem(scene, 6);
  if (!tlItemIsA(root, "TlFrameWindow")) return nullptr;
  setTarget(root);
  return root;
}

bool TlResizeEvent::acceptsItem(TlRttiObject* item) {
  return (tlItemState(item) & tl_item_bits::kStateVisible) != 0;
}

void TlNcHitTestEvent::mapFromView(TlRttiObject* view) {
  TlEventSceneAccess* access = tlEventAccess();
  // When access or view is missing, scenePos keeps its previous value (zero by default), and
  // mapToItem then works from that.
  if (access != nullptr && view != nullptr) scenePos = tlRoundPoint(access->mapViewToScene(view, tlToPointF(viewPos)));
}

void TlNcHitTestEvent::mapToItem(TlRttiObject* item) {
  TlEventSceneAccess* access = tlEventAccess();
  if (access != nullptr && item != nullptr) itemPos = tlRoundPoint(access->mapSceneToItem(item, tlToPointF(scenePos)));
}

TlRttiObject* TlNcHitTestEvent::findTarget(TlRttiObject* scene) {
  // searched makes the search run at most once, so a search that found nothing is not repeated for
  // every item the event is offered to.
  if (target() != nullptr || searched) return target();
  searched = true;
  TlEventSceneAccess* access = tlEventAccess();
  if (access == nullptr || scene == nullptr) return nullptr;
  // An item holding the mouse grab takes the hit test before anything under the point, as a mouse
  // event would.
  TlRttiObject* found = access->mouseGrabber(scene);
  if (found == nullptr) found = tlSearchItemsAt(this, scene, scenePos);
  setTarget(found);
  return found;
}

bool TlNcHitTestEvent::acceptsItem(TlRttiObject* item) { return tlItemIsA(item, "TlWidgetItem"); }
