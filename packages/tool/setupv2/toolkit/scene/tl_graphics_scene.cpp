/*
 * Holds the items added to it in an index and keeps, beside them, the keyboard focus, a stack of
 * mouse grabs, a fixed array of role slots and a batched repaint queue. Invalidations collect in a
 * merged list of dirty scene rectangles plus a full-repaint flag; a timer then calls flushUpdates,
 * which hands the list to every registered view. render walks the top-level items in stacking
 * order and drawItem recurses into children with culling, clipping, caching and opacity layers.
 * Removing an item walks its subtree through forgetItem, so grabs, pending updates, role slots and
 * the point cache never keep a pointer to an item that has left.
 */
#include "toolkit/scene/tl_graphics_scene.h"

#include <algorithm>
#include <cmath>

#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene_index.h"
#include "toolkit/scene/tl_rect_ops.h"
#include "toolkit/scene/tl_scene_event_access.h"
#include "toolkit/scene/tl_scene_event_handler.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/scene/tl_scene_view_link.h"

TL_DEFINE_CLASS(TlGraphicsScene, TlRttiObject, tlTypeCode("TGSE"))

TlGraphicsScene::TlGraphicsScene(TlObjectNode* parent)
    : TlObjectNode(parent), index_(new TlGraphicsSceneLinearIndex()) {
  tlInstallSceneEventAccess();
  // Invalidations arriving within one timer interval are merged into a single flushUpdates call.
  timer_.timeout.connect(this, &TlGraphicsScene::flushUpdates);
}

TlGraphicsScene::~TlGraphicsScene() {
  std::vector<TlSceneViewLink*> views;
  // Swapping out first means removeView, if called back from sceneDetached or a view's destructor,
  // finds an empty list and cannot disturb this loop.
  views.swap(views_);
  for (TlSceneViewLink* view : views) {
    if ((flags_ & SceneOwnsViews) != 0) {
      delete view;
    } else {
      view->sceneDetached(this);
    }
  }
  // Owned nodes go while the scene is still whole: they may call back into
  // it (a view leaving, a timer stopping), which the node base destructor,
  // running after the members are gone, could not allow.
  while (!children().empty()) delete children().front();
  // topLevelItems returns a copy, so removeItem may change the index while this loop runs. Items
  // are only taken out of the scene here, not deleted.
  for (TlGraphicsItem* item : topLevelItems()) removeItem(item);
  // Stopping the timer keeps flushUpdates from running on a scene that is being torn down.
  timer_.stop();
  dirty_.clear();
  delete eventHandler_;
  eventHandler_ = nullptr;
}

// ---- items ----

void TlGraphicsScene::addItem(TlGraphicsItem* item) {
  // An item in the middle of its own destruction is refused, and re-adding to the same scene does
  // nothing.
  if (item == nullptr || (item->state_ & TlGraphicsItem::StateBeingDestroyed) != 0) return;
  if (item->scene_ == this) return;
  if (item->scene_ != nullptr) item->scene_->removeItem(item);
  // A parent that belongs to another scene is dropped, so the item joins this scene as a top-level
  // item.
  if (item->parent_ != nullptr && item->parent_->scene_ != this) item->detachFromParent();
  // Only top-level items take a sequence number; topLevelItems uses it to break ties between equal
  // z values.
  if (item->parent_ == nullptr) item->sceneSequence_ = nextSequence_++;
  item->setSceneRecursive(this);
  invalidatePointCache();
  item->updateSubtree();
}

// Adds the item and then each child, depth first, to the scene index. With a null scene it only
// clears the pointers; removal from the index is done by forgetItem.
void TlGraphicsItem::setSceneRecursive(TlGraphicsScene* scene) {
  scene_ = scene;
  if (scene != nullptr) scene->index_->addItem(this);
  for (TlGraphicsItem* child : children_) child->setSceneRecursive(scene);
}

void TlGraphicsScene::removeItem(TlGraphicsItem* item) {
  if (item == nullptr || item->scene_ != this) return;
  // The area it covered must be repainted, also when it is being deleted.
  RectF area = item->subtreeSceneRect();
  if (!tlIsEmpty(area)) invalidate(area);
  // A child removed alone leaves its parent here and becomes detached, while the parent stays in
  // the scene.
  if (item->parent_ != nullptr && item->parent_->scene_ == this) item->detachFromParent();
  // An explicit stack walks the whole subtree without recursion.
  std::vector<TlGraphicsItem*> stack{item};
  while (!stack.empty()) {
    TlGraphicsItem* i = stack.back();
    stack.pop_back();
    forgetItem(i);
    for (TlGraphicsItem* child : i->children_) stack.push_back(child);
  }
  invalidatePointCache();
}

