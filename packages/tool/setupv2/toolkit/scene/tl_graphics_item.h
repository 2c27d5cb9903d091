// TlGraphicsItem ('ITEM'): one node of a window's retained scene.
//
// Geometry is in doubles: `rect` is the item's own rectangle in local
// coordinates, `pos` its place in the parent (the translation of its
// transform). Coordinates compare with a tolerance of 1e-12 (tl_rect_ops.h):
// setting a value equal within it does nothing and notifies nobody.
//
// Ownership: an item owns its children, its event handler, its anchors and
// its shape. Deleting an item deletes its subtree (children last first) and
// takes it out of its parent and scene. Watched pointer variables
// (addWatcher) are set to null when the item dies.
//
// Stacking (paint order and point-query order): an item is above its
// parent and above its earlier siblings; among siblings a higher zValue
// wins, then the later insertion (higher siblingIndex). The children vector
// is re-sorted lazily (stable, by zValue) before it is drawn or searched,
// and siblingIndex is then renumbered 0, 1, 2 ... in the new order.
//
// Notification order for one geometry change (setRect, setPos):
//   1. itemChange(code, requested) may adjust the value;
//   2. the scene invalidates the old area (once per repaint cycle);
//   3. the value is applied, scene transforms and children rectangles
//      are marked dirty, the scene's point-query cache is dropped;
//   4. change listeners (mask 1, then 32 for positions), then
//      itemChanged(code, new, old) - itemChanged is skipped for a change of
//      the same item made from inside its own itemChanged (state bit
//      0x2000000);
//   5. update() of the whole item.
// Listeners are told about nested changes too: they may change other
// items' geometry from step 4 (that is how anchors follow) and cut their
// own loops (anchors stop after two nested updates of one kind; positioners
// do not re-enter their layout). They must not delete the notifying item.
//
// What drops the scene's point-query cache: adding or removing items,
// reparenting, position, rect, z value, visibility, flags, shape and
// accepted-button changes of any item in the scene.
//
// Thread rules: UI thread only; nothing is locked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/core/tl_variant.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/scene/tl_item_change.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_transform.h"

class TlAnchors;
class TlGraphicsScene;
class TlItemEventHandler;
class TlPaintCache;
class TlScenePainter;

// What an item's paint() is told besides the painter.
struct TlPaintOption {
  RectF exposedRect;      // the exposed area in the item's coordinates
  double opacity = 1.0;   // effective opacity (already applied by a layer when below 1)
};

class TlGraphicsItem : public TlRttiObject {
  TL_OBJECT(TlGraphicsItem)

 public:
  enum Flag : std::uint32_t {
    ItemIsMovable = 0x1,
    ItemIsFocusable = 0x4,
    ItemClipsToShape = 0x8,
    ItemClipsChildrenToShape = 0x10,
    ItemHasNoContents = 0x400,
    // Taken by Tab and Shift+Tab (tl_focus_chain.h); needs ItemIsFocusable.
    ItemIsTabStop = 0x800,
    // While shown, keeps Tab, Enter and Esc inside it (a message box that
    // covers its window).
    ItemIsModalLayer = 0x1000,
    ItemWidgetMarker = 0x20000,  // set by widgets; no behaviour
    ItemAcceptsHover = 0x10000,
    ItemBlocksItemsBelow = 0x100000,
    ItemChildrenInOwnRect = 0x200000,  // children drawn only where rect meets the exposed area
    // The item's own paint (not its children's) is kept as pixels by the
    // painter and composed from them until it changes (see "Paint cache").
    ItemCachesPaint = 0x40,
    // With ItemCachesPaint: the item's pixels are kept at a corner between
    // device pixels too. Only for paint that lands the same way in its
    // pixels wherever it is moved by whole pixels (text: glyphs are placed
    // by rounding), unlike stretched pictures, which GDI+ samples
    // differently at another place.
    ItemCachesPaintAtAnyOffset = 0x80,
  };
  enum StateBit : std::uint32_t {
    StateAcceptsDrops = 0x2000,
    StateUpdatePending = 0x4000,
    StateGeometryChangePending = 0x8000,
    StateWholeItemUpdate = 0x10000,
    StateUpdateBits = 0x1C000,
    StateBeingDestroyed = 0x20000,
    StateVisible = 0x40000,
    StateEnabled = 0x80000,
    StateChildrenRectDirty = 0x200000,
    StateSceneTransformDirty = 0x400000,
    StateZOrderDirty = 0x800000,
    StateChildrenOrderDirty = 0x1000000,
    StateInGeometryChange = 0x2000000,
  };
  static constexpr int kButtonShift = 26;
  static constexpr std::uint32_t kButtonMask = 0x1Fu << kButtonShift;
  enum MouseButton : std::uint32_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

