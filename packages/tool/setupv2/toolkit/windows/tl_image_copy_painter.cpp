#include "toolkit/windows/tl_image_copy_painter.h"

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

namespace gp = tlgdi::gp;

Gdiplus::REAL real(double v) { return static_cast<Gdiplus::REAL>(v); }

}  // namespace

// Sampling: 1:1 copies and stretched parts of a picture (a nine-grid's
// centre, which is plain) use nearest-neighbour sampling - exact, and under
// Wine about ten times faster than filtering. Only a whole picture
// stretched keeps the painter's smooth filter.
void tlDrawImageCopies(TlPainter& painter, Gdiplus::GpBitmap* bitmap, const std::vector<TlImageCopy>& copies) {
  Gdiplus::GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || bitmap == nullptr) return;
  Gdiplus::InterpolationMode smooth = Gdiplus::InterpolationModeDefault;
  gp::GdipGetInterpolationMode(graphics, &smooth);
  Gdiplus::InterpolationMode current = smooth;
  for (const TlImageCopy& copy : copies) {
    TlImageCopy c = copy;
    if (c.source.width <= 0 || c.source.height <= 0 || c.target.width <= 0 || c.target.height <= 0) continue;
    const bool scaled = c.source.width != c.target.width || c.source.height != c.target.height;
    const bool wholePicture = c.source.x == 0 && c.source.y == 0;
    const Gdiplus::InterpolationMode mode =
        scaled && wholePicture ? smooth : Gdiplus::InterpolationModeNearestNeighbor;
    if (mode != current) {
      gp::GdipSetInterpolationMode(graphics, mode);
      current = mode;
    }
    // One more target row (column) on a padded side, with the source grown
    // by the same share; what lands there is covered again by the edge.
    if (c.padTop) {
      const double rowShare = c.source.height / c.target.height;
      c.target.y -= 1;
      c.target.height += 1;
      c.source.y -= rowShare;
      c.source.height += rowShare;
    }
    if (c.padLeft) {
      const double columnShare = c.source.width / c.target.width;
      c.target.x -= 1;
      c.target.width += 1;
      c.source.x -= columnShare;
      c.source.width += columnShare;
    }
    gp::GdipDrawImageRectRect(graphics, bitmap, real(c.target.x), real(c.target.y), real(c.target.width),
                              real(c.target.height), real(c.source.x), real(c.source.y), real(c.source.width),
                              real(c.source.height), Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  }
  if (current != smooth) gp::GdipSetInterpolationMode(graphics, smooth);
}
