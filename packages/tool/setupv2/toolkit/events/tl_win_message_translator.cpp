/*
 * Turns Win32 window messages into toolkit events and sends each one through the dispatcher to the
 * host's event view, doing the host-side work (back buffer, painting, layered style) along the
 * way. translate fills *result and returns whether the message was handled. Mouse messages go
 * through fillMouse, which sets screen, client and view positions, and then sendMouse. sendMouse
 * computes move deltas from a remembered copy of the previous mouse event and then updates that
 * copy. The translator also tracks whether the pointer was last over the non-client area, so a
 * return to the client area is announced once.
 */
#include "toolkit/events/tl_win_message_translator.h"

#include <shellapi.h>

#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_events.h"

namespace {

Point pointFromLParam(LPARAM lParam) {
  // The coordinates are cast to short first so negative positions keep their sign: 0xFFF6 in the
  // low word becomes -10.
  return Point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

std::int32_t buttonsHeld(WPARAM wParam) {
  // Only one button is reported, checked in the order left, right, middle: with left and middle
  // both held, the result is kLeftButton.
  if (wParam & MK_LBUTTON) return TlMouseEvent::kLeftButton;
  if (wParam & MK_RBUTTON) return TlMouseEvent::kRightButton;
  if (wParam & MK_MBUTTON) return TlMouseEvent::kMiddleButton;
  return TlMouseEvent::kNoButton;
}

// GetKeyState sets the high-order bit while the key is down; the mask tests the high byte of the
// 16-bit value.
bool keyPressed(int virtualKey) { return (static_cast<unsigned short>(::GetKeyState(virtualKey)) & 0xFF00) != 0; }

// A copy of |event| of the same concrete class.
TlMouseEvent* cloneMouse(const TlMouseEvent& event) {
  // The class comparison is exact. Mouse classes not listed here, such as TlMouseClickedEvent, are
  // copied as a plain TlMouseEvent.
  const TlClassInfo* type = event.classInfo();
  if (type == TlMouseMoveEvent::staticClassInfo())
    return new TlMouseMoveEvent(static_cast<const TlMouseMoveEvent&>(event));
  if (type == TlMouseWheelEvent::staticClassInfo())
    return new TlMouseWheelEvent(static_cast<const TlMouseWheelEvent&>(event));
  if (type == TlMouseDownEvent::staticClassInfo())
    return new TlMouseDownEvent(static_cast<const TlMouseDownEvent&>(event));
  if (type == TlMouseUpEvent::staticClassInfo()) return new TlMouseUpEvent(static_cast<const TlMouseUpEvent&>(event));
  if (type == TlMouseDbClickEvent::staticClassInfo())
    return new TlMouseDbClickEvent(static_cast<const TlMouseDbClickEvent&>(event));
  return new TlMouseEvent(event);
}

}  // namespace

std::uint32_t tlKeyboardModifiers() {
  std::uint32_t bits = 0;
  if (keyPressed(VK_SHIFT)) bits |= TlKeyEvent::kShift;
  if (keyPressed(VK_CONTROL)) bits |= TlKeyEvent::kCtrl;
  if (keyPressed(VK_MENU)) bits |= TlKeyEvent::kAlt;
  return bits;
}

TlWinMessageTranslator::TlWinMessageTranslator(TlWinEventHost* host) : host_(host) {}

TlWinMessageTranslator::~TlWinMessageTranslator() = default;

void TlWinMessageTranslator::send(TlSceneEvent* event) {
  // With no event view the event is not sent and stays unaccepted.
  if (TlRttiObject* view = host_->eventView()) TlEventDispatcher::instance().sendEvent(view, event);
}

bool TlWinMessageTranslator::fillMouse(HWND window, LPARAM lParam, bool nonClient, bool screenCoordinates,
                                       TlMouseEvent* event) {
  const Point raw = pointFromLParam(lParam);
  POINT p = {raw.x, raw.y};
  // Non-client and wheel messages carry screen coordinates, and the rest carry client coordinates.
  // Whichever is given, the other is derived through the window.
  if (nonClient || screenCoordinates) {
    event->screenPos = raw;
    ::ScreenToClient(window, &p);
    event->clientPos = Point{p.x, p.y};
  } else {
    event->clientPos = raw;
    ::ClientToScreen(window, &p);
    event->screenPos = Point{p.x, p.y};
  }
  event->nonClient = nonClient;
  // The return value decides whether the event is sent at all: a client point the host cannot map
  // to view coordinates drops the event.
  return host_->clientToView(event->clientPos, &event->viewPos);
}

void TlWinMessageTranslator::sendMouse(TlMouseEvent* event) {
  // Without a view nothing is sent and the remembered event is not replaced, so the next delta is
  // still measured from the last event that was sent.
  if (host_->eventView() == nullptr) return;
  if (auto* move = tlObjectCast<TlMouseMoveEvent>(event)) {
    // The delta is measured against the last remembered event of any mouse class. Example: a press
    // at view (10, 10) followed by a move at (13, 8) gives (3, -2). The first mouse event has no
    // copy to compare with, so delta keeps its default.
    if (lastMouse_) move->delta = Point{move->viewPos.x - lastMouse_->viewPos.x, move->viewPos.y - lastMouse_->viewPos.y};
  }
  send(event);
  // The copy is taken after sending, so it includes whatever the handlers changed in the event.
  remember(*event);
}

void TlWinMessageTranslator::remember(const TlMouseEvent& event) {
  if (lastMouse_ && lastMouse_->classInfo() == event.classInfo()) {
    // Same kind: the copy is updated in place.
    static_cast<TlMouseEvent&>(*lastMouse_) = event;
    return;
  }
  // A different class replaces the copy with a new clone, so a move that follows a press switches
  // the stored copy to a move.
  lastMouse_.reset(cloneMouse(event));
}

bool TlWinMessageTranslator::translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  // Every message in the application range becomes a TlWindowEvent. The handler's result is
  // returned only when a handler accepted the event; otherwise translate reports the message as
  // unhandled.
  if (message >= WM_USER) {
    TlWindowEvent event;
    event.window = window;
    event.message = message;
    event.wParam = wParam;
    event.lParam = lParam;
    send(&event);
    if (event.isAccepted()) {
      *result = event.result;
      return true;
    }
    return false;  // no other row of the table is at or above WM_USER
  }