  // A top-level item enters |scene| when one is given; with a parent it
  // joins the parent's scene (|scene| is then ignored).
  explicit TlGraphicsItem(TlGraphicsItem* parent = nullptr, TlGraphicsScene* scene = nullptr);
  ~TlGraphicsItem() override;
  TlGraphicsItem(const TlGraphicsItem&) = delete;
  TlGraphicsItem& operator=(const TlGraphicsItem&) = delete;

  // ---- virtual operations (slot order after classInfo and destructor) ----
  virtual RectF boundingRect() const;                    // 2
  virtual RectF geometry() const;                        // 3
  virtual void setGeometryRect(const RectF& geometry);   // 4
  virtual void paint(TlScenePainter& painter, const TlPaintOption& option);  // 5
  virtual TlString objectPath() const;                   // 6
  virtual TlVariant itemChange(std::int32_t change, const TlVariant& value);  // 7
  virtual void itemChanged(std::int32_t change, const TlVariant& newValue,
                           const TlVariant& oldValue);   // 8
  virtual TlGraphicsItem* self1() { return this; }       // 9
  virtual TlGraphicsItem* self2() { return this; }       // 10
  virtual bool setProperty(const TlString& name, const TlVariant& value);  // 11
  virtual bool addProperty(const TlString& name, const TlVariant& value);  // 12
  virtual bool hasProperty(const TlString& name) const;  // 13
  virtual bool registerProperties();                     // 14

  // ---- identity ----
  std::uint32_t serial() const { return serial_; }
  // The live item with that serial, or null.
  static TlGraphicsItem* fromSerial(std::uint32_t serial);
  const TlString& name() const { return name_; }
  void setName(const TlString& name) { name_ = name; }
  std::uint32_t flags() const { return flags_; }
  std::uint32_t state() const { return state_; }
  bool hasFlag(std::uint32_t flag) const { return (flags_ & flag) == flag; }

  // ---- tree ----
  void setParentItem(TlGraphicsItem* parent);
  TlGraphicsItem* parentItem() const { return parent_; }
  TlGraphicsItem* topLevelItem();
  TlGraphicsScene* scene() const { return scene_; }
  // Insertion order as last sorted; see sortedChildren().
  const std::vector<TlGraphicsItem*>& children() const { return children_; }
  // Bottom first; sorts first when the order is dirty.
  const std::vector<TlGraphicsItem*>& sortedChildren();
  std::int32_t siblingIndex() const { return siblingIndex_; }
  std::int32_t depth();
  bool isAncestorOf(const TlGraphicsItem* item) const;

  // ---- geometry ----
  void setPos(const PointF& pos);
  void setPos(double x, double y) { setPos(PointF{x, y}); }
  void setX(double x) { setPos(PointF{x, pos_.y}); }
  void setY(double y) { setPos(PointF{pos_.x, y}); }
  PointF pos() const { return pos_; }
  double x() const { return pos_.x; }
  double y() const { return pos_.y; }
  void setRect(const RectF& rect);
  void setWidth(double width) { setRect(RectF{rect_.x, rect_.y, width, rect_.height}); }
  void setHeight(double height) { setRect(RectF{rect_.x, rect_.y, rect_.width, height}); }
  void resize(double width, double height) { setRect(RectF{rect_.x, rect_.y, width, height}); }
  const RectF& rect() const { return rect_; }
  double width() const { return rect_.width; }
  double height() const { return rect_.height; }
  // pos = (x, y), rect = (0, 0, width, height).
  void setGeometry(double x, double y, double width, double height);
  const RectF& explicitGeometry() const { return explicitGeometry_; }

