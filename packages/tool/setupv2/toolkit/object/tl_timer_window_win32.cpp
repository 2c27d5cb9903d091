// The timer window on Windows: a hidden WS_POPUP top-level window of the UI
// thread whose WM_TIMER messages fire the toolkit's timers.
#include <windows.h>

#include "toolkit/object/tl_timer_window.h"
#include "toolkit/core/tl_global_static.h"

namespace {

const wchar_t kClassName[] = L"TlTimerWindow";

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    if (TlTimerWindow* timers = TlGlobalStatic<TlTimerWindow>::alive())
      timers->fire(static_cast<std::int32_t>(wParam));
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

bool registerClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = timerWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

bool TlTimerWindow::createNative() {
  if (!registerClassOnce()) return false;
  HWND window = ::CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  // Without a desktop to put a top-level window on (a service session, Wine
  // without a display) a message-only window still carries the timers.
  if (window == nullptr)
    window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                               nullptr);
  if (window == nullptr) return false;
  native_ = window;
  hasNative_ = true;
  return true;
}

void TlTimerWindow::destroyNative() {
  if (native_ != nullptr) ::DestroyWindow(static_cast<HWND>(native_));
  native_ = nullptr;
  hasNative_ = false;
}

bool TlTimerWindow::armNative(std::int32_t id, std::int32_t intervalMs) {
  return ::SetTimer(static_cast<HWND>(native_), static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs),
                    nullptr) != 0;
}

void TlTimerWindow::disarmNative(std::int32_t id) {
  if (native_ != nullptr) ::KillTimer(static_cast<HWND>(native_), static_cast<UINT_PTR>(id));
}
