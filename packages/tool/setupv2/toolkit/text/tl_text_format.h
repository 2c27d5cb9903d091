// TlTextFormat ("TFAT"): how a document's text is placed as a whole.
//
// One per document. The layout engine reads the margins and the line
// spacing; the alignment is for the painting item, which moves the laid-out
// lines inside its own width (the engine lays every line out from x = 0
// plus the left margin).
//
// Thread rules: a value; no sharing.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"

class TlTextFormat {
 public:
  static constexpr char kTypeId[] = "TFAT";

  enum Alignment : std::uint8_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

  Alignment alignment = AlignLeft;
  double leftMargin = 0;
  double topMargin = 0;
  // Added below every line (may be negative, never below -line height).
  double lineSpacing = 0;

  bool operator==(const TlTextFormat& o) const {
    return alignment == o.alignment && leftMargin == o.leftMargin && topMargin == o.topMargin &&
           lineSpacing == o.lineSpacing;
  }
  bool operator!=(const TlTextFormat& o) const { return !(*this == o); }
};