void TlGraphicsScene::forgetItem(TlGraphicsItem* item) {
  // grabs_ and implicitGrabs_ are parallel vectors, so both erase the same index; i only advances
  // when nothing was erased, so adjacent duplicates are caught.
  for (std::size_t i = 0; i < grabs_.size();) {
    if (grabs_[i] == item) {
      grabs_.erase(grabs_.begin() + static_cast<std::ptrdiff_t>(i));
      implicitGrabs_.erase(implicitGrabs_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  syncImplicitFlag();
  auto pending = std::find(pending_.begin(), pending_.end(), item);
  if (pending != pending_.end()) pending_.erase(pending);
  item->state_ &= ~TlGraphicsItem::StateUpdateBits;
  for (TlGraphicsItem*& role : roles_) {
    if (role == item) role = nullptr;
  }
  // Losing the focus item through a role slot also clears the scene's has-focus flag.
  if (roles_[RoleFocusItem] == nullptr) flags_ &= ~SceneHasFocus;
  index_->removeItem(item);
  item->scene_ = nullptr;
}

const std::vector<TlGraphicsItem*>& TlGraphicsScene::items() const { return index_->items(); }

std::vector<TlGraphicsItem*> TlGraphicsScene::topLevelItems() const {
  std::vector<TlGraphicsItem*> tops;
  for (TlGraphicsItem* item : index_->items()) {
    if (item->parent_ == nullptr) tops.push_back(item);
  }
  // Ascending order puts the bottom item first; equal z falls back to order of addition.
  std::stable_sort(tops.begin(), tops.end(), [](const TlGraphicsItem* a, const TlGraphicsItem* b) {
    if (a->zValue_ != b->zValue_) return a->zValue_ < b->zValue_;
    return a->sceneSequence_ < b->sceneSequence_;
  });
  return tops;
}

// A one-entry cache keyed by the exact point. The returned reference is overwritten by the next
// query for another point and goes stale once invalidatePointCache runs.
const std::vector<TlGraphicsItem*>& TlGraphicsScene::itemsAt(const PointF& scenePoint) {
  if (pointCacheValid() && cachedPoint_ == scenePoint) return cachedItems_;
  cachedItems_ = index_->itemsAt(scenePoint);
  cachedPoint_ = scenePoint;
  flags_ |= ScenePointCacheValid;
  return cachedItems_;
}

std::vector<TlGraphicsItem*> TlGraphicsScene::itemsIn(const RectF& sceneRect) const {
  return index_->itemsIn(sceneRect);
}

void TlGraphicsScene::setSceneRect(const RectF& rect) {
  if (tlFuzzyEqual(rect, sceneRect_)) return;
  sceneRect_ = rect;
  // A null rect asks invalidate for a full repaint, since the scene bounds themselves changed.
  invalidate(RectF{});
}

// ---- focus ----

void TlGraphicsScene::setFocusItem(TlGraphicsItem* item, int reason) {
  // Focus goes to the end of the proxy chain. A target that is foreign, not focusable, not shown
  // or disabled turns the call into clearing focus.
  if (item != nullptr) item = item->focusTarget();
  if (item != nullptr &&
      (item->scene_ != this || !item->hasFlag(TlGraphicsItem::ItemIsFocusable) ||
       !TlGraphicsSceneIndex::isShown(item) || !item->isEnabled())) {
    item = nullptr;
  }
  TlGraphicsItem* old = roles_[RoleFocusItem];
  // Nothing happens when both are null, or when the same item already holds focus.
  if (item == old && (item == nullptr || hasFocus())) return;
  if (old != nullptr) {
    flags_ &= ~SceneHasFocus;
    // The slot is emptied before focus-out is sent, so the handler sees no focus item and may set
    // a new one.
    roles_[RoleFocusItem] = nullptr;
    roles_[RolePreviousFocusItem] = old;
    TlFocusOutEvent out(old, reason);
    sendEventToItem(old, &out);
  }
  // The focus-out handler may have deleted or moved the new item.
  if (item != nullptr && item->scene_ == this && roles_[RoleFocusItem] == nullptr) {
    roles_[RoleFocusItem] = item;
    flags_ |= SceneHasFocus;
    TlFocusInEvent in(item, reason);
    sendEventToItem(item, &in);
  }
}

// ---- mouse grab ----

void TlGraphicsScene::grabMouse(TlGraphicsItem* item, bool implicit) {
  if (item == nullptr || item->scene_ != this) return;
  // grabs_ is a stack whose top receives the mouse.
  auto it = std::find(grabs_.begin(), grabs_.end(), item);
  if (it == grabs_.end()) {
    // A new grab replaces an implicit grab on top; e.g. [A implicit] then grabMouse(B, false)
    // gives [B explicit]. An explicit top is kept below the new grab.
    if (!grabs_.empty() && implicitGrabs_.back()) {
      grabs_.pop_back();
      implicitGrabs_.pop_back();
    }
    grabs_.push_back(item);
    implicitGrabs_.push_back(implicit);
  } else if (item == grabs_.back() && !implicit) {
    implicitGrabs_.back() = false;
  }
  syncImplicitFlag();
}

void TlGraphicsScene::ungrabMouse() {
  if (grabs_.empty()) return;
  // Pops the top grab whether it is implicit or not.
  grabs_.pop_back();
  implicitGrabs_.pop_back();
  syncImplicitFlag();
}

void TlGraphicsScene::releaseImplicitGrabs() {
  // Pops implicit grabs from the top and stops at the first explicit one.
  while (!grabs_.empty() && implicitGrabs_.back()) {
    grabs_.pop_back();
    implicitGrabs_.pop_back();
  }
  syncImplicitFlag();
}

void TlGraphicsScene::syncImplicitFlag() {
  if (!implicitGrabs_.empty() && implicitGrabs_.back()) {
    flags_ |= SceneTopGrabImplicit;
  } else {
    flags_ &= ~SceneTopGrabImplicit;
  }
}

// ---- role slots ----

TlGraphicsItem* TlGraphicsScene::roleItem(int slot) const {
  // Slots out of range read as null instead of indexing past the array.
  return slot >= 0 && slot < kRoleSlots ? roles_[slot] : nullptr;
}

void TlGraphicsScene::setRoleItem(int slot, TlGraphicsItem* item) {
  if (slot < 0 || slot >= kRoleSlots) return;
  // Items of other scenes are ignored; null clears the slot.
  if (item != nullptr && item->scene_ != this) return;
  roles_[slot] = item;
}

// ---- repaint scheduling ----

void TlGraphicsScene::invalidate(const RectF& sceneRect) {
  // A null rect means everything; a rect that is non-empty but empty in size is dropped.
  if (tlIsNullRect(sceneRect)) {
    flags_ |= SceneFullRepaintPending;
  } else if (!tlIsEmpty(sceneRect) && (tlIsEmpty(sceneRect_) || tlIntersects(sceneRect, sceneRect_))) {
    addDirtyRect(sceneRect);
  }
  // The timer starts even when nothing was recorded.
  startUpdateTimer();
}

void TlGraphicsScene::addDirtyRect(const RectF& rect) {
  // A rect already covered adds nothing; rects it covers are dropped. E.g. with [0,0,10,10]
  // listed, adding (2,2,3,3) is ignored and adding (0,0,20,20) replaces it.
  for (const RectF& listed : dirty_) {
    if (tlContains(listed, rect)) return;
  }
  dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(),
                              [&](const RectF& listed) { return tlContains(rect, listed); }),
               dirty_.end());
  if (dirty_.size() >= kMaxDirtyRects) {
    // Past this many pieces one bounding rectangle repaints faster than
    // the pieces, and keeps this test linear for mass changes (a re-layout
    // moving thousands of items).
    RectF united = rect;
    for (const RectF& listed : dirty_) united = tlUnited(united, listed);
    dirty_.assign(1, united);
    return;
  }
  dirty_.push_back(rect);
}

void TlGraphicsScene::scheduleItemUpdate(TlGraphicsItem* item) {
  if (item == nullptr || item->scene_ != this) return;
  // The update bits ride on the item's state and are cleared by flushUpdates or forgetItem.
  item->state_ |= TlGraphicsItem::StateWholeItemUpdate;
  notePending(item);
  RectF area = item->sceneBoundingRect();
  if (!tlIsEmpty(area)) invalidate(area);
}

void TlGraphicsScene::notePending(TlGraphicsItem* item) {
  // The pending bit keeps pending_ free of duplicates.
  if ((item->state_ & TlGraphicsItem::StateUpdatePending) != 0) return;
  item->state_ |= TlGraphicsItem::StateUpdatePending;
  pending_.push_back(item);
}

void TlGraphicsScene::startUpdateTimer() {
  // An active timer is not restarted, so a steady stream of invalidations cannot keep putting the
  // flush off.
  if (!timer_.isActive()) timer_.start(kUpdateIntervalMs);
}

void TlGraphicsScene::flushUpdates() {
  if ((flags_ & SceneFullRepaintPending) != 0) {
    flags_ &= ~SceneFullRepaintPending;
    RectF whole = sceneRect_;
    // With no scene rect, the full repaint covers the union of all top-level subtrees.
    if (tlIsEmpty(whole)) {
      for (TlGraphicsItem* item : topLevelItems()) whole = tlUnited(whole, item->subtreeSceneRect());
    }
    if (!tlIsEmpty(whole)) addDirtyRect(whole);
  }
  timer_.stop();
  for (TlGraphicsItem* item : pending_) item->state_ &= ~TlGraphicsItem::StateUpdateBits;
  pending_.clear();
  if (dirty_.empty()) return;
  std::vector<RectF> rects;
  // Swapping leaves dirty_ empty, so rects invalidated while views repaint wait for the next
  // flush.
  rects.swap(dirty_);
  std::vector<TlSceneViewLink*> views = views_;  // a view may leave while it repaints
  for (TlSceneViewLink* view : views) {
    // A view that left during an earlier view's repaint is skipped.
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) view->updateScene(rects);
  }
}

