// TlDeviceScale: the one mapping between logical units (the numbers the
// programs write: item geometry, font pixel sizes, window sizes) and the
// device pixels of a window shown at some display scale (DPI / 96).
//
// Rounding happens here and only here, and always edge by edge: a rectangle
// maps its left/top and right/bottom edges each with round-half-up, so two
// items that share a logical edge share a device edge at every scale (no
// one-pixel seams or overlaps at 125 % and 150 %). Positions and sizes are
// never rounded separately.
//
// Plain value type, no Win32: every thread, and it builds natively.
#pragma once

#include <cmath>
#include <cstdint>

#include "toolkit/core/tl_geometry.h"

class TlDeviceScale {
 public:
  static constexpr int kBaseDpi = 96;

  TlDeviceScale() = default;
  // |factor| <= 0 or not finite gives 1.
  explicit TlDeviceScale(double factor) : factor_(std::isfinite(factor) && factor > 0 ? factor : 1.0) {}
  // A window's DPI (96 = 100 %); 0 or less gives 1.
  static TlDeviceScale fromDpi(int dpi) { return TlDeviceScale(dpi > 0 ? double(dpi) / kBaseDpi : 1.0); }

  double factor() const { return factor_; }
  int dpi() const { return static_cast<int>(std::lround(factor_ * kBaseDpi)); }
  bool isIdentity() const { return factor_ == 1.0; }
  bool operator==(const TlDeviceScale& o) const { return factor_ == o.factor_; }
  bool operator!=(const TlDeviceScale& o) const { return factor_ != o.factor_; }

  // One logical coordinate (an edge) to the device pixel edge nearest it.
  std::int32_t toDevice(double logical) const { return roundHalfUp(logical * factor_); }
  // A logical length from a logical origin 0 (window sizes).
  Size toDevice(Size logical) const { return Size{toDevice(double(logical.width)), toDevice(double(logical.height))}; }
  // Inclusive logical rectangle to inclusive device rectangle, edge by edge:
  // the far edge is right + 1 mapped, minus one.
  Rect toDevice(const Rect& logical) const {
    if (logical.right < logical.left || logical.bottom < logical.top) return Rect();
    Rect r;
    r.left = toDevice(double(logical.left));
    r.top = toDevice(double(logical.top));
    r.right = toDevice(double(logical.right) + 1) - 1;
    r.bottom = toDevice(double(logical.bottom) + 1) - 1;
    return r;
  }
  // A window on the screen: its position and its size map each on their
  // own, so that a window keeps its device size wherever it is moved (a
  // window is one surface: there are no neighbours to meet).
  Rect windowToDevice(const Rect& logical) const {
    if (logical.right < logical.left || logical.bottom < logical.top) return Rect();
    const Size size = toDevice(Size{logical.right - logical.left + 1, logical.bottom - logical.top + 1});
    const std::int32_t left = toDevice(double(logical.left)), top = toDevice(double(logical.top));
    return Rect{left, top, left + size.width - 1, top + size.height - 1};
  }
  Rect windowToLogical(const Rect& device) const {
    if (device.right < device.left || device.bottom < device.top) return Rect();
    const Size size = toLogical(Size{device.right - device.left + 1, device.bottom - device.top + 1});
    const std::int32_t left = roundHalfUp(device.left / factor_), top = roundHalfUp(device.top / factor_);
    return Rect{left, top, left + size.width - 1, top + size.height - 1};
  }
  // A rectangle of doubles mapped edge by edge (still doubles, unrounded).
  RectF toDeviceF(const RectF& logical) const {
    return RectF{logical.x * factor_, logical.y * factor_, logical.width * factor_, logical.height * factor_};
  }
  // The device pixels a logical rectangle of doubles touches (inclusive):
  // outward, so a repaint covers every pixel an antialiased edge reaches.
  Rect coveringDevicePixels(const RectF& logical) const {
    Rect out;
    if (!(logical.width > 0) || !(logical.height > 0)) return out;
    out.left = static_cast<std::int32_t>(std::floor(logical.x * factor_));
    out.top = static_cast<std::int32_t>(std::floor(logical.y * factor_));
    out.right = static_cast<std::int32_t>(std::ceil((logical.x + logical.width) * factor_)) - 1;
    out.bottom = static_cast<std::int32_t>(std::ceil((logical.y + logical.height) * factor_)) - 1;
    return out;
  }

  // Device to logical: exact for points (the reverse of the factor), and
  // nearest for sizes (a window the system sized in device pixels).
  double toLogical(double device) const { return device / factor_; }
  PointF toLogical(Point device) const { return PointF{device.x / factor_, device.y / factor_}; }
  Size toLogical(Size device) const {
    return Size{roundHalfUp(device.width / factor_), roundHalfUp(device.height / factor_)};
  }

 private:
  static std::int32_t roundHalfUp(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

  double factor_ = 1.0;
};
