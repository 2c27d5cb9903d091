// Measuring and drawing one text with a TlTextFont through GDI+.
//
// Fonts are made from the family name with unit pixel. When the family is
// not installed, the Chinese faces "微软雅黑" and "宋体" are tried, then the
// generic sans-serif family, so that text never disappears.
//
// Text is measured for the display scale windows are made at (the
// system's, see tlTextLayoutScale): with the font at its device size, the
// figures divided back to logical units. On a scaled screen the lines
// measured are then the lines drawn (tlDrawText lays out at the device size
// too); hinting makes glyph advances at 18 or 24 pixels other than 1.5 or
// 2 times those at 12.
//
// Measuring uses a GDI+ graphics on a memory device context with the
// painter's quality settings (tlPaintQuality) and the generic default
// string format plus MeasureTrailingSpaces.
//
// Thread rules: UI thread only; GDI+ must be running.
#pragma once

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/items/tl_text_font.h"

#include <memory>

class TlPainter;
namespace Gdiplus {
class GpFont;
class GpStringFormat;
}

// The GDI+ font and drawing format for one TlTextFont, made on first use
// and again only when the font's shape (family, style, size) changes:
// making a font looks the family up among the installed ones, which is
// far dearer than drawing a line of text. Owned by whoever draws (a text
// item); it must be destroyed while GDI+ still runs.
class TlTextFontCache {
 public:
  TlTextFontCache();
  ~TlTextFontCache();
  TlTextFontCache(const TlTextFontCache&) = delete;
  TlTextFontCache& operator=(const TlTextFontCache&) = delete;

  // Null when no font can be made.
  Gdiplus::GpFont* font(const TlTextFont& textFont);
  Gdiplus::GpStringFormat* drawFormat();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The bounding box of |text| laid out on one unbounded line (lines break
// only at line feeds). (0, 0) when nothing can be measured.
SizeF tlMeasureText(const TlString& text, const TlTextFont& font);
// |text| wrapped at |width| (NoClip as well): the width is |width|, the
// height the measured height rounded up to a whole pixel.
SizeF tlMeasureTextInWidth(const TlString& text, const TlTextFont& font, double width);
// Draws |text| into |rect| in the font's colour; an opaque colour is drawn
// with alpha 254.
// With a cache the font is reused; without one it is made for this call.
void tlDrawText(TlPainter& painter, const TlString& text, const TlTextFont& font, const RectF& rect,
                TlTextFontCache* cache = nullptr);
// Device pixels per logical unit that text is measured for.
double tlTextLayoutScale();
// The ARGB word the text is drawn with.
unsigned tlTextArgb(const TlColor& colour);