// ---- painting ----

namespace {

// Rounds the edges, not the origin and size, so the result covers whole pixels: {0.4,0.6,2.3,2.3}
// has right 2.7 -> 3 and bottom 2.9 -> 3, giving {0,1,3,2}.
RectF roundedRect(const RectF& r) {
  double left = std::round(r.x), top = std::round(r.y);
  return RectF{left, top, std::round(r.x + r.width) - left, std::round(r.y + r.height) - top};
}

void clipTo(TlScenePainter& painter, TlGraphicsItem* item) {
  // An item's shape wins over its rounded geometry as the clip.
  if (const TlRegion* shape = item->shape()) {
    painter.setClipRegion(*shape, TlScenePainter::ClipIntersect);
  } else {
    painter.setClipRect(roundedRect(item->geometry()), TlScenePainter::ClipIntersect);
  }
}

}  // namespace

void TlGraphicsScene::render(TlScenePainter& painter, const RectF& exposedSceneRect,
                             const TlTransform& viewTransform) {
  // Top-level items come bottom first, so later ones paint over earlier ones.
  for (TlGraphicsItem* item : topLevelItems()) drawItem(painter, item, viewTransform, exposedSceneRect, 1.0);
}

void TlGraphicsScene::drawItem(TlScenePainter& painter, TlGraphicsItem* item, const TlTransform& viewTransform,
                               const RectF& exposed, double parentOpacity) {
  // A hidden item hides its whole subtree.
  if (!item->isVisible()) return;
  const bool everything = tlIsNullRect(exposed);
  // Nothing of a subtree that lies wholly outside the exposed area could
  // paint: skip it without visiting every item in it.
  if (!everything && !tlIntersects(item->subtreeSceneRect(), exposed)) return;
  const TlTransform device = item->sceneTransform() * viewTransform;
  const RectF sceneRect = item->sceneBoundingRect();
  const bool meets = everything || tlIntersects(sceneRect, exposed);
  const bool paintsSelf = !item->hasFlag(TlGraphicsItem::ItemHasNoContents) && meets;
  if (!paintsSelf && item->children_.empty()) return;
  const double opacity = item->opacity() * parentOpacity;
  // Since opacity multiplies down, children of a nearly transparent item would be invisible as
  // well and are skipped with it.
  if (opacity <= kTlGeometryTolerance) return;

  bool saved = false;
  if (paintsSelf) {
    painter.setTransform(device);
    if (item->hasFlag(TlGraphicsItem::ItemClipsToShape)) {
      painter.save();
      saved = true;
      clipTo(painter, item);
    }
    const RectF bounds = item->boundingRect();
    TlPaintOption option;
    option.opacity = opacity;
    option.exposedRect =
        everything ? bounds : tlIntersected(item->sceneTransform().inverted().mapRect(exposed), bounds);
    // A cached item is drawn whole into its cache (a part would leave the
    // rest of the pixels missing) and composed with its opacity from there.
    const auto paintWhole = [item, &bounds, opacity](TlScenePainter& target) {
      TlPaintOption whole;
      whole.exposedRect = bounds;
      whole.opacity = opacity;
      item->paint(target, whole);
    };
    // When drawCached reports false, the item is painted by the layer or direct path below
    // instead.
    const bool cached = item->hasFlag(TlGraphicsItem::ItemCachesPaint) && !tlIsEmpty(bounds) &&
                        painter.drawCached(&item->paintCache_, bounds, opacity,
                                           item->hasFlag(TlGraphicsItem::ItemCachesPaintAtAnyOffset)
                                               ? TlScenePainter::CacheAtAnyOffset
                                               : TlScenePainter::CacheOnWholePixels,
                                           paintWhole);
    if (!cached) {
      std::unique_ptr<TlScenePainter> layer;
      // Partial opacity paints into an offscreen layer that is composed once, so overlapping
      // strokes inside the item do not blend with each other. If createLayer gives nothing, the
      // item paints directly.
      if (opacity != 1.0 && !tlIsEmpty(bounds)) {
        layer = painter.createLayer(static_cast<int>(std::ceil(bounds.width)),
                                    static_cast<int>(std::ceil(bounds.height)));
      }
      if (layer) {
        // Shifts the item's bounds so they start at the layer's origin.
        layer->setTransform(TlTransform::fromTranslate(-bounds.x, -bounds.y));
        item->paint(*layer, option);
        painter.drawLayer(*layer, bounds, opacity);
      } else {
        item->paint(painter, option);
      }
    }
  }

  if (!item->children_.empty()) {
    const bool clipsChildren = item->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape);
    // Gated children are drawn only when the item's own scene rect meets the exposed area.
    const bool gated = clipsChildren || item->hasFlag(TlGraphicsItem::ItemChildrenInOwnRect);
    if (!gated || meets) {
      const std::vector<TlGraphicsItem*> children = item->sortedChildren();
      if (clipsChildren) {
        if (!saved) {
          painter.save();
          saved = true;
        }
        // Set again here because the transform was only set earlier when the item painted itself.
        painter.setTransform(device);
        clipTo(painter, item);
      } else if (saved) {
        // The item's own clip does not apply to its children.
        painter.restore();
        saved = false;
      }
      // Each child inherits the accumulated opacity, not just this item's own value.
      for (TlGraphicsItem* child : children) drawItem(painter, child, viewTransform, exposed, opacity);
    }
  }
  // The scene owns the handler: a replaced one is deleted, and passing the current one does
  // nothing so it is not deleted while still in use.
  if (saved) painter.restore();
}

