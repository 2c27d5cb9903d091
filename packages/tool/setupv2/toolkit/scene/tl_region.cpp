/*
 * Builds a region as a list of rectangle parts and answers bounds and hit tests over them.
 * addRoundedRect clamps and normalises each part's corner ellipse before storing it. contains()
 * accepts a point when any part holds it, and boundingRect() folds every part through tlUnited.
 */
#include "toolkit/scene/tl_region.h"

#include <algorithm>

#include "toolkit/scene/tl_rect_ops.h"

void TlRegion::addRect(const RectF& rect) { addRoundedRect(rect, 0, 0); }

void TlRegion::addRoundedRect(const RectF& rect, double ellipseWidth, double ellipseHeight) {
  if (tlIsEmpty(rect)) return;
  Part part;
  part.rect = rect;
  // A corner ellipse cannot be larger than the rectangle itself.
  part.ellipseWidth = std::clamp(ellipseWidth, 0.0, rect.width);
  part.ellipseHeight = std::clamp(ellipseHeight, 0.0, rect.height);
  // If either ellipse side is zero, both sides are zeroed, so the part is stored with square
  // corners and partContains takes its early exit.
  if (part.ellipseWidth <= 0 || part.ellipseHeight <= 0) part.ellipseWidth = part.ellipseHeight = 0;
  parts_.push_back(part);
}

RectF TlRegion::boundingRect() const {
  RectF result;
  // Starts from an empty rectangle, which tlUnited never lets widen the result; a region with no
  // parts therefore reports an empty rectangle.
  for (const Part& p : parts_) result = tlUnited(result, p.rect);
  return result;
}

namespace {

bool partContains(const TlRegion::Part& part, const PointF& p) {
  if (!tlContains(part.rect, p)) return false;
  // The half-open rectangle test has already passed, so square corners need nothing more.
  if (part.ellipseWidth <= 0) return true;
  double rx = part.ellipseWidth / 2, ry = part.ellipseHeight / 2;
  const RectF& r = part.rect;
  // The centre of the corner ellipse nearest to the point, if the point is
  // in a corner square at all.
  double cx, cy;
  // The corner band is found one axis at a time; a point that lies between the bands on either
  // axis is on a straight stretch of the edge and is inside.
  if (p.x < r.x + rx) cx = r.x + rx;
  else if (p.x >= r.x + r.width - rx) cx = r.x + r.width - rx;
  else return true;
  if (p.y < r.y + ry) cy = r.y + ry;
  else if (p.y >= r.y + r.height - ry) cy = r.y + r.height - ry;
  else return true;
  // Example: a 100 by 40 part at the origin with a 20 by 10 ellipse has radii 10 and 5. The point
  // (2, 1) falls in the top-left band with centre (10, 5) and normalises to (-0.8, -0.8). The sum
  // 0.64 + 0.64 = 1.28 exceeds 1, so the point is outside.
  double nx = (p.x - cx) / rx, ny = (p.y - cy) / ry;
  return nx * nx + ny * ny <= 1.0;
}

}  // namespace

bool TlRegion::contains(const PointF& point) const {
  return std::any_of(parts_.begin(), parts_.end(),
                     [&](const Part& part) { return partContains(part, point); });
}

bool TlRegion::operator==(const TlRegion& o) const {
  // Parts are compared pairwise in order, so the same shape built in a different order compares
  // unequal.
  if (parts_.size() != o.parts_.size()) return false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part &a = parts_[i], &b = o.parts_[i];
    // Ellipse sizes are compared exactly, not within kTlGeometryTolerance.
    if (!(a.rect == b.rect) || a.ellipseWidth != b.ellipseWidth || a.ellipseHeight != b.ellipseHeight)
      return false;
  }
  return true;
}
