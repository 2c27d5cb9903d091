/*
 * Intersection and union of two rectangles, each worked out from their edges: the intersection
 * keeps the inner edges and the union the outer ones.
 */
#include "toolkit/scene/tl_rect_ops.h"

#include <algorithm>

RectF tlIntersected(const RectF& a, const RectF& b) {
  // Empty operands and rectangles that only touch at an edge both land here, so the result is a
  // zero rectangle rather than one with a negative size.
  if (!tlIntersects(a, b)) return RectF{};
  double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  double right = std::min(a.x + a.width, b.x + b.width);
  double bottom = std::min(a.y + a.height, b.y + b.height);
  return RectF{left, top, right - left, bottom - top};
}

RectF tlUnited(const RectF& a, const RectF& b) {
  if (tlIsEmpty(a)) return b;
  if (tlIsEmpty(b)) return a;
  double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  double right = std::max(a.x + a.width, b.x + b.width);
  double bottom = std::max(a.y + a.height, b.y + b.height);
  return RectF{left, top, right - left, bottom - top};
}
