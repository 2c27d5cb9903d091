// A scene, view and items of the tests' own, behind TlEventSceneAccess:
// enough to watch the dispatcher's order without the real scene.
//
// Items are rectangles in scene coordinates; the point search returns them
// topmost first (an item above its parent and its earlier siblings, a
// higher z above a lower one). Every handler logs "<name>:<event class>"
// and accepts when its predicate says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_event_scene_access.h"
#include "toolkit/events/tl_events.h"

namespace fake {

using Log = std::vector<std::string>;
using Accepts = std::function<bool(TlSceneEvent*)>;

std::string className(const TlRttiObject* object);

class Scene;

class Item : public TlRttiObject {
  TL_OBJECT(Item)

 public:
  Item() = default;
  Item(Scene* scene, std::string name, RectF rect, Item* parent = nullptr);
  ~Item() override;

  std::string name;
  RectF rect;  // in scene coordinates
  double z = 0;
  std::uint32_t flags = 0;
  std::uint32_t state = tl_item_bits::kStateVisible | tl_item_bits::kStateEnabled;
  std::int32_t routes = 0;  // tl_handler_routes; kNoHandler: no handler
  bool focused = false;
  Accepts accepts;                       // null: never
  std::function<void(TlSceneEvent*)> onEvent;  // runs after logging
  Item* parent = nullptr;
  std::vector<Item*> children;
  Scene* scene = nullptr;

  void acceptButtons(std::uint32_t buttons) {
    state = (state & ~tl_item_bits::kStateButtonMask) | (buttons << tl_item_bits::kStateButtonShift);
  }
};

// Named as the toolkit's classes, so that the events' class tests hold.
class TlWidgetItem : public Item {
  TL_OBJECT(TlWidgetItem)
 public:
  using Item::Item;
  TlWidgetItem() = default;
};
class TlFrameWindow : public TlWidgetItem {
  TL_OBJECT(TlFrameWindow)
 public:
  using TlWidgetItem::TlWidgetItem;
  TlFrameWindow() = default;
};

class Scene : public TlRttiObject {
 public:
  explicit Scene(Log* log) : log(log) {}
  Log* log;
  std::vector<Item*> items;  // every item, in creation order
  Item* grabber = nullptr;
  Item* keyboardGrabber = nullptr;
  Item* focus = nullptr;
  Item* roles[15] = {};
  Accepts accepts;
  std::vector<const TlSceneEvent*> accepted;  // TlEventAcceptedEvent payloads seen
};

class View : public TlRttiObject {
 public:
  View(Log* log, Scene* scene) : log(log), scene(scene) {}
  Log* log;
  Scene* scene;
  PointF offset;  // scene = view + offset
  Accepts accepts;
  std::function<void(TlSceneEvent*)> onEvent;
};

class Access : public TlEventSceneAccess {
 public:
  TlRttiObject* sceneOfView(TlRttiObject* view) override;
  void offerToViewHandler(TlRttiObject* view, TlSceneEvent* event) override;
  PointF mapViewToScene(TlRttiObject* view, PointF viewPos) override;
  void offerToSceneHandler(TlRttiObject* scene, TlSceneEvent* event) override;
  TlRttiObject* mouseGrabber(TlRttiObject* scene) override;
  TlRttiObject* keyboardGrabber(TlRttiObject* scene) override;
  TlRttiObject* focusItem(TlRttiObject* scene) override;
  TlRttiObject* roleItem(TlRttiObject* scene, int slot) override;
  void itemsAt(TlRttiObject* scene, PointF scenePos, std::vector<TlRttiObject*>* out) override;
  TlRttiObject* sceneOfItem(TlRttiObject* item) override;
  TlRttiObject* parentItem(TlRttiObject* item) override;
  void childrenTopmostFirst(TlRttiObject* item, std::vector<TlRttiObject*>* out) override;
  std::uint32_t itemFlags(TlRttiObject* item) override;
  std::uint32_t itemState(TlRttiObject* item) override;
  bool itemHasFocus(TlRttiObject* item) override;
  PointF mapSceneToItem(TlRttiObject* item, PointF scenePos) override;
  std::int32_t itemHandlerRoutes(TlRttiObject* item) override;
  void offerToItemHandler(TlRttiObject* item, TlSceneEvent* event) override;
};

// Installs an Access for the life of the object.
class ScopedAccess {
 public:
  ScopedAccess() { TlEventDispatcher::instance().setSceneAccess(&access_); }
  ~ScopedAccess() { TlEventDispatcher::instance().setSceneAccess(nullptr); }

 private:
  Access access_;
};

}  // namespace fake
