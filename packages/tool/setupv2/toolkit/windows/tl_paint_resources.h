// TlPaintResources: the GDI+ objects a window's paints use frame after
// frame - one solid brush (recoloured per use), the string formats of the
// text flags used, the fonts used - made once and kept, not made and freed
// around every fill and every caption.
//
// Ownership: a window's back buffer owns one (it goes with the window, while
// GDI+ still runs); a painter without one given makes its own for its life.
// Pointers handed out stay valid while the resources live; the brush's
// colour is only what the last solidBrush call set.
// Thread: the UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/windows/tl_color.h"

namespace Gdiplus {
class GpFont;
class GpSolidFill;
class GpStringFormat;
}
struct TlFont;

class TlPaintResources {
 public:
  TlPaintResources();
  ~TlPaintResources();
  TlPaintResources(const TlPaintResources&) = delete;
  TlPaintResources& operator=(const TlPaintResources&) = delete;

  // Null when GDI+ cannot make one.
  Gdiplus::GpSolidFill* solidBrush(TlColor colour);
  // The same brush from a GDI+ colour (0xAARRGGBB).
  Gdiplus::GpSolidFill* solidBrushArgb(std::uint32_t argb);
  // The format of the painter's drawText for |textFlags| (TlTextFlag bits).
  Gdiplus::GpStringFormat* stringFormat(std::uint32_t textFlags);
  // The GDI+ font of |font| (a face this machine lacks: the system's
  // sans-serif one). The last few fonts are kept.
  Gdiplus::GpFont* font(const TlFont& font);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
