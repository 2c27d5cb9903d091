// The accessibility library of the system (oleacc.dll), loaded on first use
// from the system folder by its full path - never through the search path,
// since the programs run elevated - and kept for the rest of the process
// (objects handed to other processes may call into it until the end).
// Every entry is null when the library or the function is missing; callers
// then answer nothing and the window behaves as if it had no accessibility.
// Thread: the UI thread only.
#pragma once

#include <windows.h>
#include <oleacc.h>

struct TlOleacc {
  using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
  LresultFromObjectFn lresultFromObject = nullptr;
  AccessibleObjectFromWindowFn accessibleObjectFromWindow = nullptr;
};

const TlOleacc& tlOleacc();
