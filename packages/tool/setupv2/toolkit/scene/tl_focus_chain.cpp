/*
 * Builds the Tab order for a window. tlFocusScope picks the top-most shown modal layer under the
 * root. tlFocusChain collects the visible tab stops under that scope, drops those tlIsTabStopIn
 * refuses, and orders them with tlVisualOrder by their scene rectangles. tlNextTabStop then steps
 * through that list and wraps at the ends. Nothing is cached, so each call sees the item tree as
 * it is at that moment.
 */
#include "toolkit/scene/tl_focus_chain.h"

#include <algorithm>

#include "toolkit/scene/tl_graphics_item.h"

std::vector<std::size_t> tlVisualOrder(const std::vector<RectF>& rects) {
  std::vector<std::size_t> remaining(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) remaining[i] = i;
  // Sorting by top, then left, makes remaining.front() the highest leftover rectangle on every
  // pass, and the row loop below uses it as the leader. Being stable, the sort keeps equal
  // rectangles in input order.
  std::stable_sort(remaining.begin(), remaining.end(), [&](std::size_t a, std::size_t b) {
    if (rects[a].y != rects[b].y) return rects[a].y < rects[b].y;
    return rects[a].x < rects[b].x;
  });
  std::vector<std::size_t> order;
  order.reserve(rects.size());
  while (!remaining.empty()) {
    const RectF& leader = rects[remaining.front()];
    std::vector<std::size_t> row{remaining.front()}, rest;
    for (std::size_t k = 1; k < remaining.size(); ++k) {
      const RectF& r = rects[remaining[k]];
      // Example: a leader at y 300 with height 18 spans [300, 318). A rect at y 302 with height 14
      // has its centre at 309 and joins the row. One at y 318 with height 18 has its centre at 327
      // and waits for a later row. The leader itself is put in the row without this test.
      const double centre = r.y + r.height / 2;
      if (centre >= leader.y && centre < leader.y + leader.height) {
        row.push_back(remaining[k]);
      } else {
        rest.push_back(remaining[k]);
      }
    }
    std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
    order.insert(order.end(), row.begin(), row.end());
    // Each pass takes at least the leader out of remaining, so the loop runs at most once per
    // rectangle.
    remaining.swap(rest);
  }
  return order;
}

void tlSetTabStop(TlGraphicsItem* item, bool on) {
  if (item == nullptr) return;
  if (on) {
    // Turning a stop on sets both flags, because tlIsTabStopIn also asks for ItemIsFocusable.
    item->setFlags(item->flags() | TlGraphicsItem::ItemIsFocusable | TlGraphicsItem::ItemIsTabStop);
  } else {
    item->setFlag(TlGraphicsItem::ItemIsTabStop, false);
  }
}

bool tlIsShownAndEnabled(const TlGraphicsItem* item) {
  if (item == nullptr) return false;
  for (const TlGraphicsItem* i = item; i != nullptr; i = i->parentItem()) {
    if (!i->isVisible() || !i->isEnabled()) return false;
  }
  return true;
}

namespace {

// Pre-order walk, parents before children. With ItemIsModalLayer it gathers layers; with
// ItemIsTabStop it gathers stop candidates, which the chain still filters.
void collect(TlGraphicsItem* item, std::uint32_t flag, std::vector<TlGraphicsItem*>& out) {
  // A hidden item hides its subtree: nothing below it can be a stop or a scope.
  if (!item->isVisible()) return;
  if (item->hasFlag(flag)) out.push_back(item);
  for (TlGraphicsItem* child : item->children()) collect(child, flag, out);
}

}  // namespace

TlGraphicsItem* tlFocusScope(TlGraphicsItem* root) {
  // A null root, or a root hidden at any level up to the top, is returned as it is, and its modal
  // layers are not looked for.
  if (root == nullptr || !root->isVisibleTo(nullptr)) return root;
  std::vector<TlGraphicsItem*> layers;
  // The walk starts at the children, so the root never counts as its own layer. Layers nested
  // below a shown layer are collected too.
  for (TlGraphicsItem* child : root->children()) collect(child, TlGraphicsItem::ItemIsModalLayer, layers);
  if (layers.empty()) return root;
  // Stacking order (z first, then sibling order, level by level from the top) puts the layer drawn
  // on top first.
  TlGraphicsItem::sortTopmostFirst(layers);
  return layers.front();
}

bool tlIsTabStopIn(const TlGraphicsItem* item, const TlGraphicsItem* scope) {
  if (item == nullptr || scope == nullptr) return false;
  if (!item->hasFlag(TlGraphicsItem::ItemIsTabStop | TlGraphicsItem::ItemIsFocusable)) return false;
  if (item != scope && !scope->isAncestorOf(item)) return false;
  return tlIsShownAndEnabled(item);
}

std::vector<TlGraphicsItem*> tlFocusChain(TlGraphicsItem* scope) {
  std::vector<TlGraphicsItem*> stops;
  // An unshown scope yields an empty chain, and for an empty chain tlNextTabStop returns null.
  if (scope == nullptr || !scope->isVisibleTo(nullptr)) return stops;
  collect(scope, TlGraphicsItem::ItemIsTabStop, stops);
  // collect only checked visibility and the stop flag. This pass removes the candidates that
  // tlIsTabStopIn refuses, such as items disabled at some level or items whose focusable flag was
  // cleared.
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [&](TlGraphicsItem* item) { return !tlIsTabStopIn(item, scope); }),
              stops.end());
  std::vector<RectF> rects;
  rects.reserve(stops.size());
  // Scene bounding rectangles put stops under different parents into one coordinate system before
  // they are ordered.
  for (TlGraphicsItem* item : stops) rects.push_back(item->sceneBoundingRect());
  std::vector<TlGraphicsItem*> ordered;
  ordered.reserve(stops.size());
  for (std::size_t index : tlVisualOrder(rects)) ordered.push_back(stops[index]);
  return ordered;
}

TlGraphicsItem* tlNextTabStop(const std::vector<TlGraphicsItem*>& chain, const TlGraphicsItem* current,
                              bool forward) {
  if (chain.empty()) return nullptr;
  const auto it = std::find(chain.begin(), chain.end(), current);
  if (it == chain.end()) return forward ? chain.front() : chain.back();
  const std::size_t n = chain.size();
  const std::size_t at = static_cast<std::size_t>(it - chain.begin());
  // n is added before subtracting, so the unsigned index never goes below zero. Going backward
  // from 0 with n 3 gives (0 + 3 - 1) % 3 = 2, the last stop.
  return chain[forward ? (at + 1) % n : (at + n - 1) % n];
}
