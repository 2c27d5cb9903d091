// Repaint timing for the toolkit's demo programs (benchmarks only).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlWindowAdapter;

// Times |frames| full repaints of the adapter's window (painting into its
// back buffer plus UpdateLayeredWindow); the milliseconds, sorted.
std::vector<double> demoTimeRepaints(TlWindowAdapter* adapter, int frames);

// Times |frames| pushes of the adapter's back buffer, unchanged, to the
// screen, as a repaint of |dirty| (empty: the whole frame, the floor under
// any full repaint) ends with them. Sorted milliseconds.
std::vector<double> demoTimePushes(TlWindowAdapter* adapter, int frames, const Rect& dirty = Rect());

// Times |frames| frames of a change, as an animation tick makes them:
// |change|(i) alters items of the adapter's scene, then the scene hands its
// pending damage to its view and the window paints and pushes it (at once,
// or on the WM_PAINT it asked for). Sorted milliseconds; |damage| receives
// the size of the area a frame repainted (the median frame's, by pixels).
std::vector<double> demoTimeDamageFrames(TlWindowAdapter* adapter, int frames,
                                         const std::function<void(int)>& change, SIZE* damage);

// One line: "<what> WxH, N frames: median …, p95 …, min …, max …" (|ms|
// sorted, not empty).
void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms);

// One line: "display <dpi> dpi (LogPixels <value>), window WxH device
// pixels", so that a figure can be read at the scale it was taken at.
void demoPrintDisplay(HWND window);
