#include "toolkit/windows/tl_window_adapter.h"

#include <algorithm>

#include "toolkit/events/tl_window_events.h"
#include "toolkit/windows/tl_accessibility_hook.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_window.h"

TL_DEFINE_CLASS(TlWindowAdapter, TlRttiObject, tlTypeCode("WAER"))

namespace {

bool isEmptyRect(const Rect& r) { return r.right < r.left || r.bottom < r.top; }

Rect unite(const Rect& a, const Rect& b) {
  if (isEmptyRect(a)) return b;
  if (isEmptyRect(b)) return a;
  Rect r;
  r.left = std::min(a.left, b.left);
  r.top = std::min(a.top, b.top);
  r.right = std::max(a.right, b.right);
  r.bottom = std::max(a.bottom, b.bottom);
  return r;
}

}  // namespace

TlWindowAdapter::TlWindowAdapter(TlWindow* owner) : owner_(owner), translator_(this) {}

TlWindowAdapter::~TlWindowAdapter() {
  if (window_) tlDetachWindowHandler(window_);
}

void TlWindowAdapter::attach(HWND window, TlGraphicsView* view) {
  window_ = window;
  setView(view);
  refreshLayered();
}

void TlWindowAdapter::setView(TlGraphicsView* view) { view_.reset(view); }

TlGraphicsView* TlWindowAdapter::view() const { return view_.get(); }

