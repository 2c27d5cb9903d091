/*
 * Implements the affine matrix operations on row vectors: mapping points and rectangles,
 * inverting, composing and comparing. mapRect and inverted first check for a pure translation,
 * where the result is just a shifted rectangle or the negated offset. Only otherwise do they use
 * the full 2x2 part.
 */
#include "toolkit/scene/tl_transform.h"

#include <algorithm>
#include <cmath>

bool TlTransform::isIdentity() const { return isTranslating() && dx_ == 0 && dy_ == 0; }

PointF TlTransform::map(const PointF& p) const {
  return PointF{m11_ * p.x + m21_ * p.y + dx_, m12_ * p.x + m22_ * p.y + dy_};
}

RectF TlTransform::mapRect(const RectF& r) const {
  // A translation keeps the size, so only the origin moves.
  if (isTranslating()) return RectF{r.x + dx_, r.y + dy_, r.width, r.height};
  // For a scale, rotation or skew, the result is the bounding box of the four mapped corners. For
  // example, fromScale(2, -1) maps {0, 0, 1, 1} to corners at y 0 and -1, giving {0, -1, 2, 1}.
  PointF corners[4] = {map({r.x, r.y}), map({r.x + r.width, r.y}), map({r.x, r.y + r.height}),
                       map({r.x + r.width, r.y + r.height})};
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const PointF& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return RectF{left, top, right - left, bottom - top};
}

TlTransform TlTransform::inverted(bool* ok) const {
  if (isTranslating()) {
    if (ok) *ok = true;
    return fromTranslate(-dx_, -dy_);
  }
  double det = m11_ * m22_ - m12_ * m21_;
  // A determinant that is tiny or not finite counts as singular: ok becomes false and the identity
  // is returned.
  if (std::fabs(det) < 1e-300 || !std::isfinite(det)) {
    if (ok) *ok = false;
    return TlTransform();
  }
  if (ok) *ok = true;
  double i11 = m22_ / det, i12 = -m12_ / det, i21 = -m21_ / det, i22 = m11_ / det;
  // The inverse offset is minus the old offset run through the inverse 2x2 part, so mapping with
  // the result undoes map.
  return TlTransform(i11, i12, i21, i22, -(dx_ * i11 + dy_ * i21), -(dx_ * i12 + dy_ * i22));
}

TlTransform TlTransform::operator*(const TlTransform& b) const {
  // Row-vector order: this matrix applies first, then b. This matrix's offset is carried through
  // b's 2x2 part and b's offset is added.
  return TlTransform(m11_ * b.m11_ + m12_ * b.m21_, m11_ * b.m12_ + m12_ * b.m22_,
                     m21_ * b.m11_ + m22_ * b.m21_, m21_ * b.m12_ + m22_ * b.m22_,
                     dx_ * b.m11_ + dy_ * b.m21_ + b.dx_, dx_ * b.m12_ + dy_ * b.m22_ + b.dy_);
}

bool TlTransform::operator==(const TlTransform& o) const {
  return m11_ == o.m11_ && m12_ == o.m12_ && m21_ == o.m21_ && m22_ == o.m22_ && dx_ == o.dx_ &&
         dy_ == o.dy_;
}
