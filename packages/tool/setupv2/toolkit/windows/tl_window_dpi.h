// Where a window's display scale comes from.
//
// The programs declare per-monitor DPI awareness in their manifests, so the
// system hands them device pixels and tells them each window's DPI; these
// functions read it. GetDpiForWindow exists from Windows 10 1607 on; older
// systems (and a window not made yet) answer with the screen's LOGPIXELSX,
// which a system-aware process gets on every monitor.
// Thread: any thread; the window must belong to this process.
#pragma once

#include <windows.h>

#include "toolkit/windows/tl_device_scale.h"

// The DPI of the screen the process was started on (96 = 100 %).
int tlSystemDpi();
// |window|'s DPI; the system DPI for a null window or an older system.
int tlWindowDpi(HWND window);

inline TlDeviceScale tlWindowDeviceScale(HWND window) { return TlDeviceScale::fromDpi(tlWindowDpi(window)); }
