#include "toolkit/items/tl_graphics_pixmap_item.h"

#include <cmath>

#include "toolkit/windows/tl_image_copy_painter.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/scene/tl_scene_painter.h"

TL_DEFINE_CLASS(TlGraphicsPixmapItem, TlGraphicsItem, tlTypeCode("GPPM"))
TL_REGISTER_CLASS(TlGraphicsPixmapItem)

namespace {
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

TlGraphicsPixmapItem::TlGraphicsPixmapItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {}

TlGraphicsPixmapItem::~TlGraphicsPixmapItem() = default;

void TlGraphicsPixmapItem::setImage(const TlImage& image) {
  image_ = image;
  const Size size = image_.isNull() ? Size{} : image_.size();
  resize(size.width, size.height);
  update();
}

void TlGraphicsPixmapItem::setOffset(const PointF& offset) {
  offset_ = offset;
  update();
}

void TlGraphicsPixmapItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (painter == nullptr || image_.isNull()) return;
  const TlImage picture = image_.forScale(painter->deviceScale());
  const Size size = image_.size();
  const Size pixels = picture.pixelSize();
  const double w = roundHalfUp(width()), h = roundHalfUp(height());
  // At its own size the picture keeps its own pixels: at a display scale
  // that rounds its size it may be a fraction of a unit larger or smaller
  // than the item, never resampled.
  const bool ownSize = w == size.width && h == size.height;
  const RectF target{roundHalfUp(offset_.x), roundHalfUp(offset_.y), ownSize ? pixels.width / picture.scale() : w,
                     ownSize ? pixels.height / picture.scale() : h};
  tlDrawImageCopies(*painter, picture.bitmap(),
                    {TlImageCopy{RectF{0, 0, double(pixels.width), double(pixels.height)}, target}});
}
