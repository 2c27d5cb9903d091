// Draws picture copies (tl_nine_grid.h) on a painter's GDI+ graphics with
// DrawImageRectRect, unit pixel, no image attributes.
//
// Thread rules: UI thread only.
#pragma once

#include <vector>

#include "toolkit/windows/tl_nine_grid.h"

class TlPainter;
namespace Gdiplus {
class GpBitmap;
}

void tlDrawImageCopies(TlPainter& painter, Gdiplus::GpBitmap* bitmap, const std::vector<TlImageCopy>& copies);
