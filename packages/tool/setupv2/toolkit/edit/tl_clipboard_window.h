// The clipboard service's window: a hidden window of the system class
// "STATIC" (no style, no parent) that the clipboard is opened on, made on
// first use and kept for the life of the process.
//
// It is a member of the clipboard viewer chain: it passes
// WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on to the next viewer (and takes
// that viewer's successor when the next viewer leaves), so that joining
// the chain never cuts other programs off it; it leaves the chain
// (ChangeClipboardChain) before it is destroyed.
//
// Thread rules: UI thread only; the window belongs to the thread that
// first asked for it.
#pragma once

#include <windows.h>

// Null when the window cannot be made.
HWND tlClipboardWindow();

// The chain rules of the window's procedure, on the next viewer |next|:
// WM_DRAWCLIPBOARD is passed on; WM_CHANGECBCHAIN takes the successor
// when the window leaving is |next|, else is passed on. False for any
// other message (the window hands those to DefWindowProcW).
bool tlClipboardChainMessage(HWND* next, UINT message, WPARAM wParam, LPARAM lParam);
