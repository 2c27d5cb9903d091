// The window-class module: one window class for every toolkit window, and
// the routing of each native window's messages to the object that handles
// them.
//
// The class is registered on first use under the module handle given to
// tlInitWindowClassModule (the program's instance), with no class cursor
// (only the toolkit sets cursors) and double-click messages on.
// A window made with tlCreateToolkitWindow carries its handler from
// WM_NCCREATE on; messages before that and after WM_NCDESTROY go to
// DefWindowProcW. The handler must outlive its native window or detach
// itself with tlDetachWindowHandler first.
// Thread: the UI thread only.
#pragma once

#include <windows.h>

class TlWindowMessageHandler {
 public:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~TlWindowMessageHandler() = default;
};

void tlInitWindowClassModule(HINSTANCE instance);
HINSTANCE tlWindowClassModule();

// CreateWindowExW with the toolkit's class; |handler| receives every
// message of the new window from WM_NCCREATE on.
HWND tlCreateToolkitWindow(DWORD exStyle, DWORD style, const wchar_t* title, int x, int y, int width,
                           int height, HWND owner, TlWindowMessageHandler* handler);

// From now on |window|'s messages go to DefWindowProcW.
void tlDetachWindowHandler(HWND window);
