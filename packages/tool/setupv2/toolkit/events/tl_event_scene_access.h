// TlEventSceneAccess: what the event layer needs to know about views,
// scenes and items. The scene library implements it and installs one
// instance with TlEventDispatcher::setSceneAccess; tests install fakes.
//
// Items, scenes and views are passed as TlRttiObject pointers (the event
// layer is built below them); the implementation casts them to its own
// classes. Every call receives non-null objects unless said otherwise.
//
// Bits the event layer reads from itemFlags/itemState (the item's
// `flags` and `state` words):
//   flags: 0x1 movable, 0x4 focusable, 0x10000 accepts hover,
//          0x100000 blocks items below;
//   state: 0x2000 accepts drops, 0x40000 visible, 0x80000 enabled,
//          bits 26-30 accepted mouse buttons (1 left, 2 right, 4 middle).
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlRttiObject;
class TlSceneEvent;

namespace tl_item_bits {
constexpr std::uint32_t kMovable = 0x1;
constexpr std::uint32_t kFocusable = 0x4;
constexpr std::uint32_t kAcceptsHover = 0x10000;
constexpr std::uint32_t kBlocksItemsBelow = 0x100000;

constexpr std::uint32_t kStateAcceptsDrops = 0x2000;
constexpr std::uint32_t kStateVisible = 0x40000;
constexpr std::uint32_t kStateEnabled = 0x80000;
constexpr int kStateButtonShift = 26;
constexpr std::uint32_t kStateButtonMask = 0x1Fu << kStateButtonShift;
}  // namespace tl_item_bits

// Bits of itemHandlerRoutes.
namespace tl_handler_routes {
constexpr std::int32_t kNoHandler = -1;
constexpr std::int32_t kFromChildren = 0x1;  // receives events bubbling from children
constexpr std::int32_t kFromParents = 0x2;   // receives events tunnelling from parents
}  // namespace tl_handler_routes

class TlEventSceneAccess {
 public:
  virtual ~TlEventSceneAccess() = default;

  // Views.
  // May return null (a view without a scene).
  virtual TlRttiObject* sceneOfView(TlRttiObject* view) = 0;
  // Gives |event| to the view's handler (its filters, then handleEvent);
  // nothing when the view has none. May delete anything but the view.
  virtual void offerToViewHandler(TlRttiObject* view, TlSceneEvent* event) = 0;
  virtual PointF mapViewToScene(TlRttiObject* view, PointF viewPos) = 0;

  // Scenes.
  // Gives |event| to the scene's handler; nothing when it has none.
  virtual void offerToSceneHandler(TlRttiObject* scene, TlSceneEvent* event) = 0;
  // Each may return null.
  virtual TlRttiObject* mouseGrabber(TlRttiObject* scene) = 0;
  virtual TlRttiObject* keyboardGrabber(TlRttiObject* scene) = 0;
  virtual TlRttiObject* focusItem(TlRttiObject* scene) = 0;
  // Role slots: 1 focus, 2 previous focus, 6 root window, 7 drag item,
  // 8 pressed item, 10 dragged-over item.
  virtual TlRttiObject* roleItem(TlRttiObject* scene, int slot) = 0;
  // The items whose shape holds |scenePos|, topmost first; |out| is
  // cleared first.
  virtual void itemsAt(TlRttiObject* scene, PointF scenePos, std::vector<TlRttiObject*>* out) = 0;

  // Items.
  // Each may return null.
  virtual TlRttiObject* sceneOfItem(TlRttiObject* item) = 0;
  virtual TlRttiObject* parentItem(TlRttiObject* item) = 0;
  // Sorted by stacking order first when needed; |out| is cleared first.
  virtual void childrenTopmostFirst(TlRttiObject* item, std::vector<TlRttiObject*>* out) = 0;
  virtual std::uint32_t itemFlags(TlRttiObject* item) = 0;
  virtual std::uint32_t itemState(TlRttiObject* item) = 0;
  // The item has focus (itself or through its focus proxy).
  virtual bool itemHasFocus(TlRttiObject* item) = 0;
  virtual PointF mapSceneToItem(TlRttiObject* item, PointF scenePos) = 0;
  // kNoHandler, or the handler's route bits; a disabled handler counts as
  // kNoHandler.
  virtual std::int32_t itemHandlerRoutes(TlRttiObject* item) = 0;
  // Gives |event| to the item's handler: its filters for the event's type
  // first (when it has any), then handleEvent unless a filter accepted.
  // May delete anything, including the item (delivery then ends).
  virtual void offerToItemHandler(TlRttiObject* item, TlSceneEvent* event) = 0;
};