void TlWindowAdapter::refreshLayered() {
  layered_ = window_ && (::GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

TlRttiObject* TlWindowAdapter::eventView() {
  return view_.get();
}

bool TlWindowAdapter::clientToView(Point client, Point* view) {
  TlGraphicsView* v = view_.get();
  if (!v) return false;
  *view = v->mapFromClient(client);
  return true;
}

TlRttiObject* TlWindowAdapter::windowObject() { return owner_; }

void TlWindowAdapter::resizeBackBuffer(Size clientSize) { buffer_.resize(clientSize); }

void TlWindowAdapter::repaintAfterResize() { paint(nullptr, Rect()); }

void TlWindowAdapter::paint() {
  if (!window_) return;
  RECT update = {};
  Rect dirty;
  // No update rectangle (or a failed query) repaints everything.
  if (!pendingAll_ && ::GetUpdateRect(window_, &update, FALSE)) {
    Rect fromSystem;
    fromSystem.left = update.left;
    fromSystem.top = update.top;
    fromSystem.right = update.right - 1;
    fromSystem.bottom = update.bottom - 1;
    dirty = unite(fromSystem, pending_);
  }
  pending_ = Rect();
  pendingAll_ = false;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(window_, &ps);
  paint(dc, dirty);
  ::EndPaint(window_, &ps);
}

void TlWindowAdapter::eraseBackground(HDC) {
  TlGraphicsView* view = view_.get();
  if (!view) return;
  TlEraseBkgndEvent event;
  event.windowObject.reset(owner_);
  view->sendEvent(&event);
}

void TlWindowAdapter::invalidate(const Rect& r) {
  if (!window_) return;
  if (isEmptyRect(r)) {
    pendingAll_ = true;
    ::InvalidateRect(window_, nullptr, TRUE);
    return;
  }
  pending_ = unite(pending_, r);
  RECT wr = {r.left, r.top, r.right + 1, r.bottom + 1};
  ::InvalidateRect(window_, &wr, TRUE);
}

bool TlWindowAdapter::repaintNow(Rect dirty) {
  // Hidden windows too: showing a layered window brings no WM_PAINT, so a
  // change made while it was hidden would never reach its picture.
  if (!window_ || !layered_) return false;
  paint(nullptr, dirty);
  return true;
}

Size TlWindowAdapter::lastDirtySize() const {
  if (isEmptyRect(lastDirty_)) return buffer_.size();
  return Size{lastDirty_.right - lastDirty_.left + 1, lastDirty_.bottom - lastDirty_.top + 1};
}

void TlWindowAdapter::paint(HDC dc, Rect dirty) {
  if (!window_) return;
  lastDirty_ = dirty;
  ++paintCount_;
  // A layered window's picture reaches the screen only through
  // UpdateLayeredWindowIndirect; it needs no DC of the window's.
  HDC target = layered_ ? nullptr : dc;
  HDC taken = nullptr;
  if (!layered_ && !target) target = taken = ::GetDC(window_);

  Gdiplus::GpGraphics* graphics = buffer_.begin();
  if (graphics) {
    buffer_.clearRect(dirty);
    TlPainter painter(graphics);
    painter.setDirectSurface(buffer_.mutableBits(), buffer_.size().width, buffer_.size().height);
    painter.setResources(&buffer_.paintResources());
    if (owner_) painter.setDeviceScale(owner_->deviceScale().factor());
    TlGraphicsView* view = view_.get();
    if (view) {
      TlPaintEvent event;
      event.windowObject.reset(owner_);
      if (!isEmptyRect(dirty)) {
        event.dirtyRect = RectF{double(dirty.left), double(dirty.top), double(dirty.right - dirty.left + 1),
                                double(dirty.bottom - dirty.top + 1)};
      }
      event.painter = &painter;
      view->sendEvent(&event);
    }
    painter.resetClip();
    painter.resetTransform();
    push(target, dirty);
  }
  buffer_.end();
  if (taken) ::ReleaseDC(window_, taken);
}

void TlWindowAdapter::push(HDC dc, const Rect& dirty) {
  const Size size = buffer_.size();
  if (size.width <= 0 || size.height <= 0 || !window_) return;
  if (layered_) {
    RECT wr = {};
    ::GetWindowRect(window_, &wr);
    POINT position = {wr.left, wr.top};
    // The window has no non-client area, so the buffer is the whole window;
    // never push more than the buffer holds.
    SIZE extent = {std::min<LONG>(wr.right - wr.left, size.width), std::min<LONG>(wr.bottom - wr.top, size.height)};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The whole buffer is always complete; naming the changed part lets the
    // system copy only that much. No screen DC: it only matters for
    // palettes, and fetching one for every frame costs a round trip.
    RECT changed = {dirty.left, dirty.top, dirty.right + 1, dirty.bottom + 1};
    UPDATELAYEREDWINDOWINFO info = {};
    info.cbSize = sizeof(info);
    info.hdcDst = nullptr;
    info.pptDst = &position;
    info.psize = &extent;
    info.hdcSrc = buffer_.dc();
    info.pptSrc = &origin;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty.right < dirty.left || dirty.bottom < dirty.top ? nullptr : &changed;
    if (!::UpdateLayeredWindowIndirect(window_, &info))
      ::UpdateLayeredWindow(window_, nullptr, &position, &extent, buffer_.dc(), &origin, 0, &blend, ULW_ALPHA);
  } else if (dc) {
    ::BitBlt(dc, 0, 0, size.width, size.height, buffer_.dc(), 0, 0, SRCCOPY);
  }
}

LRESULT TlWindowAdapter::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    window_ = window;
    if (owner_) owner_->nativeCreated(window);
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    window_ = nullptr;
    // The picture dies with the window (and must not outlive GDI+).
    buffer_.resize(Size{0, 0});
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_DESTROY && owner_) owner_->nativeDestroyed();
  if (message == WM_DPICHANGED && owner_) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested) owner_->dpiChanged(LOWORD(wParam), *suggested);
    return 0;
  }

  LRESULT result = 0;
  if (TlAccessibilityHook* hook = tlAccessibilityHook()) {
    if (hook->windowMessage(view_.get(), window, message, wParam, lParam, &result)) return result;
  }
  const bool handled = translator_.translate(window, message, wParam, lParam, &result);
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
      // Moving and sizing from the caption and the borders is the default
      // processing of these; the events above only let the toolkit watch.
      if (::IsWindow(window)) return ::DefWindowProcW(window, message, wParam, lParam);
      return 0;
    default:
      break;
  }
  if (handled) return result;
  return ::DefWindowProcW(window, message, wParam, lParam);
}
