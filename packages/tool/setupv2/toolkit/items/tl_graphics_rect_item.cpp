/*
 * Fills the item's rectangle with one colour. setColor repaints only when the colour really
 * changes, and paint draws nothing when the scene painter has no painter.
 */
#include "toolkit/items/tl_graphics_rect_item.h"

#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/windows/tl_painter.h"

TL_DEFINE_CLASS(TlGraphicsRectItem, TlGraphicsItem, tlTypeCode("GRTM"))
TL_REGISTER_CLASS(TlGraphicsRectItem)

TlGraphicsRectItem::TlGraphicsRectItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {}

void TlGraphicsRectItem::setColor(const TlColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TlGraphicsRectItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  if (TlPainter* painter = scenePainter.painter()) painter->fillRect(rect(), colour_);
}
