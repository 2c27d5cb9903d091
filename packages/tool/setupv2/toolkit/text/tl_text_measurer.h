// TlTextMeasurer: how the layout engine learns the size of text.
//
// The Windows build implements it with GDI+ string measuring in the
// painting item's fonts; tests use TlFixedWidthMeasurer. The engine only
// measures whole lines and asks for the caret offset at every unit.
//
// Contract for implementers:
//   - caretOffsets fills offsets[0 … count] (count + 1 values) with the
//     distance from the start of |units| to the caret before unit i;
//     offsets[0] is 0 and offsets[count] the width of the whole run. The
//     offsets inside a surrogate pair are not read.
//   - lineHeight is the distance from one line's top to the next.
//   - The calls must not change the document being laid out.
// The engine does not trust the figures: a NaN, an infinity, a negative
// step or an offset that goes backwards is read as no advance, no offset
// goes beyond TlTextLayoutEngine::kMaxLineWidth, and a line height that is
// not a positive finite number is read as 1.
//
// Thread rules: the UI thread.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"
#include "toolkit/text/tl_char_format.h"

class TlTextMeasurer {
 public:
  virtual ~TlTextMeasurer() = default;

  virtual void caretOffsets(const TlCharFormat& format, const WChar* units, std::int32_t count,
                            double* offsets) const = 0;
  virtual double lineHeight(const TlCharFormat& format) const = 0;
};
