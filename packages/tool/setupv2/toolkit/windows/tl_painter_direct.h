// Direct pixel paths of the painter: when it draws on memory it can reach
// (the window's back buffer: premultiplied BGRA, rows top-down), solid
// rectangles and pictures at their own size under a whole-pixel translation
// are written straight into the pixels, inside the graphics' current clip,
// instead of through GDI+'s general (and, under Wine, per-pixel software)
// path. The result is the same source-over composition.
//
// Each function answers false, touching nothing, when its case does not
// apply; the painter then draws through GDI+.
// Thread: the UI thread, like the painter.
#pragma once

#include "toolkit/core/tl_geometry.h"
#include "toolkit/windows/tl_color.h"

namespace Gdiplus {
class GpGraphics;
class GpImage;
}

struct TlDirectSurface {
  unsigned char* bits = nullptr;  // null: none
  int width = 0;
  int height = 0;
};

// |device| in surface pixels (inclusive edges); |dx|, |dy| the graphics'
// whole-pixel translation (world to device).
bool tlDirectFillRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, int dx, int dy,
                      const Rect& device, TlColor colour);
// Makes |device| fully transparent (within the clip, like GDI+'s clear).
bool tlDirectClearRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, int dx, int dy,
                       const Rect& device);
// Copies the |width| x |height| pixels of |image| at (sx, sy) to (x, y) on
// the surface, source over.
bool tlDirectDrawImage(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, int dx, int dy,
                       Gdiplus::GpImage* image, int sx, int sy, int width, int height, int x, int y);
