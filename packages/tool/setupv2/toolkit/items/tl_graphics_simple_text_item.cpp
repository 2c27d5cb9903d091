#include "toolkit/items/tl_graphics_simple_text_item.h"

#include "toolkit/items/tl_text_render.h"
#include "toolkit/scene/tl_scene_painter.h"

TL_DEFINE_CLASS(TlGraphicsSimpleTextItem, TlGraphicsItem, tlTypeCode("GSTM"))
TL_REGISTER_CLASS(TlGraphicsSimpleTextItem)

TlGraphicsSimpleTextItem::TlGraphicsSimpleTextItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {
  // Glyphs are laid out and rasterised on every draw; a caption stays the
  // same through its button's hover fade and every repaint near it. A
  // centred caption rarely starts on a whole pixel.
  setFlag(ItemCachesPaint, true);
  setFlag(ItemCachesPaintAtAnyOffset, true);
}

void TlGraphicsSimpleTextItem::setText(const TlString& text) {
  text_ = text;
  remeasure();
}

void TlGraphicsSimpleTextItem::setFont(const TlTextFont& font) {
  font_ = font;
  remeasure();
}

void TlGraphicsSimpleTextItem::setFontSize(int pixels) {
  font_.size = pixels;
  remeasure();
}

void TlGraphicsSimpleTextItem::setColor(const TlColor& colour) {
  font_.color = colour;
  update();
}

SizeF TlGraphicsSimpleTextItem::measureInWidth(double layoutWidth) const {
  return tlMeasureTextInWidth(text_, font_, layoutWidth);
}

void TlGraphicsSimpleTextItem::remeasure() {
  const SizeF size = tlMeasureText(text_, font_);
  resize(size.width, size.height);
  update();
}

void TlGraphicsSimpleTextItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  if (TlPainter* painter = scenePainter.painter()) tlDrawText(*painter, text_, font_, rect(), &fonts_);
}
