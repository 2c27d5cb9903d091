#include "toolkit/windows/tl_window_class.h"

namespace {

const wchar_t kClassName[] = L"TlWindowClass";
HINSTANCE g_module = nullptr;
ATOM g_atom = 0;

LRESULT CALLBACK toolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handler = reinterpret_cast<TlWindowMessageHandler*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = handler ? handler->handleMessage(window, message, wParam, lParam)
                           : ::DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return result;
}

bool registerClass() {
  if (g_atom) return true;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = toolkitWindowProc;
  wc.hInstance = tlWindowClassModule();
  wc.hCursor = nullptr;
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kClassName;
  g_atom = ::RegisterClassExW(&wc);
  if (!g_atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Another copy of the toolkit in this process registered it first; its
    // procedure routes the same way.
    g_atom = static_cast<ATOM>(::GetClassInfoExW(tlWindowClassModule(), kClassName, &wc));
  }
  return g_atom != 0;
}

}  // namespace

void tlInitWindowClassModule(HINSTANCE instance) { g_module = instance; }

HINSTANCE tlWindowClassModule() { return g_module ? g_module : ::GetModuleHandleW(nullptr); }

HWND tlCreateToolkitWindow(DWORD exStyle, DWORD style, const wchar_t* title, int x, int y, int width,
                           int height, HWND owner, TlWindowMessageHandler* handler) {
  if (!registerClass()) return nullptr;
  return ::CreateWindowExW(exStyle, kClassName, title, style, x, y, width, height, owner, nullptr,
                           tlWindowClassModule(), handler);
}

void tlDetachWindowHandler(HWND window) {
  if (window) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}
