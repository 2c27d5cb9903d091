// Comparisons and set operations on the items' double rectangles.
//
// The toolkit compares coordinates with a tolerance of 1e-12: a rectangle is
// empty when its width or height is within that of zero (or negative), and
// two values are "the same" when no coordinate differs by more.
//
// Thread rules: plain functions.
#pragma once

#include <cmath>

#include "toolkit/core/tl_geometry.h"

constexpr double kTlGeometryTolerance = 1e-12;

inline bool tlFuzzyEqual(double a, double b) { return std::fabs(a - b) <= kTlGeometryTolerance; }
inline bool tlFuzzyIsNull(double a) { return std::fabs(a) <= kTlGeometryTolerance; }

inline bool tlFuzzyEqual(const PointF& a, const PointF& b) {
  return tlFuzzyEqual(a.x, b.x) && tlFuzzyEqual(a.y, b.y);
}
inline bool tlFuzzyEqual(const RectF& a, const RectF& b) {
  return tlFuzzyEqual(a.x, b.x) && tlFuzzyEqual(a.y, b.y) && tlFuzzyEqual(a.width, b.width) &&
         tlFuzzyEqual(a.height, b.height);
}

// No area: a width or height at or below the tolerance.
inline bool tlIsEmpty(const RectF& r) {
  return r.width <= kTlGeometryTolerance || r.height <= kTlGeometryTolerance;
}
// Both sides zero: what update() and invalidate() read as "everything".
inline bool tlIsNullRect(const RectF& r) { return tlFuzzyIsNull(r.width) && tlFuzzyIsNull(r.height); }

// Half-open: the right and bottom edges are outside.
inline bool tlContains(const RectF& r, const PointF& p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
inline bool tlContains(const RectF& outer, const RectF& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}
// Empty rectangles meet nothing.
inline bool tlIntersects(const RectF& a, const RectF& b) {
  if (tlIsEmpty(a) || tlIsEmpty(b)) return false;
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
RectF tlIntersected(const RectF& a, const RectF& b);
// An empty operand does not widen the other.
RectF tlUnited(const RectF& a, const RectF& b);
