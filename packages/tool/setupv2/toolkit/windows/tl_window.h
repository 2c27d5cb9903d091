// TlWindow ('WINW'): a toolkit top-level window. It owns the native window,
// created lazily by the first show(), and the adapter that handles its
// messages; it remembers title, icon and geometry so that calls made before
// the native window exists take effect when it is created.
//
// Native window: the toolkit's window class, style 0x800F0000 (popup with
// system menu, thick frame, minimise and maximise boxes), extended style
// 0xC0000 (layered, shown in the task bar), no class cursor.
// The window enters the application's window set when its native window is
// created and leaves it when the native window is destroyed (the last one
// leaving ends the message loop); `destroyed` is emitted then.
//
// Units: geometry is in logical units (screen position and size divided by
// the window's display scale); the native window is placed and sized in
// device pixels through deviceScale(). The scale is the system's until the
// native window exists, then the window's own DPI, and it follows
// WM_DPICHANGED (the adapter reports it).
//
// Ownership: an ownership node (usually the child of its graphics view);
// deleting it destroys the native window. The view is not owned.
// Thread: the UI thread only.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_signal.h"
#include "toolkit/windows/tl_device_scale.h"

class TlWindowAdapter;
class TlGraphicsView;

class TlWindow : public TlRttiObject, public TlObjectNode {
 TL_OBJECT(TlWindow)

 public:
  static constexpr DWORD kDefaultStyle = 0x800F0000;    // WS_POPUP|WS_SYSMENU|WS_THICKFRAME|min|max
  static constexpr DWORD kDefaultExStyle = 0x000C0000;  // WS_EX_LAYERED|WS_EX_APPWINDOW

  explicit TlWindow(TlObjectNode* parent = nullptr, TlGraphicsView* view = nullptr);
  ~TlWindow() override;

  // The view that receives the window's events (may be null).
  void setView(TlGraphicsView* view);

  // Creates the native window on first use (at |rect| if given, else at the
  // system's default place), then sends the view a TlWinOnShowEvent and
  // calls ShowWindow(|command|).
  void show(int command = SW_SHOW, const Rect* rect = nullptr);
  void hide();
  // Destroys the native window (the object stays and may show again).
  void destroy();

  void setTitle(const TlString& title);
  const TlString& title() const { return title_; }
  // An icon of the program module, by resource id; sent as WM_SETICON.
  void setIcon(int resourceId);
  int icon() const { return iconId_; }
  // Screen rectangle in logical units (inclusive edges); applied with
  // SetWindowPos only when it differs from the native window's current
  // rectangle. An unchanged logical position keeps the device position, so
  // a resize never nudges the window by a rounding.
  void setGeometry(const Rect& rect);
  Rect geometry() const;
  // Device pixels per logical unit of this window.
  TlDeviceScale deviceScale() const { return scale_; }
  // Emitted with the new scale after a change of display scale has been
  // applied (the window already has its new device size).
  TlSignal<TlDeviceScale> deviceScaleChanged;

  // The owner window given to the native window when it is created.
  void setOwnerHandle(HWND owner) { ownerHandle_ = owner; }
  HWND handle() const { return handle_; }
  TlWindowAdapter* adapter() const { return adapter_.get(); }

  // Emitted with this window after its native window is gone.
  TlSignal<TlWindow*> destroyed;

 private:
  friend class TlWindowAdapter;
  // From the adapter: WM_NCCREATE (the handle is known) and WM_DESTROY.
  void nativeCreated(HWND window);
  void nativeDestroyed();
  // WM_DPICHANGED: the new scale, then the system's suggested rectangle.
  void dpiChanged(int dpi, const RECT& suggested);
  void applyTitle();
  void applyIcon();

  HWND handle_ = nullptr;
  HWND ownerHandle_ = nullptr;
  std::unique_ptr<TlWindowAdapter> adapter_;
  TlGraphicsView* view_;
  TlString title_;
  int iconId_ = 0;
  Rect geometry_;
  TlDeviceScale scale_;
  bool hasGeometry_ = false;
  HICON bigIcon_ = nullptr;  // shared resource icons: never destroyed
};
