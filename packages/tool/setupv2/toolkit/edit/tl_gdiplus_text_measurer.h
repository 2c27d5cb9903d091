// TlGdiplusTextMeasurer: the layout engine's measurer in real fonts.
//
// A block's TlCharFormat becomes a TlTextFont (family, pixel size, bold,
// italic, underline) and the units are measured with GDI+ on one unbounded
// line in the typographic string format (no padding around the glyphs,
// trailing spaces counted). tlDrawEditLine draws with the same font and
// format, so the caret offsets measured here fall between the glyphs drawn.
//
// Each caret offset is the width of the prefix before it: a line of n units
// costs n measurements, which is cheap for a one-line field and exact for
// kerning and ligatures, where summing single characters is not.
//
// Ownership: keeps its GDI+ font (made again only when the shape changes);
// destroy it while GDI+ still runs. Thread rules: UI thread only.
#pragma once

#include <memory>

#include "toolkit/items/tl_text_font.h"
#include "toolkit/text/tl_text_measurer.h"

class TlPainter;
struct RectF;

TlTextFont tlTextFontFromFormat(const TlCharFormat& format);

class TlGdiplusTextMeasurer : public TlTextMeasurer {
 public:
  TlGdiplusTextMeasurer();
  ~TlGdiplusTextMeasurer() override;
  TlGdiplusTextMeasurer(const TlGdiplusTextMeasurer&) = delete;
  TlGdiplusTextMeasurer& operator=(const TlGdiplusTextMeasurer&) = delete;

  void caretOffsets(const TlCharFormat& format, const WChar* units, std::int32_t count,
                    double* offsets) const override;
  double lineHeight(const TlCharFormat& format) const override;

  // Draws |count| units with the line's top-left at (x, y) in the format's
  // colour, as they were measured.
  void drawLine(TlPainter& painter, const TlCharFormat& format, const WChar* units, std::int32_t count,
                double x, double y) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
