// TlCharFormat ("CFMT"): how the characters of one block look.
//
// A plain value: the document keeps one per block and hands out copies.
// The layout engine passes it to its measurer, so everything that changes
// a character's advance (face, size, weight, slant) lives here; the colour
// only matters to painting.
//
// Thread rules: a value; no sharing.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"

class TlCharFormat {
 public:
  static constexpr char kTypeId[] = "CFMT";

  // Red, green, blue, alpha.
  struct Color {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const Color& o) const {
      return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
  };

  TlString family = TlString(KW("微软雅黑"));
  // Em size in pixels, as the painter's fonts are made.
  double pixelSize = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color;

  bool operator==(const TlCharFormat& o) const {
    return family == o.family && pixelSize == o.pixelSize && bold == o.bold && italic == o.italic &&
           underline == o.underline && color == o.color;
  }
  bool operator!=(const TlCharFormat& o) const { return !(*this == o); }
};