// ---- views ----

void TlGraphicsScene::addView(TlSceneViewLink* view) {
  // Null and duplicate views are ignored.
  if (view != nullptr && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void TlGraphicsScene::removeView(TlSceneViewLink* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void TlGraphicsScene::setOwnsViews(bool owns) {
  // Owned views are deleted by the scene's destructor; others are only told the scene detached.
  flags_ = owns ? (flags_ | SceneOwnsViews) : (flags_ & ~SceneOwnsViews);
}

// ---- events ----

void TlGraphicsScene::sendEvent(TlSceneEvent* event) {
  TlEventDispatcher::instance().sendEventToScene(this, event);
}

void TlGraphicsScene::sendEventToItem(TlGraphicsItem* item, TlSceneEvent* event) {
  // Only items of this scene get events; the event is retargeted and mapped into item coordinates
  // before delivery.
  if (item == nullptr || event == nullptr || item->scene_ != this) return;
  event->setTarget(item);
  event->mapToItem(item);
  TlEventDispatcher::instance().deliverToItem(item, event);
}

void TlGraphicsScene::setEventHandler(TlSceneEventHandler* handler) {
  // Setting the current handler again returns early so it is not deleted while still installed; a
  // replaced handler is deleted.
  if (handler == eventHandler_) return;
  delete eventHandler_;
  eventHandler_ = handler;
  if (handler != nullptr) handler->setScene(this);
}

// The default does nothing.
void TlGraphicsScene::itemChangeHook(TlGraphicsItem*, std::int32_t, const TlVariant&, const TlVariant&) {}
