#include "toolkit/items/tl_image_copy_painter.h"

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

using namespace tlgdi;

Gdiplus::REAL real(double v) { return static_cast<Gdiplus::REAL>(v); }

// A stretched copy is a rectangle filled with a texture of the source part,
// scaled onto it. Drawn with DrawImageRectRect instead, GDI+ (as Wine has
// it) leaves the first destination row of a tall stretch empty, which
// shows as a see-through seam between a nine-grid's centre and its top
// edge. A fill covers exactly the target's pixels; mirroring at the
// texture's edges keeps its border rows and columns opaque.
void fillStretched(GpGraphics* graphics, Gdiplus::GpBitmap* bitmap, const TlImageCopy& c) {
  Gdiplus::GpTexture* texture = nullptr;
  if (gp::GdipCreateTextureIA(bitmap, nullptr, real(c.source.x), real(c.source.y), real(c.source.width),
                              real(c.source.height), &texture) != Gdiplus::Ok)
    return;
  Brush owner(texture);
  gp::GdipSetTextureWrapMode(texture, Gdiplus::WrapModeTileFlipXY);
  GpMatrix* raw = nullptr;
  if (gp::GdipCreateMatrix2(real(c.target.width / c.source.width), 0, 0, real(c.target.height / c.source.height),
                            real(c.target.x), real(c.target.y), &raw) != Gdiplus::Ok)
    return;
  Matrix matrix(raw);
  gp::GdipSetTextureTransform(texture, raw);
  gp::GdipFillRectangle(graphics, texture, real(c.target.x), real(c.target.y), real(c.target.width),
                        real(c.target.height));
}

}  // namespace

void tlDrawImageCopies(TlPainter& painter, Gdiplus::GpBitmap* bitmap, const std::vector<TlImageCopy>& copies) {
  GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || bitmap == nullptr) return;
  for (const TlImageCopy& c : copies) {
    if (c.source.width <= 0 || c.source.height <= 0 || c.target.width <= 0 || c.target.height <= 0) continue;
    if (c.source.width != c.target.width || c.source.height != c.target.height) {
      fillStretched(graphics, bitmap, c);
      continue;
    }
    gp::GdipDrawImageRectRect(graphics, bitmap, real(c.target.x), real(c.target.y), real(c.target.width),
                              real(c.target.height), real(c.source.x), real(c.source.y), real(c.source.width),
                              real(c.source.height), Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  }
}
