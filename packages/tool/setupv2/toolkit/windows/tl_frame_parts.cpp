#include "toolkit/windows/tl_frame_parts.h"

#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/windows/tl_image_copy_painter.h"
#include "toolkit/windows/tl_painter.h"

TlFrameShadowItem::TlFrameShadowItem(TlGraphicsItem* parent)
    : TlGraphicsItem(parent), margins_{kMargin, kMargin, kMargin, kMargin} {
  // A nine-grid around the whole window: the costliest picture to draw,
  // and the same until the window is resized.
  setFlag(ItemCachesPaint, true);
}

TlFrameShadowItem::~TlFrameShadowItem() = default;

void TlFrameShadowItem::setImage(const TlImage& image) {
  ownPicture_ = !image.isNull();
  image_ = ownPicture_ ? image : TlImage();
  update();
}

void TlFrameShadowItem::setMargins(int left, int top, int right, int bottom) {
  margins_ = TlNineGridMargins{left, top, right, bottom};
  update();
}

void TlFrameShadowItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (!painter) return;
  // Fetched here rather than at construction: decoding needs GDI+, which
  // runs by the time anything paints. A picture that does not decode is
  // cached as null, so asking again costs one look-up.
  if (!ownPicture_ && image_.isNull()) image_ = imageFromUrl(TlUrl(TlString(L"tlgui:shadow.png")));
  if (image_.isNull()) return;
  const TlImage picture = image_.forScale(painter->deviceScale());
  const Size pixels = picture.pixelSize();
  tlDrawImageCopies(*painter, picture.bitmap(),
                    tlNineGridPlan(pixels.width, pixels.height, boundingRect(), margins_, false, picture.scale()));
}
