// TlBackBuffer: the memory picture a window paints into before it is pushed
// to the screen: a memory device context holding a 32 bits-per-pixel
// top-down DIB section (premultiplied alpha, as UpdateLayeredWindow wants
// it), and a GDI+ graphics on it with the process's quality settings.
//
// Contents are kept between paints: a paint clears and redraws only its
// dirty rectangle, and the whole picture is pushed, so what reaches the
// screen is always complete.
// Ownership: owns the DC, the bitmap and the graphics; the graphics is
// created lazily and dropped whenever the bitmap is recreated.
// Thread: the UI thread of the window that owns it.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/core/tl_geometry.h"

namespace Gdiplus {
class GpGraphics;
}
class TlPaintResources;

class TlBackBuffer {
 public:
  TlBackBuffer();
  ~TlBackBuffer();
  TlBackBuffer(const TlBackBuffer&) = delete;
  TlBackBuffer& operator=(const TlBackBuffer&) = delete;

  // Recreates the bitmap at |size| (fully transparent) unless it already
  // has that size. A size with no pixels releases the bitmap.
  void resize(Size size);
  Size size() const { return size_; }

  // Selects the bitmap into the DC and makes the graphics when needed.
  // Returns the graphics, or null when there is no bitmap.
  Gdiplus::GpGraphics* begin();
  // Restores the DC's previous bitmap (the graphics stays for the next paint).
  void end();

  // Makes |r| fully transparent; the empty Rect clears everything. Works
  // inside and outside begin/end.
  void clearRect(const Rect& r);

  HDC dc() const;
  // The GDI+ objects the window's paints keep (tl_paint_resources.h); they
  // go when the bitmap is released (a resize to nothing) or the buffer dies.
  TlPaintResources& paintResources();
  // The pixels (BGRA, premultiplied, rows top-down, stride width * 4); null
  // without a bitmap. Valid until the next resize.
  const unsigned char* bits() const { return bits_; }
  unsigned char* mutableBits() { return bits_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Size size_;
  unsigned char* bits_ = nullptr;
};
