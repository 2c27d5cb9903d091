/*
 * Answers the scene's point and area queries by testing every listed item and then sorting the
 * hits topmost first. The list is paired with a map from item to its slot, so adding and removing
 * cost a map lookup rather than a search of the list. hits() runs its tests from cheapest to
 * costliest: the scene bounding rectangle, then visibility, then the item's own containment test,
 * then the clip of each clipping ancestor.
 */
#include "toolkit/scene/tl_graphics_scene_index.h"

#include <algorithm>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_rect_ops.h"

TL_DEFINE_ABSTRACT_CLASS(TlGraphicsSceneIndex, TlRttiObject, tlTypeCode("GSIX"))
TL_DEFINE_CLASS(TlGraphicsSceneLinearIndex, TlGraphicsSceneIndex, tlTypeCode("SLIX"))

bool TlGraphicsSceneIndex::isShown(const TlGraphicsItem* item) {
  return item != nullptr && item->isVisibleTo(nullptr);
}

bool TlGraphicsSceneIndex::hits(TlGraphicsItem* item, const PointF& scenePoint) {
  // The cheap test first: most items of a scene are nowhere near the point.
  const RectF bounds = item->shape() != nullptr ? item->mapRectToScene(item->shape()->boundingRect())
                                                : item->sceneBoundingRect();
  if (!tlContains(bounds, scenePoint)) return false;
  if (!isShown(item)) return false;
  // containsLocal works in the item's own coordinates, so the scene point is mapped into them
  // first.
  if (!item->containsLocal(item->mapFromScene(scenePoint))) return false;
  // Whatever an ancestor clips away cannot be hit either.
  for (TlGraphicsItem* p = item->parentItem(); p != nullptr; p = p->parentItem()) {
    if (!p->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape)) continue;
    PointF local = p->mapFromScene(scenePoint);
    // An ancestor's clip area is its shape when it has one, else its geometry, tested in that
    // ancestor's own coordinates.
    bool inside = p->shape() != nullptr ? p->shape()->contains(local) : tlContains(p->geometry(), local);
    if (!inside) return false;
  }
  return true;
}

std::vector<TlGraphicsItem*> TlGraphicsSceneLinearIndex::itemsAt(const PointF& scenePoint) const {
  std::vector<TlGraphicsItem*> result;
  for (TlGraphicsItem* item : items_) {
    if (hits(item, scenePoint)) result.push_back(item);
  }
  // items_ keeps no order of its own, so the result order comes from this sort alone.
  TlGraphicsItem::sortTopmostFirst(result);
  return result;
}

std::vector<TlGraphicsItem*> TlGraphicsSceneLinearIndex::itemsIn(const RectF& sceneRect) const {
  std::vector<TlGraphicsItem*> result;
  for (TlGraphicsItem* item : items_) {
    // Unlike itemsAt, only the scene bounding rectangle is tested here: shapes and ancestor
    // clipping do not narrow the result.
    if (isShown(item) && tlIntersects(item->sceneBoundingRect(), sceneRect)) result.push_back(item);
  }
  TlGraphicsItem::sortTopmostFirst(result);
  return result;
}

void TlGraphicsSceneLinearIndex::addItem(TlGraphicsItem* item) {
  // A null item, or one already listed, is ignored; together with removeItem this keeps
  // positions_[items_[i]] == i for every i.
  if (item == nullptr || positions_.count(item) != 0) return;
  positions_[item] = items_.size();
  items_.push_back(item);
}

void TlGraphicsSceneLinearIndex::removeItem(TlGraphicsItem* item) {
  auto it = positions_.find(item);
  if (it == positions_.end()) return;
  // The list has no order of its own: the last entry fills the gap.
  std::size_t at = it->second;
  positions_.erase(it);
  // Example: with items [a, b, c], removing a (at 0) moves c into slot 0, records 0 as c's
  // position and pops the last slot, leaving [c, b]. Removing the last entry only pops it.
  if (at + 1 != items_.size()) {
    items_[at] = items_.back();
    positions_[items_[at]] = at;
  }
  items_.pop_back();
}

void TlGraphicsSceneLinearIndex::clear() {
  items_.clear();
  positions_.clear();
}
