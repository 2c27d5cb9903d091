// TlWindowAdapter ('WAER'): a native window's message handler, back buffer
// and event source. Messages go through the event layer's message
// translator (which turns them into events for the view); the adapter is
// its host: it paints and pushes the back buffer to the screen, with
// UpdateLayeredWindow when the window is layered (per-pixel alpha),
// otherwise with BitBlt.
//
// Display scale: the back buffer is in device pixels; the painter it hands
// out maps the scene's logical units through the window's scale.
// WM_DPICHANGED is passed to the window, which takes the new scale and the
// system's suggested rectangle.
//
// Paint composition: the back buffer keeps the last complete picture; a
// paint clears and redraws only its dirty rectangle and pushes the whole
// buffer, so what reaches the screen is always complete.
//
// Two ways to a paint: invalidate() asks the system (InvalidateRect, then
// WM_PAINT with the update region); repaintNow() paints at once. The
// system never paints a layered window's content (it keeps the pushed
// picture, and showing the window brings no WM_PAINT), so for a layered
// window, shown or hidden, the view's damage takes the short way; under
// Wine the round through the update region also costs about a dozen
// server calls a frame. Both ways clear and redraw their own rectangle, so
// they may interleave in any order.
//
// Ownership: owned by its TlWindow, one per native window; the view is not
// owned and may be null (events are then dropped and hit testing answers
// caption). The owning window is told when its native window is created
// and destroyed.
// Thread: the UI thread only.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/events/tl_win_message_translator.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_window_class.h"

class TlGraphicsView;
class TlWindow;

class TlWindowAdapter : public TlRttiObject, public TlWindowMessageHandler, public TlWinEventHost {
  TL_OBJECT(TlWindowAdapter)

 public:
  explicit TlWindowAdapter(TlWindow* owner = nullptr);
  ~TlWindowAdapter() override;

  // Binds the adapter to its native window and the view that gets its events.
  void attach(HWND window, TlGraphicsView* view);
  void setView(TlGraphicsView* view);
  TlGraphicsView* view() const;
  HWND handle() const { return window_; }
  bool isLayered() const { return layered_; }
  // Re-reads WS_EX_LAYERED from the window's extended style.
  void refreshLayered();

  // Paints |dirty| (client pixels; the empty Rect = everything) and pushes
  // the whole back buffer. |dc| may be null (the window's is taken).
  // |dirty| is taken by value: the view's own pending rectangle, passed
  // here, is reset while the scene paints.
  void paint(HDC dc, Rect dirty);
  // Clears |r| (empty = everything) in the back buffer and invalidates it;
  // the repaint comes with WM_PAINT.
  void invalidate(const Rect& r);
  // Paints and pushes |dirty| (client pixels; empty = everything) now, if
  // the window is a layered one; returns false, doing nothing, otherwise
  // (the caller invalidates instead). May run any item's paint;
  // must not be called from inside a paint.
  bool repaintNow(Rect dirty);
  // What the last paint repainted (client pixels; empty = everything) and
  // how many paints there have been: for test support and benchmarks, to
  // see what one frame cost without asking the system.
  const Rect& lastDirty() const { return lastDirty_; }
  // Its size in pixels (the whole buffer for "everything").
  Size lastDirtySize() const;
  unsigned paintCount() const { return paintCount_; }

  TlBackBuffer& backBuffer() { return buffer_; }
  // Pushes the back buffer as it is to the screen, as every paint ends;
  // |dirty| (empty = all) names the part that changed. For a layered window
  // |dc| is not used. The buffer must be begun (its bitmap selected).
  void push(HDC dc, const Rect& dirty);

  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // TlWinEventHost.
  TlRttiObject* eventView() override;
  bool clientToView(Point client, Point* view) override;
  TlRttiObject* windowObject() override;
  void setLayered(bool layered) override { layered_ = layered; }
  void resizeBackBuffer(Size clientSize) override;
  void repaintAfterResize() override;
  void paint() override;
  void eraseBackground(HDC dc) override;

 private:

  HWND window_ = nullptr;
  TlWindow* owner_;
  TlGuardedPtr<TlGraphicsView> view_;
  TlWinMessageTranslator translator_;
  TlBackBuffer buffer_;
  bool layered_ = false;
  // Dirty area collected from invalidate() until the next WM_PAINT.
  Rect pending_;
  bool pendingAll_ = false;
  Rect lastDirty_;
  unsigned paintCount_ = 0;
};
