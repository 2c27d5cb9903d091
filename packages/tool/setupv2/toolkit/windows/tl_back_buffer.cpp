#include "toolkit/windows/tl_back_buffer.h"

#include <algorithm>
#include <cstring>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_paint_resources.h"
#include "toolkit/windows/tl_painter.h"

struct TlBackBuffer::Impl {
  tlgdi::MemoryDc dc;
  tlgdi::GdiBitmap bitmap;
  // A GDI+ bitmap over the DIB's own pixels, so that GDI+ writes
  // premultiplied ARGB straight into what UpdateLayeredWindow reads (a
  // graphics made from the DC alone would treat the pixels as opaque RGB).
  tlgdi::Image pixels;
  tlgdi::Graphics graphics;
  std::unique_ptr<TlPaintResources> resources;  // made on first use
  HGDIOBJ previous = nullptr;
  bool selected = false;
};

TlBackBuffer::TlBackBuffer() : impl_(std::make_unique<Impl>()) {
  impl_->dc.reset(::CreateCompatibleDC(nullptr));
}

TlBackBuffer::~TlBackBuffer() {
  end();
  impl_->graphics.reset();
  impl_->pixels.reset();
}

HDC TlBackBuffer::dc() const { return impl_->dc.get(); }

void TlBackBuffer::resize(Size size) {
  if (size.width == size_.width && size.height == size_.height && impl_->bitmap) return;
  const bool wasSelected = impl_->selected;
  end();
  impl_->graphics.reset();
  impl_->pixels.reset();
  impl_->bitmap.reset();
  bits_ = nullptr;
  size_ = Size();
  if (size.width <= 0 || size.height <= 0 || !impl_->dc) {
    // Released with the picture: GDI+ may stop once the window is gone.
    impl_->resources.reset();
    return;
  }

  BITMAPV5HEADER header = {};
  header.bV5Size = sizeof(header);  // 124 bytes
  header.bV5Width = size.width;
  header.bV5Height = -size.height;  // top-down rows, like GDI+'s
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(impl_->dc.get(), reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) ::DeleteObject(bitmap);
    return;
  }
  impl_->bitmap.reset(bitmap);
  bits_ = static_cast<unsigned char*>(bits);
  size_ = size;
  // A new DIB section is zero-filled: fully transparent already.
  if (wasSelected) begin();
}

Gdiplus::GpGraphics* TlBackBuffer::begin() {
  if (!impl_->bitmap || !impl_->dc) return nullptr;
  if (!impl_->selected) {
    impl_->previous = ::SelectObject(impl_->dc.get(), impl_->bitmap.get());
    impl_->selected = true;
  }
  if (!impl_->pixels) {
    Gdiplus::GpBitmap* pixels = nullptr;
    if (tlgdi::gp::GdipCreateBitmapFromScan0(size_.width, size_.height, size_.width * 4,
                                             PixelFormat32bppPARGB, bits_, &pixels) != Gdiplus::Ok)
      return nullptr;
    impl_->pixels.reset(pixels);
  }
  if (!impl_->graphics) {
    Gdiplus::GpGraphics* graphics = nullptr;
    if (tlgdi::gp::GdipGetImageGraphicsContext(impl_->pixels.get(), &graphics) != Gdiplus::Ok)
      return nullptr;
    impl_->graphics.reset(graphics);
    tlApplyPaintQuality(graphics);
  }
  return impl_->graphics.get();
}

void TlBackBuffer::end() {
  if (!impl_->selected) return;
  // GDI+ may batch; its pixels must be in the bitmap before it leaves the DC.
  if (impl_->graphics) tlgdi::gp::GdipFlush(impl_->graphics.get(), Gdiplus::FlushIntentionSync);
  if (impl_->previous) ::SelectObject(impl_->dc.get(), impl_->previous);
  impl_->previous = nullptr;
  impl_->selected = false;
}

void TlBackBuffer::clearRect(const Rect& r) {
  if (!bits_) return;
  // Straight on the pixels: transparent is all-zero in a premultiplied
  // buffer, and no GDI+ state (clip, transform) can get in the way.
  if (impl_->graphics) tlgdi::gp::GdipFlush(impl_->graphics.get(), Gdiplus::FlushIntentionSync);
  int left = 0, top = 0, right = size_.width - 1, bottom = size_.height - 1;
  const bool empty = r.right < r.left || r.bottom < r.top;
  if (!empty) {
    left = std::max(left, static_cast<int>(r.left));
    top = std::max(top, static_cast<int>(r.top));
    right = std::min(right, static_cast<int>(r.right));
    bottom = std::min(bottom, static_cast<int>(r.bottom));
    if (right < left || bottom < top) return;
  }
  ::GdiFlush();
  const std::size_t stride = static_cast<std::size_t>(size_.width) * 4;
  for (int y = top; y <= bottom; ++y)
    std::memset(bits_ + y * stride + static_cast<std::size_t>(left) * 4, 0,
                static_cast<std::size_t>(right - left + 1) * 4);
}

TlPaintResources& TlBackBuffer::paintResources() {
  if (!impl_->resources) impl_->resources = std::make_unique<TlPaintResources>();
  return *impl_->resources;
}
