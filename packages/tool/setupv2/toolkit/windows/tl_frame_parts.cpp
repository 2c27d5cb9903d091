#include "toolkit/windows/tl_frame_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/windows/tl_gdiplus.h"

namespace gp = tlgdi::gp;

void tlDisposeImage(Gdiplus::GpImage* image) {
  if (image) gp::GdipDisposeImage(image);
}

Gdiplus::GpImage* tlMakeShadowImage(int size, int band, int alpha) {
  if (size <= 0 || band <= 0) return nullptr;
  // Premultiplied black: only the alpha byte carries anything.
  std::vector<unsigned> pixels(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the outer edge, for the band's corners the distance
      // to the inner corner point so that corners come out round.
      const double dx = std::max(0, band - 1 - std::min(x, size - 1 - x));
      const double dy = std::max(0, band - 1 - std::min(y, size - 1 - y));
      const double outside = std::sqrt(dx * dx + dy * dy);  // 0 inside the band's inner edge
      const int edge = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
      if (edge >= band) continue;  // inside: transparent
      double t = 1.0 - outside / band;
      if (t <= 0) continue;
      const unsigned a = static_cast<unsigned>(std::lround(alpha * t * t));
      pixels[static_cast<std::size_t>(y) * size + x] = a << 24;
    }
  }
  Gdiplus::GpBitmap* wrapped = nullptr;
  if (gp::GdipCreateBitmapFromScan0(size, size, size * 4, PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(pixels.data()), &wrapped) != Gdiplus::Ok)
    return nullptr;
  tlgdi::Image wrapper(wrapped);
  // A copy that owns its pixels (the vector goes away).
  Gdiplus::GpBitmap* copy = nullptr;
  if (gp::GdipCloneBitmapAreaI(0, 0, size, size, PixelFormat32bppPARGB, wrapped, &copy) != Gdiplus::Ok)
    return nullptr;
  return copy;
}

TlFrameShadowItem::TlFrameShadowItem(TlGraphicsItem* parent)
    : TlGraphicsItem(parent), generated_(nullptr, &tlDisposeImage) {
  margins_ = TlMargins{kMargin, kMargin, kMargin, kMargin};
}

TlFrameShadowItem::~TlFrameShadowItem() = default;

void TlFrameShadowItem::setImage(Gdiplus::GpImage* image) {
  image_ = image;
  update();
}

void TlFrameShadowItem::setMargins(const TlMargins& margins) {
  margins_ = margins;
  update();
}

void TlFrameShadowItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (!painter) return;
  Gdiplus::GpImage* image = image_;
  if (!image) {
    // The band is as wide as the frame's default content margin.
    if (!generated_) generated_.reset(tlMakeShadowImage(2 * kMargin + 1, 5, 96));
    image = generated_.get();
  }
  // The shadow's middle lies under the content: nothing to draw there.
  painter->drawImageMargins(image, boundingRect(), margins_, false);
}

TlFrameBackgroundItem::TlFrameBackgroundItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {}

void TlFrameBackgroundItem::setColor(TlColor colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TlFrameBackgroundItem::setCornerRadius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
}

void TlFrameBackgroundItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (!painter) return;
  // Inside a parent that clips its children to the same rounded shape (the
  // frame's content container) a plain fill gives the same picture, faster.
  TlGraphicsItem* parent = parentItem();
  if (radius_ > 0 && !(parent && parent->hasFlag(ItemClipsChildrenToShape))) {
    painter->fillRoundRect(boundingRect(), radius_, colour_);
  } else {
    painter->fillRect(boundingRect(), colour_);
  }
}
