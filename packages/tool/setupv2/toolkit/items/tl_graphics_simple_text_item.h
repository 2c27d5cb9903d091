// TlGraphicsSimpleTextItem ('GSTM'): one text in one font.
//
// setText, setFont and setFontSize re-measure the text (one unbounded line,
// tl_text_render.h) and give the item the measured size; setColor only
// repaints. Multi-line text is laid out by the caller: measure it with
// tlMeasureTextInWidth and resize the item, and painting wraps it at the
// item's width.
//
// Ownership: the item keeps its GDI+ font while it lives (destroy items
// before GDI+ stops, as every window does).
// Thread rules: UI thread only.
#pragma once

#include <memory>

#include "toolkit/items/tl_text_font.h"
#include "toolkit/items/tl_text_render.h"
#include "toolkit/scene/tl_graphics_item.h"

class TlGraphicsSimpleTextItem : public TlGraphicsItem {
  TL_OBJECT(TlGraphicsSimpleTextItem)

 public:
  explicit TlGraphicsSimpleTextItem(TlGraphicsItem* parent = nullptr);

  void setText(const TlString& text);
  const TlString& text() const { return text_; }
  void setFont(const TlTextFont& font);
  void setFontSize(int pixels);
  void setColor(const TlColor& colour);
  const TlTextFont& font() const { return font_; }
  // The text wrapped at |layoutWidth| in the item's font: (layoutWidth,
  // height used rounded up). The item is not changed; resize it to the
  // result and it draws the text wrapped the same way.
  SizeF measureInWidth(double layoutWidth) const;

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  void remeasure();

  TlString text_;
  TlTextFont font_;
  TlTextFontCache fonts_;  // drawing only; measuring is rare
};
