/*
 * Draws copies of one bitmap through GDI+, each from a source rectangle in bitmap pixels to a
 * target rectangle. If the painter has no graphics context or the bitmap is null, nothing is
 * drawn.
 */
#include "toolkit/items/tl_image_copy_painter.h"

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

void tlDrawImageCopies(TlPainter& painter, Gdiplus::GpBitmap* bitmap, const std::vector<TlImageCopy>& copies) {
  Gdiplus::GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || bitmap == nullptr) return;
  for (const TlImageCopy& c : copies) {
    // Copies are drawn in list order, so a later copy covers an earlier one where they overlap.
    tlgdi::gp::GdipDrawImageRectRect(
        graphics, bitmap, static_cast<Gdiplus::REAL>(c.target.x), static_cast<Gdiplus::REAL>(c.target.y),
        static_cast<Gdiplus::REAL>(c.target.width), static_cast<Gdiplus::REAL>(c.target.height),
        static_cast<Gdiplus::REAL>(c.source.x), static_cast<Gdiplus::REAL>(c.source.y),
        static_cast<Gdiplus::REAL>(c.source.width), static_cast<Gdiplus::REAL>(c.source.height),
        Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  }
}
