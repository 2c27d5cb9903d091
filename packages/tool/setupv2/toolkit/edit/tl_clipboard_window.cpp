/*
 * Keeps one hidden window in the clipboard viewer chain for the process's clipboard calls. The
 * next viewer is held in g_nextViewer, shared by the window procedure, which keeps it current
 * through tlClipboardChainMessage, and by the deleter, which hands it to ChangeClipboardChain and
 * clears it before destroying the window.
 */
#include "toolkit/edit/tl_clipboard_window.h"

#include <memory>

namespace {

HWND g_nextViewer = nullptr;

LRESULT CALLBACK clipboardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (tlClipboardChainMessage(&g_nextViewer, message, wParam, lParam)) return 0;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// Leaves the chain, then destroys the window.
struct ClipboardWindowDeleter {
  using pointer = HWND;
  void operator()(HWND window) const {
    ::ChangeClipboardChain(window, g_nextViewer);
    g_nextViewer = nullptr;
    ::DestroyWindow(window);
  }
};
using ClipboardWindow = std::unique_ptr<std::remove_pointer_t<HWND>, ClipboardWindowDeleter>;

ClipboardWindow makeWindow() {
  HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return ClipboardWindow();
  ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&clipboardWindowProc));
  // SetClipboardViewer sends WM_DRAWCLIPBOARD at once; the next viewer is
  // not known until it returns, so that first message goes nowhere.
  g_nextViewer = ::SetClipboardViewer(window);
  return ClipboardWindow(window);
}

}  // namespace

bool tlClipboardChainMessage(HWND* next, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHANGECBCHAIN:
      // The leaving window's successor arrives in lParam; when the leaving window is our next
      // viewer we take the successor, otherwise the message travels on down the chain.
      if (reinterpret_cast<HWND>(wParam) == *next)
        *next = reinterpret_cast<HWND>(lParam);
      else if (*next != nullptr)
        ::SendMessageW(*next, message, wParam, lParam);
      return true;
    case WM_DRAWCLIPBOARD:
      if (*next != nullptr) ::SendMessageW(*next, message, wParam, lParam);
      return true;
    default:
      return false;
  }
}

HWND tlClipboardWindow() {
  // Made on the first call only; a null result stays null for later calls, and the deleter runs
  // during static destruction.
  static ClipboardWindow window = makeWindow();
  return window.get();
}
