// TlTextFont: the font of text items and of the programs' windows - a
// family name, the GDI+ style bits (0 regular, 1 bold, 2 italic, 4
// underline, 8 strikeout), a size in pixels and a colour.
//
// A process-wide default font exists from first use: "SimSun", style 0,
// size 14, opaque black. A font made without arguments is a copy of the
// default font as it is at that moment; the programs set the default size
// once before they build their windows.
//
// Thread rules: UI thread only (the default font is not locked).
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"
#include "toolkit/windows/tl_color.h"

struct TlTextFont {
  enum Style : std::int32_t { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };

  TlTextFont();
  TlTextFont(const TlString& family, double size);

  TlString family;
  std::int32_t style;
  double size;
  TlColor color;

  static const TlTextFont& defaultFont();
  static void setDefaultSize(double size);
  // Tests put the default back with this.
  static void setDefaultFont(const TlTextFont& font);

  // Whether the shapes differ (family, style, size): colour alone does not
  // change a measurement.
  bool sameShape(const TlTextFont& o) const {
    return family == o.family && style == o.style && size == o.size;
  }

 private:
  struct Fields {};
  TlTextFont(Fields, const TlString& family, std::int32_t style, double size, TlColor color)
      : family(family), style(style), size(size), color(color) {}
  static TlTextFont& store();
};
