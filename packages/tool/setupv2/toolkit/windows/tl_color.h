// A colour as the toolkit stores it everywhere: four bytes red, green, blue,
// alpha (alpha 255 = opaque). Not premultiplied.
#pragma once

#include <cstdint>

struct TlColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr TlColor() = default;
  constexpr TlColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const TlColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const TlColor& o) const { return !(*this == o); }
};
