// The GDI+ flat API for the toolkit's own sources, and owners for every GDI+
// object and GDI handle the windows code creates. Each owner frees what it
// holds exactly once; none copies.
//
// Include this only from .cpp files: the public headers forward-declare the
// few GDI+ types they name, so that the rest of the toolkit never sees GDI+.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>

namespace tlgdi {

namespace gp = Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpImageAttributes;
using Gdiplus::GpMatrix;
using Gdiplus::GpPen;
using Gdiplus::GpRegion;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStringFormat;
using Gdiplus::GpLineGradient;

struct GraphicsDeleter { void operator()(GpGraphics* g) const { gp::GdipDeleteGraphics(g); } };
struct RegionDeleter { void operator()(GpRegion* r) const { gp::GdipDeleteRegion(r); } };
struct BrushDeleter { void operator()(GpBrush* b) const { gp::GdipDeleteBrush(b); } };
struct PenDeleter { void operator()(GpPen* p) const { gp::GdipDeletePen(p); } };
struct FontDeleter { void operator()(GpFont* f) const { gp::GdipDeleteFont(f); } };
struct FontFamilyDeleter { void operator()(GpFontFamily* f) const { gp::GdipDeleteFontFamily(f); } };
struct StringFormatDeleter { void operator()(GpStringFormat* f) const { gp::GdipDeleteStringFormat(f); } };
struct ImageAttributesDeleter {
  void operator()(GpImageAttributes* a) const { gp::GdipDisposeImageAttributes(a); }
};
struct ImageDeleter { void operator()(GpImage* i) const { gp::GdipDisposeImage(i); } };
struct PathDeleter { void operator()(Gdiplus::GpPath* p) const { gp::GdipDeletePath(p); } };
struct MatrixDeleter { void operator()(GpMatrix* m) const { gp::GdipDeleteMatrix(m); } };

using Graphics = std::unique_ptr<GpGraphics, GraphicsDeleter>;
using Region = std::unique_ptr<GpRegion, RegionDeleter>;
using Brush = std::unique_ptr<GpBrush, BrushDeleter>;
using Pen = std::unique_ptr<GpPen, PenDeleter>;
using Font = std::unique_ptr<GpFont, FontDeleter>;
using FontFamily = std::unique_ptr<GpFontFamily, FontFamilyDeleter>;
using StringFormat = std::unique_ptr<GpStringFormat, StringFormatDeleter>;
using ImageAttributes = std::unique_ptr<GpImageAttributes, ImageAttributesDeleter>;
using Image = std::unique_ptr<GpImage, ImageDeleter>;
using Matrix = std::unique_ptr<GpMatrix, MatrixDeleter>;
using Path = std::unique_ptr<Gdiplus::GpPath, PathDeleter>;

// GDI objects (regions, bitmaps, brushes): DeleteObject.
template <typename H>
struct GdiObjectDeleter {
  using pointer = H;
  void operator()(H h) const { ::DeleteObject(h); }
};
using GdiRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiObjectDeleter<HRGN>>;
using GdiBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter<HBITMAP>>;

// A memory device context: DeleteDC.
struct MemoryDcDeleter {
  using pointer = HDC;
  void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// A window's (or the screen's) device context taken with GetDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a device context for one scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (old_ && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Colour bytes red, green, blue, alpha to a GDI+ ARGB word.
inline Gdiplus::ARGB argb(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  return (static_cast<Gdiplus::ARGB>(a) << 24) | (static_cast<Gdiplus::ARGB>(r) << 16) |
         (static_cast<Gdiplus::ARGB>(g) << 8) | static_cast<Gdiplus::ARGB>(b);
}

}  // namespace tlgdi
