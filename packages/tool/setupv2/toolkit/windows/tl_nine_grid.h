// The copies that draw a picture as a nine-grid: corners 1:1, edges tiled
// (never stretched, so borders stay sharp at any size), the centre
// stretched with a one-pixel trim on the sides that have a margin.
//
// tlNineGridPlan only computes the copies; tlDrawImageCopies
// (tl_image_copy_painter.h) hands each one to GDI+ for the margins pixmap
// item and the frame window's shadow. Keeping the arithmetic here, free of
// Win32, lets it be checked exactly under the sanitizers.
//
// Display scales: margins and items are logical; a picture drawn at a
// display scale s holds s device pixels per logical unit (its variant for
// that scale, tl_image.h). The plan is then the 1x plan worked out in the
// picture's own pixels - the item mapped to them, margins x s rounded
// halves up - with every target divided by s again: under the painter's
// scale every corner and tile lands 1:1 on device pixels.
//
// Thread rules: plain functions.
#pragma once

#include <vector>

#include "toolkit/core/tl_geometry.h"

// A source rectangle (x, y, width, height in picture pixels) copied to a
// destination rectangle of the same or (centre, whole picture) another
// size.
struct TlImageCopy {
  RectF source;
  RectF target;
  // Set on a stretched centre that has an edge above (left of) it: the
  // painter may draw it one target row (column) larger on that side,
  // because the edge drawn afterwards covers that row again. GDI+ as Wine
  // has it leaves the first row or column of some stretches empty; the
  // extra one takes that loss instead of the centre.
  bool padTop = false;
  bool padLeft = false;
  bool operator==(const TlImageCopy& o) const { return source == o.source && target == o.target; }
};

struct TlNineGridMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The item's rectangle as inclusive integer edges: left and top rounded
// (halves up), right and bottom the rounded far edges minus one.
Rect tlInclusiveRect(const RectF& r);

// The copies for a |imageWidth| x |imageHeight| picture (its pixels, at
// |scale| pixels per logical unit) drawn into |item| (the item's rectangle,
// logical), the stretched centre first (corners and edges are drawn over
// its padding). Sources are in picture pixels, targets logical. Empty for
// an empty picture, a non-positive item size or scale. Margins all 0 give
// one copy of the whole picture into |item|; an item that maps to exactly
// the picture's pixels gives one copy of the whole picture at its own size
// from the item's corner.
std::vector<TlImageCopy> tlNineGridPlan(int imageWidth, int imageHeight, const RectF& item,
                                        const TlNineGridMargins& margins, bool fillCenter, double scale = 1);
