#include "toolkit/windows/tl_window_dpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn getDpiForWindow() {
  // user32 is loaded in every process with windows: looked up, never loaded.
  static const GetDpiForWindowFn fn = [] {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<GetDpiForWindowFn>(
                        reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForWindow")))
                  : nullptr;
  }();
  return fn;
}

}  // namespace

int tlSystemDpi() {
  HDC screen = ::GetDC(nullptr);
  if (!screen) return TlDeviceScale::kBaseDpi;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : TlDeviceScale::kBaseDpi;
}

int tlWindowDpi(HWND window) {
  if (window) {
    if (GetDpiForWindowFn fn = getDpiForWindow()) {
      const UINT dpi = fn(window);
      if (dpi > 0) return static_cast<int>(dpi);
    }
  }
  return tlSystemDpi();
}
