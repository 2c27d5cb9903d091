// TlRegion: an item's clip and hit shape, in the item's own coordinates.
//
// A union of rectangles, each optionally with rounded corners given as the
// corner ellipse's width and height (the shapes a GDI region is built from).
// The painter (window layer) turns it into a device region for clipping;
// the scene uses contains() for hit testing, so both agree on one
// description.
//
// Thread rules: a plain value.
#pragma once

#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlRegion {
 public:
  struct Part {
    RectF rect;
    double ellipseWidth = 0;  // 0: square corners
    double ellipseHeight = 0;
  };

  TlRegion() = default;
  explicit TlRegion(const RectF& rect) { addRect(rect); }

  // Empty rectangles add nothing.
  void addRect(const RectF& rect);
  void addRoundedRect(const RectF& rect, double ellipseWidth, double ellipseHeight);

  bool isEmpty() const { return parts_.empty(); }
  const std::vector<Part>& parts() const { return parts_; }
  RectF boundingRect() const;
  // Half-open like RectF; a point in a rounded corner counts only inside
  // the corner's ellipse.
  bool contains(const PointF& point) const;
  bool operator==(const TlRegion& o) const;

 private:
  std::vector<Part> parts_;
};
