// TlGraphicsScene ('TGSE'): holds a window's items, schedules their
// repaints, answers point queries, keeps focus, mouse grabs and role slots,
// and paints itself into a view.
//
// Ownership: the scene owns its index, its event handler (a replaced
// handler is deleted), its update timer and - when setOwnsViews(true) - its
// views. It does not own items: whoever made a top-level item deletes it
// (a frame window owns its scene and its items). The scene is a
// TlObjectNode, so it can be the child of a window and own child nodes.
// Destroying it, in this order: owned views are deleted and the others
// told (sceneDetached); its child nodes are deleted; every item is removed
// (items stay alive, without a scene); the timer stops.
//
// Repaint coalescing: update()/invalidate() collect scene rectangles for
// 16 ms; flushUpdates() (the timer's timeout) hands the list to every
// view once, then clears it. A rectangle already covered by a listed one is
// not listed again, and one that covers listed ones replaces them; beyond
// 64 rectangles the list collapses into their bounding rectangle. An empty
// rectangle means "everything": the whole scene rectangle is sent.
//
// Point-query cache: itemsAt() remembers the last point and its answer
// until the item set or any item's geometry, stacking, visibility, flags
// or shape changes (TlGraphicsItem lists the triggers).
//
// Event order: an event from a view goes to the view's handler, then to
// this scene's handler (TlDefaultSceneEventHandler turns presses and
// releases into clicks and drags there, before any item sees them), then
// to its target: the mouse grabber if there is one, else the first item
// of itemsAt() - topmost first - that accepts it, the search stopping at
// an item that blocks the items below. The target's handler gets it first;
// unaccepted, it bubbles to the parents (or, for resizes, tunnels to the
// children, topmost first). Focus changes send TlFocusOutEvent to the old
// item before TlFocusInEvent to the new one.
//
// Paint order (render): top-level items bottom first, each item before its
// children, children bottom first (TlGraphicsItem stacking rules).
// Invisible items and items whose effective opacity is at or below 1e-12
// are skipped with their subtree. An item with effective opacity below 1
// paints into an off-screen layer that is then drawn with that opacity;
// its children are drawn directly with their own effective opacity.
//
// Thread rules: UI thread only; nothing is locked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_variant.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/scene/tl_transform.h"

class TlGraphicsItem;
class TlGraphicsSceneIndex;
class TlSceneEventHandler;
class TlScenePainter;
class TlSceneViewLink;
class TlSceneEvent;

class TlGraphicsScene : public TlRttiObject, public TlObjectNode {
  TL_OBJECT(TlGraphicsScene)

 public:
  enum Role : int {
    RoleFocusItem = 1,
    RolePreviousFocusItem = 2,
    RoleRootWindow = 6,
    RoleDragItem = 7,
    RolePressedItem = 8,
    RoleDragOverItem = 10,
  };
  static constexpr int kRoleSlots = 15;
  enum SceneFlag : std::uint32_t {
    SceneHasFocus = 0x8,
    ScenePointCacheValid = 0x10,
    SceneTopGrabImplicit = 0x20,
    SceneOwnsViews = 0x40,
    SceneFullRepaintPending = 0x80,
  };
  static constexpr int kUpdateIntervalMs = 16;
  static constexpr std::size_t kMaxDirtyRects = 64;
  static constexpr int kDefaultFocusReason = 8;

  explicit TlGraphicsScene(TlObjectNode* parent = nullptr);
  ~TlGraphicsScene() override;

  // ---- items ----
  // Takes |item| (and its subtree) out of any other scene first; a child of
  // an item of another scene is unparented. Focus is not changed.
  void addItem(TlGraphicsItem* item);
  // Drops the item and its subtree from focus, grabs, role slots, the
  // pending lists and the index. A child of an item of this scene is
  // unparented first (it becomes a top-level item outside any scene).
  void removeItem(TlGraphicsItem* item);
  const std::vector<TlGraphicsItem*>& items() const;
  // Top-level items, bottom first.
  std::vector<TlGraphicsItem*> topLevelItems() const;
  // Topmost first; valid until the next change of the scene.
  const std::vector<TlGraphicsItem*>& itemsAt(const PointF& scenePoint);
  std::vector<TlGraphicsItem*> itemsIn(const RectF& sceneRect) const;
  TlGraphicsSceneIndex* index() const { return index_.get(); }
  bool pointCacheValid() const { return (flags_ & ScenePointCacheValid) != 0; }
  // Drops the point-query cache (items call it on every relevant change).
  void invalidatePointCache() { flags_ &= ~ScenePointCacheValid; }

