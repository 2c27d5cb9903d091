/*
 * Owns the message loop and the list of live windows. The constructor creates the thread's queue
 * and records the program folder, and exec pumps messages, running idle handlers whenever the
 * queue is empty. Removing the last window posts WM_QUIT unless a quit or shutdown is under way.
 * The first object built while none is live becomes the instance used by the static window calls.
 */
#include "toolkit/app/tl_application.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "toolkit/object/tl_delete_later.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_class.h"

namespace tl {

namespace {
TlApplication* g_application = nullptr;
}

TlApplication::TlApplication() {
  // Creates the thread's queue now, so that workers can post thread
  // messages to it before the loop runs.
  MSG msg;
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);

  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  tlInitWindowClassModule(instance);

  std::wstring path(MAX_PATH, L'\0');
  const DWORD n = ::GetModuleFileNameW(instance, &path[0], static_cast<DWORD>(path.size()));
  // A result equal to the buffer size means the path was cut short, so the directory is left
  // empty; otherwise "C:\dir\setup.exe" gives "C:\dir".
  path.resize(n < path.size() ? n : 0);
  const std::size_t slash = path.find_last_of(L"\\/");
  programDirectory_ = TlString(path.substr(0, slash == std::wstring::npos ? 0 : slash));

  if (!g_application) g_application = this;
}

TlApplication::~TlApplication() {
  // Set first so that removeWindow posts no quit while windows are torn down here.
  closing_ = true;
  // Destroying a window may queue deletions, and a deletion may close
  // another window: repeat until both are done.
  while (!windows_.empty()) {
    TlWindow* window = windows_.back();
    window->destroy();
    // A window whose native window refused to go is dropped all the same.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  }
  tlFlushDeleteLater();
  if (g_application == this) g_application = nullptr;
}

TlApplication* TlApplication::instance() { return g_application; }

int TlApplication::exec() {
  MSG msg;
  for (;;) {
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // Iterates over a copy so that a handler may add or remove handlers; one removed by an
      // earlier handler in the same pass is skipped.
      const std::vector<TlIdleHandler*> idle = idle_;
      for (TlIdleHandler* handler : idle) {
        if (std::find(idle_.begin(), idle_.end(), handler) != idle_.end()) handler->onIdle();
      }
    }
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // Clears the flag so that a later loop posts a quit again when the last window closes.
      quitting_ = false;
      return static_cast<int>(msg.wParam);
    }
    if (got == -1) continue;
    if (preTranslate_ && preTranslate_(preTranslateContext_, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void TlApplication::addWindow(TlWindow* window) {
  TlApplication* app = g_application;
  if (!app || !window) return;
  if (std::find(app->windows_.begin(), app->windows_.end(), window) == app->windows_.end())
    app->windows_.push_back(window);
}

void TlApplication::removeWindow(TlWindow* window) {
  TlApplication* app = g_application;
  if (!app) return;
  auto it = std::find(app->windows_.begin(), app->windows_.end(), window);
  if (it == app->windows_.end()) return;
  app->windows_.erase(it);
  // When the last window is gone, quit with 0, except during destruction or after quit() has set
  // its own code.
  if (app->windows_.empty() && !app->closing_ && !app->quitting_) ::PostQuitMessage(0);
}

void TlApplication::quit(int code) {
  quitting_ = true;
  ::PostQuitMessage(code);
}

void TlApplication::addIdleHandler(TlIdleHandler* handler) {
  if (handler && std::find(idle_.begin(), idle_.end(), handler) == idle_.end()) idle_.push_back(handler);
}

void TlApplication::removeIdleHandler(TlIdleHandler* handler) {
  idle_.erase(std::remove(idle_.begin(), idle_.end(), handler), idle_.end());
}

}  // namespace tl
