// TlTransform: the 3x3 affine matrix of items and views.
//
// Points are row vectors: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
// `a * b` applies a first, then b, so an item's scene transform is
// `transform * parent.sceneTransform`.
//
// Thread rules: a plain value.
#pragma once

#include "toolkit/core/tl_geometry.h"

class TlTransform {
 public:
  TlTransform() = default;
  TlTransform(double m11, double m12, double m21, double m22, double dx, double dy)
      : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy) {}

  static TlTransform fromTranslate(double dx, double dy) { return TlTransform(1, 0, 0, 1, dx, dy); }
  static TlTransform fromScale(double sx, double sy) { return TlTransform(sx, 0, 0, sy, 0, 0); }

  double m11() const { return m11_; }
  double m12() const { return m12_; }
  double m21() const { return m21_; }
  double m22() const { return m22_; }
  double dx() const { return dx_; }
  double dy() const { return dy_; }

  bool isIdentity() const;
  // Only a translation (the usual case for items): mapping is two adds.
  bool isTranslating() const { return m11_ == 1 && m12_ == 0 && m21_ == 0 && m22_ == 1; }
  void setTranslation(double dx, double dy) { dx_ = dx; dy_ = dy; }

  PointF map(const PointF& p) const;
  // The bounding rectangle of the mapped corners.
  RectF mapRect(const RectF& r) const;
  // |ok| (optional) reports whether the matrix was invertible; a singular
  // matrix gives the identity.
  TlTransform inverted(bool* ok = nullptr) const;

  TlTransform operator*(const TlTransform& then) const;
  bool operator==(const TlTransform& o) const;
  bool operator!=(const TlTransform& o) const { return !(*this == o); }

 private:
  double m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, dx_ = 0, dy_ = 0;
};
