/*
 * Carries an event from a view to its scene and then to one item and its parents or children.
 * After each handler call, the next step runs only if the event is still unaccepted and the
 * objects it needs are still alive, which is checked through guarded pointers. offerToItem is the
 * single gate for item handlers and also sends the accepted notice. The recursive walks raise the
 * event's depth and the dispatcher-wide nesting counters around each recursive call and restore
 * both on return.
 */
#include "toolkit/events/tl_event_dispatcher.h"

#include <vector>

#include "toolkit/core/tl_global_static.h"
#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_scene_access.h"

TlEventDispatcher& TlEventDispatcher::instance() { return TlGlobalStatic<TlEventDispatcher>::instance(); }

void TlEventDispatcher::sendEvent(TlRttiObject* view, TlSceneEvent* event) {
  if (view == nullptr || event == nullptr || access_ == nullptr) return;
  event->setView(view);
  access_->offerToViewHandler(view, event);
  // A view pointer that reads null after the view handler ran also ends delivery.
  if (event->isAccepted() || event->view() == nullptr) return;
  event->mapFromView(view);
  TlRttiObject* scene = access_->sceneOfView(view);
  if (scene != nullptr) sendEventToScene(scene, event);
}

void TlEventDispatcher::sendEventToScene(TlRttiObject* scene, TlSceneEvent* event) {
  if (scene == nullptr || event == nullptr || access_ == nullptr) return;
  // The scene handler may destroy the scene, so it is checked before findTarget is given the
  // scene.
  TlGuardedPtr<TlRttiObject> sceneAlive(scene);
  access_->offerToSceneHandler(scene, event);
  if (event->isAccepted() || sceneAlive.get() == nullptr) return;
  // The event class chooses the target. Without a target, no item and no accepted notice is
  // involved.
  TlRttiObject* target = event->findTarget(scene);
  if (target == nullptr) return;
  // The position is mapped only into this first target. Parents or children reached later get the
  // event with the coordinates already in it.
  event->mapToItem(target);
  deliverToItem(target, event);
}

void TlEventDispatcher::deliverToItem(TlRttiObject* item, TlSceneEvent* event) {
  if (item == nullptr || event == nullptr || access_ == nullptr) return;
  if (event->testFlag(TlEvent::kDeliverDown))
    deliverDown(item, event);
  else
    deliverUp(item, event);
}

bool TlEventDispatcher::offerToItem(TlRttiObject* item, TlSceneEvent* event, std::int32_t depth,
                                    std::int32_t route) {
  const std::int32_t routes = access_->itemHandlerRoutes(item);
  // Tested first because kNoHandler is -1, and -1 would pass the route bit test below.
  if (routes == tl_handler_routes::kNoHandler) return false;
  if (!event->acceptsItem(item)) return false;
  // At depth 0, the target itself, the route bits are ignored. Items reached by bubbling or
  // tunnelling need the matching route bit.
  if (depth != 0 && (routes & route) == 0) return false;
  TlGuardedPtr<TlRttiObject> itemAlive(item);
  access_->offerToItemHandler(item, event);
  if (!event->isAccepted()) return false;
  // If the handler accepted the event and then destroyed the item, the result is still true, so
  // delivery stops, but no acceptedBy is set and no notice is sent.
  if (itemAlive.get() != nullptr) {
    event->setAcceptedBy(item);
    if (TlRttiObject* scene = access_->sceneOfItem(item)) {
      // The notice lives on the stack and points at the event, so it is only valid during this
      // call. Its target is the item that accepted.
      TlEventAcceptedEvent accepted(event);
      accepted.setView(event->view());
      accepted.setTarget(item);
      access_->offerToSceneHandler(scene, &accepted);
    }
  }
  return true;
}

void TlEventDispatcher::deliverUp(TlRttiObject* item, TlSceneEvent* event) {
  TlGuardedPtr<TlRttiObject> itemAlive(item);
  if (offerToItem(item, event, event->bubbleDepth, tl_handler_routes::kFromChildren)) return;
  // When the handler destroyed the item, its parent can no longer be asked for.
  if (itemAlive.get() == nullptr) return;
  TlRttiObject* parent = access_->parentItem(item);
  if (parent == nullptr) return;
  // Raised only around the recursive call, so after return the event's bubbleDepth is back to its
  // entry value. For example, the target handles at depth 0 and its parent at depth 1.
  ++event->bubbleDepth;
  ++bubbleNesting_;
  deliverUp(parent, event);
  --bubbleNesting_;
  --event->bubbleDepth;
}

void TlEventDispatcher::deliverDown(TlRttiObject* item, TlSceneEvent* event) {
  TlGuardedPtr<TlRttiObject> itemAlive(item);
  if (offerToItem(item, event, event->tunnelDepth, tl_handler_routes::kFromParents)) return;
  if (itemAlive.get() == nullptr) return;
  std::vector<TlRttiObject*> children;
  access_->childrenTopmostFirst(item, &children);
  if (children.empty()) return;
  // Handlers may delete children while the event goes down.
  std::vector<TlGuardedPtr<TlRttiObject>> guarded(children.begin(), children.end());
  // Raised once for the whole level, so every child of this item sees the same tunnelDepth.
  ++event->tunnelDepth;
  ++tunnelNesting_;
  for (TlGuardedPtr<TlRttiObject>& child : guarded) {
    if (child.get() == nullptr) continue;
    deliverDown(child.get(), event);
    // Stops after the first child subtree that accepts, or when a handler below destroyed this
    // item. Children destroyed in the meantime are skipped just above.
    if (event->isAccepted() || itemAlive.get() == nullptr) break;
  }
  --tunnelNesting_;
  --event->tunnelDepth;
}
