// TlFixedWidthMeasurer: a measurer without fonts for tests and tools.
//
// A character below U+0100 advances |narrow| pixels, any other |wide| (a
// surrogate pair is one wide character); every line is |lineHeight| high,
// whatever the format.
#pragma once

#include <cstdint>

#include "toolkit/text/tl_text_measurer.h"
#include "toolkit/text/tl_utf16.h"

class TlFixedWidthMeasurer : public TlTextMeasurer {
 public:
  explicit TlFixedWidthMeasurer(double narrow = 8, double wide = 16, double lineHeight = 20)
      : narrow_(narrow), wide_(wide), lineHeight_(lineHeight) {}

  void caretOffsets(const TlCharFormat&, const WChar* units, std::int32_t count, double* offsets) const override {
    offsets[0] = 0;
    for (std::int32_t i = 0; i < count;) {
      const std::int32_t n = tlCharUnitsAt(units, count, i);
      const double advance = static_cast<std::uint16_t>(units[i]) < 0x100 ? narrow_ : wide_;
      if (n == 2) offsets[i + 1] = offsets[i];
      offsets[i + n] = offsets[i] + advance;
      i += n;
    }
  }
  double lineHeight(const TlCharFormat&) const override { return lineHeight_; }

 private:
  double narrow_;
  double wide_;
  double lineHeight_;
};
