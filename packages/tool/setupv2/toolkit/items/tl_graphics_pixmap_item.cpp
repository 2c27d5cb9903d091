#include "toolkit/items/tl_graphics_pixmap_item.h"

#include <cmath>

#include "toolkit/windows/tl_image_copy_painter.h"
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
  const Size size = image_.size();
  const RectF target{roundHalfUp(offset_.x), roundHalfUp(offset_.y), roundHalfUp(width()), roundHalfUp(height())};
  tlDrawImageCopies(*painter, image_.bitmap(),
                    {TlImageCopy{RectF{0, 0, double(size.width), double(size.height)}, target}});
}
