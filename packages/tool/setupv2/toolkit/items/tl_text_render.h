// Measuring and drawing one text with a TlTextFont through GDI+.
//
// Fonts are made from the family name with unit pixel. When the family is
// not installed, the Chinese faces "微软雅黑" and "宋体" are tried, then the
// generic sans-serif family, so that text never disappears.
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

class TlPainter;

// The bounding box of |text| laid out on one unbounded line (lines break
// only at line feeds). (0, 0) when nothing can be measured.
SizeF tlMeasureText(const TlString& text, const TlTextFont& font);
// |text| wrapped at |width| (NoClip as well): the width is |width|, the
// height the measured height rounded up to a whole pixel.
SizeF tlMeasureTextInWidth(const TlString& text, const TlTextFont& font, double width);
// Draws |text| into |rect| in the font's colour; an opaque colour is drawn
// with alpha 254.
void tlDrawText(TlPainter& painter, const TlString& text, const TlTextFont& font, const RectF& rect);
// The ARGB word the text is drawn with.
unsigned tlTextArgb(const TlColor& colour);
