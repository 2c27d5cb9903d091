// TlWinMessageTranslator: turns a toolkit window's Win32 messages into
// events and sends them through TlEventDispatcher. One per native window,
// owned by the window object (whose procedure calls translate()).
//
// translate() answers true when the message is handled (return *result
// without the default window procedure) and false when the default
// processing must run. The table:
//  - WM_USER and above, first: a TlWindowEvent; accepted -> handled with
//    its result, otherwise translation continues (and ends in the default).
//  - WM_CREATE: layered flag from WS_EX_LAYERED, handled 0; WM_DESTROY:
//    handled 1; WM_MOVE: TlMoveEvent, handled; WM_SIZE: back buffer resized,
//    TlResizeEvent, repaint, not handled; WM_PAINT / WM_ERASEBKGND: the
//    host paints, handled (erase 1); WM_GETMINMAXINFO: work area grown by 4
//    and placed 2 above and left, handled; WM_NCHITTEST: TlNcHitTestEvent
//    preset 2 (caption), returns its result (2 without a view).
//  - Mouse, all handled 0: WM_NCMOUSEMOVE (remembers the non-client area),
//    WM_NC[LR]BUTTON{DOWN,UP,DBLCLK}; WM_MOUSEMOVE (first a
//    TlMouseNcToClientEvent when the pointer comes from the non-client
//    area); WM_LBUTTONDOWN capture + down; WM_LBUTTONUP up + release;
//    WM_LBUTTONDBLCLK double click, then the whole down treatment;
//    WM_RBUTTONDOWN / WM_RBUTTONDBLCLK capture + down (a right double click
//    is a second press); WM_RBUTTONUP up + release; middle like left without
//    the extra down; WM_MOUSEWHEEL (its position is in screen coordinates).
//  - WM_KEYDOWN/WM_SYSKEYDOWN, WM_KEYUP/WM_SYSKEYUP, WM_CHAR: key and
//    character events, handled 0; modifiers from GetKeyState.
//  - WM_COMMAND / WM_SYSCOMMAND: handled with the event's result only when
//    accepted; WM_DROPFILES: DragFinish, handled; WM_NCCALCSIZE,
//    WM_NCPAINT, WM_TIMER, WM_CAPTURECHANGED, WM_MOUSEHOVER, WM_MOUSELEAVE:
//    handled 0; everything else: default.
// Client positions come from the message's second parameter (signed 16-bit
// x, y) and are converted to screen; non-client positions arrive in screen
// coordinates and are converted to client. The view position comes from
// the host. Events go nowhere when the host has no view.
//
// The translator keeps the last mouse event it sent (down, double click,
// up, move or wheel); a move's delta is its view position minus that
// event's view position (zero for the first).
//
// Thread rules: the window's thread (the UI thread). translate() may be
// re-entered by handlers that send messages; handlers may destroy the
// window object (and the translator with it) only through deleteLater.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/core/tl_geometry.h"

class TlRttiObject;
class TlMouseEvent;
class TlSceneEvent;

// Implemented by the window object.
class TlWinEventHost {
 public:
  virtual ~TlWinEventHost() = default;
  // The view that shows the window's scene; null: events are dropped.
  virtual TlRttiObject* eventView() = 0;
  // Client coordinates to view coordinates; false when not possible.
  virtual bool clientToView(Point client, Point* view) = 0;
  // The window object for paint and show events (may be null).
  virtual TlRttiObject* windowObject() = 0;
  virtual void setLayered(bool layered) = 0;
  // WM_SIZE: before the resize event / after it.
  virtual void resizeBackBuffer(Size clientSize) = 0;
  virtual void repaintAfterResize() = 0;
  // WM_PAINT (validate the window) and WM_ERASEBKGND.
  virtual void paint() = 0;
  virtual void eraseBackground(HDC dc) = 0;
};

class TlWinMessageTranslator {
 public:
  explicit TlWinMessageTranslator(TlWinEventHost* host);
  ~TlWinMessageTranslator();
  TlWinMessageTranslator(const TlWinMessageTranslator&) = delete;
  TlWinMessageTranslator& operator=(const TlWinMessageTranslator&) = delete;

  bool translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // The copy of the last mouse event sent; null before the first.
  const TlMouseEvent* lastMouseEvent() const { return lastMouse_.get(); }
  bool mouseOverNonClient() const { return overNonClient_; }

 private:
  void send(TlSceneEvent* event);
  bool fillMouse(HWND window, LPARAM lParam, bool nonClient, bool screenCoordinates, TlMouseEvent* event);
  void sendMouse(TlMouseEvent* event);
  void remember(const TlMouseEvent& event);

  TlWinEventHost* host_;
  std::unique_ptr<TlMouseEvent> lastMouse_;
  bool overNonClient_ = false;
};

// Modifier bits (TlKeyEvent) from GetKeyState now.
std::uint32_t tlKeyboardModifiers();
