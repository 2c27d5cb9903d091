/*
 * Draws one picture as a nine-grid stretched over the item's rectangle. setImage stores the
 * picture and sizes the item to it; setMargins and setFillCenter only change how paint cuts the
 * picture up, and each setter asks for a repaint. paint takes the picture's variant for the device
 * scale, has tlNineGridPlan turn its pixel size, the item rectangle, the margins and the fill flag
 * into source-to-target copies, and draws them with tlDrawImageCopies.
 */
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"

#include "toolkit/windows/tl_image_copy_painter.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_scene_painter.h"

TL_DEFINE_CLASS(TlGraphicsMarginsPixmapItem, TlGraphicsItem, tlTypeCode("GMPP"))
TL_REGISTER_CLASS(TlGraphicsMarginsPixmapItem)

TlGraphicsMarginsPixmapItem::TlGraphicsMarginsPixmapItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {
  // Stretched nine-grid parts are slow to draw, and a state layer's fade
  // changes only its opacity, which the cached pixels take as they are.
  setFlag(ItemCachesPaint, true);
}

TlGraphicsMarginsPixmapItem::~TlGraphicsMarginsPixmapItem() = default;

void TlGraphicsMarginsPixmapItem::setImage(const TlImage& image) {
  image_ = image;
  // A null picture leaves the item with an empty size, so it takes no space.
  const Size size = image_.isNull() ? Size{} : image_.size();
  resize(size.width, size.height);
  update();
}

void TlGraphicsMarginsPixmapItem::setImageUrl(const TlString& resourceName) {
  setImage(imageFromUrl(TlUrl(resourceName)));
}

void TlGraphicsMarginsPixmapItem::setMargins(int left, int top, int right, int bottom) {
  // Margins are stored without a change check and do not resize the item.
  margins_ = TlNineGridMargins{left, top, right, bottom};
  update();
}

void TlGraphicsMarginsPixmapItem::setFillCenter(bool on) {
  // An unchanged flag returns early, so no repaint is scheduled.
  if (on == fillCenter_) return;
  fillCenter_ = on;
  update();
}

void TlGraphicsMarginsPixmapItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  TlPainter* painter = scenePainter.painter();
  if (painter == nullptr || image_.isNull()) return;
  // Margins are logical units, and picture.scale() lets the plan turn them into source pixels:
  // margins of 3 on a 2x picture cut corners of 6 x 6 pixels.
  const TlImage picture = image_.forScale(painter->deviceScale());
  const Size pixels = picture.pixelSize();
  tlDrawImageCopies(*painter, picture.bitmap(),
                    tlNineGridPlan(pixels.width, pixels.height, rect(), margins_, fillCenter_, picture.scale()));
}