  const TlTransform& transform() const { return transform_; }
  const TlTransform& sceneTransform() const;
  PointF mapToScene(const PointF& local) const { return sceneTransform().map(local); }
  PointF mapFromScene(const PointF& scenePoint) const;
  RectF mapRectToScene(const RectF& local) const { return sceneTransform().mapRect(local); }
  RectF sceneBoundingRect() const { return mapRectToScene(boundingRect()); }
  // Union of the children's bounding rectangles (and theirs, recursively)
  // in this item's coordinates; cached.
  RectF childrenBoundingRect() const;

  // ---- stacking ----
  void setZValue(double z);
  double zValue() const { return zValue_; }
  // Sorts |items| topmost first by the stacking rules above. The items may
  // come from anywhere in one tree; top-level items order by z, then by
  // when they entered their scene.
  static void sortTopmostFirst(std::vector<TlGraphicsItem*>& items);
  // Whether |a| is drawn above |b|.
  static bool isAbove(const TlGraphicsItem* a, const TlGraphicsItem* b);

  // ---- visibility, enabled, opacity, flags ----
  void setVisible(bool visible);
  bool isVisible() const { return (state_ & StateVisible) != 0; }
  // Visible itself and on every level up to, not including, |ancestor|
  // (null: up to the top).
  bool isVisibleTo(const TlGraphicsItem* ancestor) const;
  void setEnabled(bool enabled);
  bool isEnabled() const { return (state_ & StateEnabled) != 0; }
  // Clamped to [0, 1].
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }
  // Product of the opacities up the tree.
  double effectiveOpacity() const;
  void setFlag(std::uint32_t mask, bool on);
  void setFlags(std::uint32_t flags);
  void setAcceptedMouseButtons(std::uint32_t buttons);
  std::uint32_t acceptedMouseButtons() const { return (state_ & kButtonMask) >> kButtonShift; }
  bool acceptsButton(std::uint32_t button) const { return (acceptedMouseButtons() & button) != 0; }
  void setAcceptDrops(bool on);
  bool acceptDrops() const { return (state_ & StateAcceptsDrops) != 0; }
  // Widgets grab the mouse implicitly when pressed (default off).
  void setGrabsMouseOnPress(bool on) { grabsMouseOnPress_ = on; }
  bool grabsMouseOnPress() const { return grabsMouseOnPress_; }

  // ---- shape (clip and hit test), in local coordinates; copied ----
  void setShape(const TlRegion* shape);
  const TlRegion* shape() const { return shape_.get(); }
  // Whether the local point hits the item: inside its shape if it has one,
  // else inside boundingRect().
  bool containsLocal(const PointF& local) const;

  // ---- events and focus ----
  // Takes ownership; the old handler is deleted. Null removes it.
  void setEventHandler(TlItemEventHandler* handler);
  TlItemEventHandler* eventHandler() const { return eventHandler_; }
  // Refused (nothing changes) when |proxy| is this item, in another scene
  // (or in none while this item is in one), or when its proxy chain leads
  // back here. Null clears.
  bool setFocusProxy(TlGraphicsItem* proxy);
  TlGraphicsItem* focusProxy() const { return focusProxy_; }
  // The end of the proxy chain (this item when it has no proxy).
  TlGraphicsItem* focusTarget();
  bool hasFocus() const;

  // ---- layout ----
  // Created on first use, owned by the item.
  TlAnchors* anchors();
  TlAnchors* anchorsIfAny() const { return anchors_.get(); }

  // ---- repaint ----
  // Empty rectangle: the whole item. Drops the item's paint cache: call it
  // whenever what paint() draws changes.
  //
  // Paint cache (ItemCachesPaint): the painter keeps the item's paint as
  // pixels for its size and display scale, while its corner lies on a whole
  // device pixel (elsewhere it is painted directly, unless the item also
  // has ItemCachesPaintAtAnyOffset and is fully opaque). What keeps it:
  // moves by whole device pixels, opacity changes (applied when the pixels
  // are composed), changes of other items, repaints of the area for any
  // other reason. What drops it: update() (so also setRect, setEnabled and
  // every setter that repaints through update()), clearing the flag,
  // dropPaintCache(). A size or scale change makes the painter draw it
  // anew. An item whose paint depends on anything else must not
  // set the flag.
  void update(const RectF& localRect = RectF{});
  void dropPaintCache();
  bool hasPaintCache() const { return paintCache_ != nullptr; }
  // Invalidates the subtree's scene area (own and children's rectangles).
  void updateSubtree();

  // ---- listeners, watchers, animations ----
  // |mask| ORs TlItemListenMask bits; registering again ORs into the mask.
  void addChangeListener(TlItemChangeListener* listener, std::uint32_t mask);
  void removeChangeListener(TlItemChangeListener* listener);
  std::uint32_t changeListenerMask(const TlItemChangeListener* listener) const;
  void addWatcher(TlGraphicsItem** variable);
  void removeWatcher(TlGraphicsItem** variable);
  void addAnimation(TlItemAnimationLink* animation);
  void removeAnimation(TlItemAnimationLink* animation);

  // ---- dynamic properties ----
  const std::map<TlString, TlVariant>& properties() const { return properties_; }
  TlVariant property(const TlString& name) const;

 protected:
  // For subclasses that adjust flags and state at construction.
  void setStateBits(std::uint32_t bits, bool on);

 private:
  friend class TlGraphicsScene;

  struct Listener {
    TlItemChangeListener* listener;
    std::uint32_t mask;
  };

  void notifyListeners(std::uint32_t maskBit, const TlVariant& newValue, const TlVariant& oldValue);
  void prepareGeometryChange();
  void markSubtreeDirty(std::uint32_t bits);
  void markAncestorsChildrenRectDirty();
  void sceneChanged();  // drops the point-query cache
  // update() that keeps the paint cache (the pixels are still right).
  void repaint();
  void setSceneRecursive(TlGraphicsScene* scene);
  void detachFromParent();
  RectF subtreeSceneRect() const;
  static void sortChildrenOf(std::vector<TlGraphicsItem*>& children);

  std::uint32_t flags_ = 0;
  std::uint32_t state_;
  std::uint32_t serial_;
  RectF rect_;
  mutable RectF childrenRect_;
  RectF explicitGeometry_;
  PointF pos_;
  TlTransform transform_;
  mutable TlTransform sceneTransform_;
  std::int32_t depth_ = -1;
  std::int32_t siblingIndex_ = -1;
  std::uint64_t sceneSequence_ = 0;  // order of top-level items in their scene
  double zValue_ = 0;
  double opacity_ = 1.0;
  bool grabsMouseOnPress_ = false;
  TlString name_;
  TlItemEventHandler* eventHandler_ = nullptr;
  std::vector<Listener> listeners_;
  std::unique_ptr<TlAnchors> anchors_;
  std::vector<TlGraphicsItem**> watchers_;
  std::unique_ptr<TlRegion> shape_;
  std::vector<TlItemAnimationLink*> animations_;
  TlGraphicsScene* scene_ = nullptr;
  TlGraphicsItem* parent_ = nullptr;
  std::vector<TlGraphicsItem*> children_;
  TlGraphicsItem* focusProxy_ = nullptr;
  std::vector<TlGraphicsItem*> focusProxyReferrers_;
  std::map<TlString, TlVariant> properties_;
  std::unique_ptr<TlPaintCache> paintCache_;
};
