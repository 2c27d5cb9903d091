/*
 * Resamples a GDI+ bitmap into a new premultiplied ARGB bitmap of a given size by drawing it
 * through a graphics context on that bitmap. Three small holders release the graphics, the image
 * attributes and the new bitmap on every early return; only a successful draw hands the bitmap to
 * the caller through release().
 */
#include "toolkit/resources/tl_image_resample.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

using namespace Gdiplus::DllExports;

namespace {

struct GraphicsRef {
  Gdiplus::GpGraphics* graphics = nullptr;
  ~GraphicsRef() {
    if (graphics != nullptr) GdipDeleteGraphics(graphics);
  }
};

struct AttributesRef {
  Gdiplus::GpImageAttributes* attributes = nullptr;
  ~AttributesRef() {
    if (attributes != nullptr) GdipDisposeImageAttributes(attributes);
  }
};

struct BitmapRef {
  Gdiplus::GpBitmap* bitmap = nullptr;
  ~BitmapRef() {
    if (bitmap != nullptr) GdipDisposeImage(bitmap);
  }
  // Gives up ownership so the destructor no longer disposes the bitmap.
  Gdiplus::GpBitmap* release() {
    Gdiplus::GpBitmap* b = bitmap;
    bitmap = nullptr;
    return b;
  }
};

}  // namespace

Gdiplus::GpBitmap* tlResampleBitmap(Gdiplus::GpBitmap* source, int width, int height) {
  if (source == nullptr || width <= 0 || height <= 0) return nullptr;
  UINT sourceWidth = 0, sourceHeight = 0;
  if (GdipGetImageWidth(source, &sourceWidth) != Gdiplus::Ok || GdipGetImageHeight(source, &sourceHeight) != Gdiplus::Ok ||
      sourceWidth == 0 || sourceHeight == 0)
    return nullptr;
  BitmapRef made;
  if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &made.bitmap) != Gdiplus::Ok) {
    return nullptr;
  }
  GraphicsRef g;
  if (GdipGetImageGraphicsContext(made.bitmap, &g.graphics) != Gdiplus::Ok) return nullptr;
  // Source-copy writes the sampled pixels as they are instead of blending them over the blank new
  // bitmap.
  GdipSetCompositingMode(g.graphics, Gdiplus::CompositingModeSourceCopy);
  GdipSetInterpolationMode(g.graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  // Pixel centres at half coordinates: the copy covers the picture exactly,
  // without the half-pixel shift of the default mode.
  GdipSetPixelOffsetMode(g.graphics, Gdiplus::PixelOffsetModeHighQuality);
  AttributesRef attributes;
  // Without attributes the draw still runs, with null attributes and GDI+'s default edge handling.
  if (GdipCreateImageAttributes(&attributes.attributes) == Gdiplus::Ok) {
    GdipSetImageAttributesWrapMode(attributes.attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  }
  const Gdiplus::GpStatus drawn = GdipDrawImageRectRect(
      g.graphics, source, 0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height), 0, 0,
      static_cast<Gdiplus::REAL>(sourceWidth), static_cast<Gdiplus::REAL>(sourceHeight), Gdiplus::UnitPixel,
      attributes.attributes, nullptr, nullptr);
  // On failure the holder disposes the new bitmap.
  if (drawn != Gdiplus::Ok) return nullptr;
  return made.release();
}