  // One mouse message: build, fill and send an event of class E.
  auto mouse = [&](auto event, std::int32_t button, bool nonClient, bool screen = false) {
    event.button = button;
    if (nonClient) event.hitTest = static_cast<std::int32_t>(wParam);
    if (fillMouse(window, lParam, nonClient, screen, &event)) sendMouse(&event);
  };
  auto capture = [&] { ::SetCapture(window); };
  auto release = [&] { ::ReleaseCapture(); };

  switch (message) {
    case WM_CREATE:
      // The layered flag is read once, from the extended style at creation.
      host_->setLayered((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
      return true;
    // WM_DESTROY is handled with result 1, and no event is sent.
    case WM_DESTROY:
      *result = 1;
      return true;
    case WM_MOVE: {
      TlMoveEvent event;
      RECT r = {};
      ::GetWindowRect(window, &r);
      const Point at = pointFromLParam(lParam);
      // Right and bottom are inclusive: a 300x200 window moved to (10, 20) gives the rect (10, 20,
      // 309, 219). lParam is the client-area origin, while the size is that of the whole window.
      event.rect = Rect{at.x, at.y, at.x + (r.right - r.left) - 1, at.y + (r.bottom - r.top) - 1};
      send(&event);
      return true;
    }
    case WM_SIZE: {
      const Size client{LOWORD(lParam), HIWORD(lParam)};
      // The back buffer is resized before handlers see the event, and the repaint request comes
      // after them.
      host_->resizeBackBuffer(client);
      TlResizeEvent event;
      RECT r = {};
      ::GetWindowRect(window, &r);
      event.window = window;
      event.resizeKind = static_cast<std::int32_t>(wParam);
      event.windowSize = SizeF{static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
      event.clientSize = SizeF{static_cast<double>(client.width), static_cast<double>(client.height)};
      event.windowPos = Point{r.left, r.top};
      event.windowRectSize = Size{r.right - r.left, r.bottom - r.top};
      send(&event);
      host_->repaintAfterResize();
      // Returns false, so WM_SIZE is reported as unhandled even though it was processed.
      return false;
    }
    case WM_PAINT:
      host_->paint();
      return true;
    case WM_ERASEBKGND:
      host_->eraseBackground(reinterpret_cast<HDC>(wParam));
      *result = 1;
      return true;
    case WM_GETMINMAXINFO: {
      RECT work = {};
      ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // A maximized window is 4 pixels wider and taller than the work area and sits 2 pixels up
      // and left of it. Example: a 1920x1040 work area at (0, 0) gives a 1924x1044 window at (-2,
      // -2). The maximum track size matches.
      info->ptMaxSize.x = (work.right - work.left) + 4;
      info->ptMaxSize.y = (work.bottom - work.top) + 4;
      info->ptMaxPosition.x = work.left - 2;
      info->ptMaxPosition.y = work.top - 2;
      info->ptMaxTrackSize = info->ptMaxSize;
      return true;
    }
    // HTCAPTION is the default answer. With no view, or a point that cannot be mapped, the whole
    // window acts as caption.
    case WM_NCHITTEST: {
      *result = HTCAPTION;
      if (host_->eventView() == nullptr) return true;
      TlNcHitTestEvent event;
      event.window = window;
      RECT r = {};
      ::GetWindowRect(window, &r);
      event.windowPos = Point{r.left, r.top};
      event.windowSize = Size{r.right - r.left, r.bottom - r.top};
      event.screenPos = pointFromLParam(lParam);
      POINT p = {event.screenPos.x, event.screenPos.y};
      if (!::ScreenToClient(window, &p)) return true;
      event.clientPos = Point{p.x, p.y};
      if (!host_->clientToView(event.clientPos, &event.viewPos)) return true;
      // A handler's result replaces the default, and acceptance is not checked here.
      send(&event);
      *result = event.result;
      return true;
    }
    case WM_NCMOUSEMOVE:
      // The flag lets the next client-area move send one TlMouseNcToClientEvent first.
      overNonClient_ = true;
      mouse(TlMouseMoveEvent(), TlMouseEvent::kNoButton, true);
      return true;
    case WM_NCLBUTTONDOWN:
      mouse(TlMouseDownEvent(), TlMouseEvent::kLeftButton, true);
      return true;
    case WM_NCLBUTTONUP:
      mouse(TlMouseUpEvent(), TlMouseEvent::kLeftButton, true);
      return true;
    case WM_NCLBUTTONDBLCLK:
      mouse(TlMouseDbClickEvent(), TlMouseEvent::kLeftButton, true);
      return true;
    case WM_NCRBUTTONDOWN:
      mouse(TlMouseDownEvent(), TlMouseEvent::kRightButton, true);
      return true;
    case WM_NCRBUTTONUP:
      mouse(TlMouseUpEvent(), TlMouseEvent::kRightButton, true);
      return true;
    case WM_NCRBUTTONDBLCLK:
      mouse(TlMouseDbClickEvent(), TlMouseEvent::kRightButton, true);
      return true;
    case WM_MOUSEMOVE: {
      if (overNonClient_) {
        overNonClient_ = false;
        TlMouseNcToClientEvent back;
        send(&back);
      }
      // Client moves report the held button through buttonsHeld, while non-client moves report
      // none.
      mouse(TlMouseMoveEvent(), buttonsHeld(wParam), false);
      return true;
    }
    case WM_LBUTTONDOWN:
      // Capture is set before the press is sent and released after the release is sent, so the
      // window keeps receiving mouse messages between the two.
      capture();
      mouse(TlMouseDownEvent(), TlMouseEvent::kLeftButton, false);
      return true;
    case WM_LBUTTONUP:
      mouse(TlMouseUpEvent(), TlMouseEvent::kLeftButton, false);
      release();
      return true;
    case WM_LBUTTONDBLCLK:
      // A left double click sends a double-click event and then a fresh press with capture, so
      // items also see the second press.
      mouse(TlMouseDbClickEvent(), TlMouseEvent::kLeftButton, false);
      capture();
      mouse(TlMouseDownEvent(), TlMouseEvent::kLeftButton, false);
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:  // a right double click is a second press
      capture();
      mouse(TlMouseDownEvent(), TlMouseEvent::kRightButton, false);
      return true;
    case WM_RBUTTONUP:
      mouse(TlMouseUpEvent(), TlMouseEvent::kRightButton, false);
      release();
      return true;
    case WM_MBUTTONDOWN:
      capture();
      mouse(TlMouseDownEvent(), TlMouseEvent::kMiddleButton, false);
      return true;
    case WM_MBUTTONUP:
      mouse(TlMouseUpEvent(), TlMouseEvent::kMiddleButton, false);
      release();
      return true;
    case WM_MBUTTONDBLCLK:
      // A middle double click sends only the double-click event, with no press and no capture.
      mouse(TlMouseDbClickEvent(), TlMouseEvent::kMiddleButton, false);
      return true;
    case WM_MOUSEWHEEL: {
      // The system gives the wheel's position in screen coordinates.
      TlMouseWheelEvent event;
      // The high word of wParam is the signed delta, so a notch toward the user reads 0xFF88 and
      // becomes -120. The low word holds the key states, read through GET_KEYSTATE_WPARAM.
      event.wheelDelta = static_cast<short>(HIWORD(wParam));
      event.button = buttonsHeld(GET_KEYSTATE_WPARAM(wParam));
      if (fillMouse(window, lParam, false, true, &event)) sendMouse(&event);
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // System key messages map to the same key events. Modifiers are sampled with GetKeyState
      // when the message is translated.
      TlKeyDownEvent event(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam), tlKeyboardModifiers());
      send(&event);
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TlKeyUpEvent event(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam), tlKeyboardModifiers());
      send(&event);
      return true;
    }
    case WM_CHAR: {
      TlCharEvent event(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));
      send(&event);
      return true;
    }
    case WM_COMMAND:
    case WM_SYSCOMMAND: {
      TlWinCommandEvent command;
      TlWinSysCommandEvent sysCommand;
      // Both events are built, and the reference picks the one that matches the message, so one
      // code path sends either.
      TlWinCommandEventBase& event =
          message == WM_COMMAND ? static_cast<TlWinCommandEventBase&>(command) : sysCommand;
      event.wParam = wParam;
      event.lParam = lParam;
      send(&event);
      // An unaccepted command returns false and counts as unhandled.
      if (!event.isAccepted()) return false;
      *result = event.result;
      return true;
    }
    // Dropped files are released without sending any event.
    case WM_DROPFILES:
      ::DragFinish(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE:
      // These messages are reported handled, with result 0 and no event sent.
      return true;
    default:
      return false;
  }
}
