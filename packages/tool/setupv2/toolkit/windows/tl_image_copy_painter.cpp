#include "toolkit/windows/tl_image_copy_painter.h"

#include <cmath>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

namespace gp = tlgdi::gp;

Gdiplus::REAL real(double v) { return static_cast<Gdiplus::REAL>(v); }

// Whether |pixels| picture pixels fill |logical| units at |scale| device
// pixels per unit exactly (a target worked out as pixels / scale).
bool sameOnDevice(double pixels, double logical, double scale) { return std::fabs(logical * scale - pixels) < 1e-6; }

}  // namespace

// Sampling: copies 1:1 on the device (source pixels onto as many device
// pixels, whatever the display scale) and stretched parts of a picture (a
// nine-grid's centre, which is plain) use nearest-neighbour sampling -
// exact, and under Wine about ten times faster than filtering. Only a whole
// picture stretched keeps the painter's smooth filter.
void tlDrawImageCopies(TlPainter& painter, Gdiplus::GpBitmap* bitmap, const std::vector<TlImageCopy>& copies) {
  Gdiplus::GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || bitmap == nullptr) return;
  Gdiplus::InterpolationMode smooth = Gdiplus::InterpolationModeDefault;
  gp::GdipGetInterpolationMode(graphics, &smooth);
  Gdiplus::InterpolationMode current = smooth;
  const double scale = painter.deviceScale();
  const double devicePixel = 1 / scale;
  for (const TlImageCopy& copy : copies) {
    TlImageCopy c = copy;
    if (c.source.width <= 0 || c.source.height <= 0 || c.target.width <= 0 || c.target.height <= 0) continue;
    const bool scaled =
        !sameOnDevice(c.source.width, c.target.width, scale) || !sameOnDevice(c.source.height, c.target.height, scale);
    if (!scaled && !c.padTop && !c.padLeft) {
      // Pixels onto as many device pixels: the painter places them on whole
      // pixels (rounded once) and copies them straight when it can.
      painter.drawImage(bitmap, c.target, &c.source);
      continue;
    }
    const bool wholePicture = c.source.x == 0 && c.source.y == 0;
    const Gdiplus::InterpolationMode mode =
        scaled && wholePicture ? smooth : Gdiplus::InterpolationModeNearestNeighbor;
    if (mode != current) {
      gp::GdipSetInterpolationMode(graphics, mode);
      current = mode;
    }
    // One more device row (column) on a padded side, with the source grown
    // by the same share; what lands there is covered again by the edge.
    if (c.padTop) {
      const double rowShare = c.source.height / c.target.height * devicePixel;
      c.target.y -= devicePixel;
      c.target.height += devicePixel;
      c.source.y -= rowShare;
      c.source.height += rowShare;
    }
    if (c.padLeft) {
      const double columnShare = c.source.width / c.target.width * devicePixel;
      c.target.x -= devicePixel;
      c.target.width += devicePixel;
      c.source.x -= columnShare;
      c.source.width += columnShare;
    }
    gp::GdipDrawImageRectRect(graphics, bitmap, real(c.target.x), real(c.target.y), real(c.target.width),
                              real(c.target.height), real(c.source.x), real(c.source.y), real(c.source.width),
                              real(c.source.height), Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  }
  if (current != smooth) gp::GdipSetInterpolationMode(graphics, smooth);
}