  void setSceneRect(const RectF& rect);
  const RectF& sceneRect() const { return sceneRect_; }
  std::uint32_t sceneFlags() const { return flags_; }

  // ---- focus ----
  // Follows the item's focus-proxy chain; a null, unfocusable, hidden or
  // disabled item (or one of another scene) clears the focus.
  void setFocusItem(TlGraphicsItem* item, int reason = kDefaultFocusReason);
  TlGraphicsItem* focusItem() const { return roles_[RoleFocusItem]; }
  bool hasFocus() const { return (flags_ & SceneHasFocus) != 0; }

  // ---- mouse grab ----
  void grabMouse(TlGraphicsItem* item, bool implicit);
  void ungrabMouse();
  // Pops every grab while the top one is implicit.
  void releaseImplicitGrabs();
  TlGraphicsItem* mouseGrabber() const { return grabs_.empty() ? nullptr : grabs_.back(); }
  const std::vector<TlGraphicsItem*>& grabStack() const { return grabs_; }

  // ---- role slots (0 to 14) ----
  TlGraphicsItem* roleItem(int slot) const;
  void setRoleItem(int slot, TlGraphicsItem* item);

  // ---- repaint scheduling ----
  // Empty |sceneRect|: the whole scene at the next flush.
  void invalidate(const RectF& sceneRect);
  // Schedules |item| once (update bits) and invalidates its scene area.
  void scheduleItemUpdate(TlGraphicsItem* item);
  // The timer's work, callable directly.
  void flushUpdates();
  const std::vector<RectF>& dirtyRects() const { return dirty_; }
  const std::vector<TlGraphicsItem*>& pendingItems() const { return pending_; }
  bool updateTimerActive() const { return timer_.isActive(); }

  // ---- painting ----
  // Paints the items that meet |exposedSceneRect| (null rectangle: all)
  // through |viewTransform| (scene to device).
  void render(TlScenePainter& painter, const RectF& exposedSceneRect,
              const TlTransform& viewTransform = TlTransform());

  // ---- views ----
  void addView(TlSceneViewLink* view);
  void removeView(TlSceneViewLink* view);
  const std::vector<TlSceneViewLink*>& views() const { return views_; }
  void setOwnsViews(bool owns);

  // ---- events ----
  // Delivery of the event model starting at the scene handler.
  void sendEvent(TlSceneEvent* event);
  // Delivery starting at |item| (its handler, then up or down).
  void sendEventToItem(TlGraphicsItem* item, TlSceneEvent* event);
  // Takes ownership; the old handler is deleted.
  void setEventHandler(TlSceneEventHandler* handler);
  TlSceneEventHandler* eventHandler() const { return eventHandler_; }

  // Called by items after every itemChanged (slot 8's default).
  virtual void itemChangeHook(TlGraphicsItem* item, std::int32_t change, const TlVariant& newValue,
                              const TlVariant& oldValue);

 private:
  friend class TlGraphicsItem;

  void drawItem(TlScenePainter& painter, TlGraphicsItem* item, const TlTransform& viewTransform,
                const RectF& exposed, double parentOpacity);
  void forgetItem(TlGraphicsItem* item);  // one item, not its subtree
  void startUpdateTimer();
  void addDirtyRect(const RectF& rect);
  void notePending(TlGraphicsItem* item);
  void syncImplicitFlag();

  std::unique_ptr<TlGraphicsSceneIndex> index_;
  std::vector<TlSceneViewLink*> views_;
  TlSceneEventHandler* eventHandler_ = nullptr;
  RectF sceneRect_;
  std::uint32_t flags_ = 0;
  TlTimer timer_;
  std::vector<RectF> dirty_;
  std::vector<TlGraphicsItem*> pending_;
  PointF cachedPoint_;
  std::vector<TlGraphicsItem*> cachedItems_;
  std::vector<TlGraphicsItem*> grabs_;
  std::vector<bool> implicitGrabs_;  // parallel to grabs_
  TlGraphicsItem* roles_[kRoleSlots] = {};
  std::uint64_t nextSequence_ = 1;
};
