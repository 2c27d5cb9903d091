/*
 * Manages a top-level native window's lifetime, placement and display scale for a TlWindow object.
 * show creates the native window on its first call through tlCreateToolkitWindow, with the adapter
 * as message handler. The adapter's WM_NCCREATE and WM_DESTROY reach nativeCreated and
 * nativeDestroyed, which set and clear handle_ and the application's window set. Title, icon and
 * geometry live in members and are applied once a handle exists, so setters called before show
 * take effect at creation. scale_ converts rectangles between logical and device units, and
 * dpiChanged replaces it.
 */
#include "toolkit/windows/tl_window.h"

#include <shellapi.h>

#include "toolkit/app/tl_application.h"
#include "toolkit/windows/tl_window_adapter.h"
#include "toolkit/windows/tl_window_class.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window_dpi.h"

TL_DEFINE_CLASS(TlWindow, TlRttiObject, tlTypeCode("WINW"))

namespace {

// Edges are inclusive, so a one-pixel rectangle has right equal to left; only right < left or
// bottom < top counts as empty.
bool isEmptyRect(const Rect& r) { return r.right < r.left || r.bottom < r.top; }

}  // namespace

TlWindow::TlWindow(TlObjectNode* parent, TlGraphicsView* view) : TlObjectNode(parent), view_(view) {}

TlWindow::~TlWindow() {
  // Disconnecting first means that destroy(), which emits destroyed through nativeDestroyed,
  // reaches no slot while the object is being torn down.
  destroyed.disconnectAll();
  deviceScaleChanged.disconnectAll();
  destroy();
}

void TlWindow::setView(TlGraphicsView* view) {
  view_ = view;
  if (adapter_) adapter_->setView(view);
}

void TlWindow::show(int command, const Rect* rect) {
  // A null or empty rect keeps any earlier geometry.
  if (rect && !isEmptyRect(*rect)) {
    geometry_ = *rect;
    hasGeometry_ = true;
  }
  if (!handle_) {
    adapter_ = std::make_unique<TlWindowAdapter>(this);
    // Until the window exists its DPI is unknown: the screen's is the best
    // guess, corrected below.
    scale_ = TlDeviceScale::fromDpi(tlSystemDpi());
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, w = CW_USEDEFAULT, h = CW_USEDEFAULT;
    if (hasGeometry_) {
      const Rect device = scale_.windowToDevice(geometry_);
      x = device.left;
      y = device.top;
      // Inclusive edges: device left 100 and right 899 give a width of 800.
      w = device.right - device.left + 1;
      h = device.bottom - device.top + 1;
    }
    HWND window = tlCreateToolkitWindow(kDefaultExStyle, kDefaultStyle, title_.toWString().c_str(), x, y, w, h,
                                        ownerHandle_, adapter_.get());
    // The adapter is dropped on failure, so a later show tries creation again.
    if (!window) {
      adapter_.reset();
      return;
    }
    // Only the toolkit sets cursors: a class cursor would be put back on
    // every mouse move.
    ::SetClassLongPtrW(window, GCLP_HCURSOR, 0);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ::DragAcceptFiles(window, TRUE);
    const TlDeviceScale own = tlWindowDeviceScale(window);
    adapter_->attach(window, view_);
    // Listeners hear of the scale only when the window's own DPI differs from the system guess.
    if (own != scale_) {
      scale_ = own;
      deviceScaleChanged.emit(scale_);
    }
    applyIcon();
    // Re-applies the geometry at the corrected scale, fixing a device size computed from the
    // guess; setGeometry does nothing when the rectangles already match.
    if (hasGeometry_) setGeometry(geometry_);
  }
  if (view_) {
    TlWinOnShowEvent event;
    event.window = handle_;
    event.windowObject.reset(this);
    event.shown = command != SW_HIDE ? 1 : 0;
    view_->sendEvent(&event);
  }
  if (!handle_) return;  // a handler may have closed it
  ::ShowWindow(handle_, command);
  // Re-reads WS_EX_LAYERED after showing, which decides whether the adapter paints at once and
  // pushes with UpdateLayeredWindow.
  if (adapter_) adapter_->refreshLayered();
}

void TlWindow::hide() {
  if (handle_) ::ShowWindow(handle_, SW_HIDE);
}

void TlWindow::destroy() {
  if (handle_) ::DestroyWindow(handle_);
}

void TlWindow::setTitle(const TlString& title) {
  title_ = title;
  applyTitle();
}

void TlWindow::applyTitle() {
  if (handle_) ::SetWindowTextW(handle_, title_.toWString().c_str());
}

void TlWindow::setIcon(int resourceId) {
  iconId_ = resourceId;
  applyIcon();
}

void TlWindow::applyIcon() {
  if (!handle_ || iconId_ == 0) return;
  // LoadIconW icons are shared resources: nothing to free.
  HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId_));
  if (!icon) return;
  bigIcon_ = icon;
  ::SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  ::SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

namespace {

Rect nativeRect(HWND window) {
  RECT now = {};
  ::GetWindowRect(window, &now);
  // RECT's right and bottom are exclusive and Rect's inclusive, hence the -1.
  return Rect{now.left, now.top, now.right - 1, now.bottom - 1};
}

}  // namespace

void TlWindow::setGeometry(const Rect& rect) {
  geometry_ = rect;
  hasGeometry_ = true;
  if (!handle_) return;
  const Rect now = nativeRect(handle_);
  const Rect nowLogical = scale_.windowToLogical(now);
  // The comparison is made in logical units, so a request that converts back to the current
  // rectangle triggers no SetWindowPos.
  if (nowLogical == rect) return;
  Rect device = scale_.windowToDevice(rect);
  // With the same logical top-left, the current device origin is kept and only the converted size
  // is applied, so a resize cannot shift the window by a rounding.
  if (nowLogical.left == rect.left && nowLogical.top == rect.top) {
    device = Rect{now.left, now.top, now.left + (device.right - device.left), now.top + (device.bottom - device.top)};
  }
  ::SetWindowPos(handle_, nullptr, device.left, device.top, device.right - device.left + 1,
                 device.bottom - device.top + 1, SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect TlWindow::geometry() const {
  // Before creation this is the last requested geometry; afterwards it is the window's actual
  // rectangle in logical units.
  if (!handle_) return geometry_;
  return scale_.windowToLogical(nativeRect(handle_));
}

void TlWindow::dpiChanged(int dpi, const RECT& suggested) {
  const TlDeviceScale scale = TlDeviceScale::fromDpi(dpi);
  const bool changed = scale != scale_;
  // The scale is stored before the move, so size handling during SetWindowPos already converts
  // with the new one; the signal fires only after the move.
  scale_ = scale;
  // The system's rectangle keeps the window under the pointer on the new
  // monitor; its size is the old logical size at the new scale.
  if (handle_) {
    ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (changed) deviceScaleChanged.emit(scale_);
}

void TlWindow::nativeCreated(HWND window) {
  handle_ = window;
  // Membership in the application's window set follows the native window's lifetime, not the
  // object's, so destroy() followed by show() leaves and then rejoins it.
  tl::TlApplication::addWindow(this);
}

void TlWindow::nativeDestroyed() {
  handle_ = nullptr;
  tl::TlApplication::removeWindow(this);
  destroyed.emit(this);
}
