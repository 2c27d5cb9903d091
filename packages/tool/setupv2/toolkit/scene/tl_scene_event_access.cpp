/*
 * Implements the event layer's access interface over the scene library. Each call casts an opaque
 * TlRttiObject to a view link, a scene or an item and forwards to it. When the cast fails, the
 * call answers null, zero, an empty list or the unchanged point. One instance is created on the
 * first request and then reused. tlInstallSceneEventAccess hands it to the dispatcher singleton
 * only while the dispatcher has no access.
 */
#include "toolkit/scene/tl_scene_event_access.h"

#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_event_scene_access.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_item_event_handler.h"
#include "toolkit/scene/tl_scene_event_handler.h"
#include "toolkit/scene/tl_scene_view_link.h"

namespace {

TlGraphicsItem* item(TlRttiObject* object) { return tlObjectCast<TlGraphicsItem>(object); }
TlGraphicsScene* scene(TlRttiObject* object) { return tlObjectCast<TlGraphicsScene>(object); }
// Views go through dynamic_cast instead of tlObjectCast, so any TlRttiObject that also derives
// from TlSceneViewLink qualifies.
TlSceneViewLink* view(TlRttiObject* object) { return dynamic_cast<TlSceneViewLink*>(object); }

class SceneAccess : public TlEventSceneAccess {
 public:
  TlRttiObject* sceneOfView(TlRttiObject* v) override {
    TlSceneViewLink* link = view(v);
    return link != nullptr ? link->viewScene() : nullptr;
  }
  void offerToViewHandler(TlRttiObject* v, TlSceneEvent* event) override {
    if (TlSceneViewLink* link = view(v)) link->offerToViewHandler(event);
  }
  PointF mapViewToScene(TlRttiObject* v, PointF viewPos) override {
    TlSceneViewLink* link = view(v);
    return link != nullptr ? link->mapViewToScene(viewPos) : viewPos;
  }

  void offerToSceneHandler(TlRttiObject* s, TlSceneEvent* event) override {
    TlGraphicsScene* sc = scene(s);
    // Without a scene handler the event is dropped silently.
    if (sc != nullptr && sc->eventHandler() != nullptr) sc->eventHandler()->handleEvent(event);
  }
  TlRttiObject* mouseGrabber(TlRttiObject* s) override {
    TlGraphicsScene* sc = scene(s);
    return sc != nullptr ? sc->mouseGrabber() : nullptr;
  }
  // The scene keeps no keyboard grab of its own.
  TlRttiObject* keyboardGrabber(TlRttiObject*) override { return nullptr; }
  TlRttiObject* focusItem(TlRttiObject* s) override {
    TlGraphicsScene* sc = scene(s);
    // A scene without focus reports no focus item, even when one is stored.
    return sc != nullptr && sc->hasFocus() ? sc->focusItem() : nullptr;
  }
  TlRttiObject* roleItem(TlRttiObject* s, int slot) override {
    TlGraphicsScene* sc = scene(s);
    return sc != nullptr ? sc->roleItem(slot) : nullptr;
  }
  void itemsAt(TlRttiObject* s, PointF scenePos, std::vector<TlRttiObject*>* out) override {
    // The output is cleared first, so a null or foreign scene yields an empty list rather than
    // stale entries.
    out->clear();
    TlGraphicsScene* sc = scene(s);
    if (sc == nullptr) return;
    for (TlGraphicsItem* i : sc->itemsAt(scenePos)) out->push_back(i);
  }

  TlRttiObject* sceneOfItem(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr ? it->scene() : nullptr;
  }
  TlRttiObject* parentItem(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr ? it->parentItem() : nullptr;
  }
  void childrenTopmostFirst(TlRttiObject* i, std::vector<TlRttiObject*>* out) override {
    out->clear();
    TlGraphicsItem* it = item(i);
    if (it == nullptr) return;
    const std::vector<TlGraphicsItem*>& children = it->sortedChildren();
    // Walking sortedChildren backwards puts its last entry first, which callers read as the
    // topmost child.
    for (auto c = children.rbegin(); c != children.rend(); ++c) out->push_back(*c);
  }
  std::uint32_t itemFlags(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr ? it->flags() : 0;
  }
  std::uint32_t itemState(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr ? it->state() : 0;
  }
  bool itemHasFocus(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr && it->hasFocus();
  }
  PointF mapSceneToItem(TlRttiObject* i, PointF scenePos) override {
    TlGraphicsItem* it = item(i);
    return it != nullptr ? it->mapFromScene(scenePos) : scenePos;
  }
  std::int32_t itemHandlerRoutes(TlRttiObject* i) override {
    TlGraphicsItem* it = item(i);
    TlItemEventHandler* h = it != nullptr ? it->eventHandler() : nullptr;
    // A missing or disabled handler reports kNoHandler. Otherwise only the FromChildren and
    // FromParents bits of the handler's flags are passed on; every other bit is masked out.
    if (h == nullptr || !h->isEnabled()) return tl_handler_routes::kNoHandler;
    return static_cast<std::int32_t>(h->handlerFlags() &
                                     (TlItemEventHandler::FromChildren | TlItemEventHandler::FromParents));
  }
  void offerToItemHandler(TlRttiObject* i, TlSceneEvent* event) override {
    TlGraphicsItem* it = item(i);
    TlItemEventHandler* h = it != nullptr ? it->eventHandler() : nullptr;
    if (h == nullptr || !h->isEnabled()) return;
    // Filters run before the handler. When runFilters returns true, the event stops there and
    // handleEvent is not called.
    if (h->hasFilters() && h->runFilters(event)) return;
    h->handleEvent(event);
  }
};

}  // namespace

TlEventSceneAccess* tlSceneEventAccess() {
  // The function-local static is initialised once, on the first call, so every caller gets the
  // same object.
  static SceneAccess* access = new SceneAccess();  // used until the process ends
  return access;
}

void tlInstallSceneEventAccess() {
  TlEventDispatcher& dispatcher = TlEventDispatcher::instance();
  // Checking first means that later calls, and any access installed earlier, leave the dispatcher
  // as it is.
  if (dispatcher.sceneAccess() == nullptr) dispatcher.setSceneAccess(tlSceneEventAccess());
}
