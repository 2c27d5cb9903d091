/*
 * Paints the demo's items straight through the scene painter, and each paint does nothing when
 * there is no painter. The picture item keeps a GDI+ bitmap and builds it again whenever the
 * painter's device scale differs from the last one seen. The text, button and badge items turn on
 * ItemCachesPaint, so their painting is kept and reused. The button and badge clear
 * ItemHasNoContents so that their paint is used.
 */
#include "demo_items.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <vector>

namespace {

// makePicture can return null, so the unique_ptr deleter accepts null.
void disposeImage(Gdiplus::GpImage* image) {
  if (image) Gdiplus::DllExports::GdipDisposeImage(image);
}

// A 600 x 450 picture (the content area) at |scale| device pixels per
// unit: a diagonal colour gradient with a light grid every 40 units, opaque.
Gdiplus::GpImage* makePicture(double scale = 1.0) {
  // Sizes are rounded to whole pixels: at scale 1.5 the image is 900 by 675 with a cell of 60.
  const int w = static_cast<int>(600 * scale + 0.5), h = static_cast<int>(450 * scale + 0.5);
  const int cell = static_cast<int>(40 * scale + 0.5);
  std::vector<unsigned> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Every channel stays below 256 (r 40–159, g 90–189, b 160–219), so each fits in its byte of
      // the packed pixel.
      unsigned r = 40 + x * 120 / w, g = 90 + y * 100 / h, b = 160 + (x + y) * 60 / (w + h);
      if (x % cell == 0 || y % cell == 0) r = g = b = 235;
      pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  Gdiplus::GpBitmap* wrapped = nullptr;
  // A Scan0 bitmap uses the vector's memory, which is freed on return. Cloning to PARGB gives the
  // bitmap its own pixels, and with alpha 255 the values do not change.
  if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppARGB,
                                                     reinterpret_cast<BYTE*>(pixels.data()), &wrapped) !=
      Gdiplus::Ok)
    return nullptr;
  Gdiplus::GpBitmap* copy = nullptr;
  // If cloning fails, copy stays null and null is returned.
  Gdiplus::DllExports::GdipCloneBitmapAreaI(0, 0, w, h, PixelFormat32bppPARGB, wrapped, &copy);
  Gdiplus::DllExports::GdipDisposeImage(wrapped);
  return copy;
}

}  // namespace

// The first bitmap is made at scale 1. paint replaces it once the real device scale is known.
DemoPictureItem::DemoPictureItem(TlGraphicsItem* parent)
    : TlGraphicsItem(parent), image_(makePicture(), &disposeImage) {}

DemoPictureItem::~DemoPictureItem() = default;

void DemoPictureItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* p = scenePainter.painter();
  if (!p) return;
  // Going from scale 1.0 to 1.25, for example, builds a new 750 by 563 picture.
  if (p->deviceScale() != scale_) {
    scale_ = p->deviceScale();
    image_.reset(makePicture(scale_));
  }
  p->drawImage(image_.get(), boundingRect());
}

DemoTextItem::DemoTextItem(TlGraphicsItem* parent, const TlString& text, double pixelSize, TlColor colour)
    : TlGraphicsItem(parent), text_(text), colour_(colour) {
  font_.pixelSize = pixelSize;
  font_.bold = true;
  // Static text, as the programs' captions: drawn once, then composed.
  setFlag(ItemCachesPaint, true);
}

void DemoTextItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  if (TlPainter* p = scenePainter.painter())
    p->drawText(text_, boundingRect(), font_, colour_, TlAlignLeft | TlAlignVCenter | TlTextSingleLine);
}

DemoButton::DemoButton(TlGraphicsItem* parent, const TlString& caption) : TlWidgetItem(parent), caption_(caption) {
  setFlag(ItemHasNoContents, false);
  // Its face changes only with its visual state, which repaints through
  // update().
  setFlag(ItemCachesPaint, true);
}

void DemoButton::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* p = scenePainter.painter();
  if (!p) return;
  const bool pressed = visualState() & Pressed;
  const bool hovered = visualState() & Hovered;
  // A pressed state wins over hovered, so holding the button down shows the darkest face.
  const TlColor face = pressed ? TlColor(160, 40, 40) : hovered ? TlColor(230, 80, 70) : TlColor(200, 60, 55);
  p->fillRoundRect(boundingRect(), 6, face);
  TlFont font;
  font.pixelSize = 14;
  font.bold = true;
  p->drawText(caption_, boundingRect(), font, TlColor(255, 255, 255), TlAlignCenter | TlTextSingleLine);
}

DemoBadge::DemoBadge(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  setFlag(ItemHasNoContents, false);
  setWidgetKind(TransparentLayer);
  setFlag(ItemCachesPaint, true);
}

void DemoBadge::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  // An alpha of 90 out of 255 lets whatever lies under the badge show through.
  if (TlPainter* p = scenePainter.painter()) p->fillRoundRect(boundingRect(), 8, TlColor(255, 255, 255, 90));
}
