// Repaint timing for the toolkit's demo programs (benchmarks only).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlWindowAdapter;

// One timed step of a round (see demoTimeInTurn), given the round's number.
using DemoStep = std::function<void(int)>;

// Times |rounds| rounds, each running |steps| one after the other, so that
// whatever drifts during a run (the machine's load, the X server's and the
// compositor's backlog) weighs on every step alike and the ratios between
// steps hold. One list of milliseconds per step, sorted.
std::vector<std::vector<double>> demoTimeInTurn(int rounds, const std::vector<DemoStep>& steps);

// A full repaint of the adapter's window: painting into its back buffer
// plus the push to the screen.
DemoStep demoRepaintStep(TlWindowAdapter* adapter);

// The push of the adapter's back buffer, unchanged, to the screen, exactly
// as a repaint ends with it: of the whole frame (the floor under any full
// repaint), or of the rectangle |dirty| returns at each push.
DemoStep demoPushStep(TlWindowAdapter* adapter, std::function<Rect()> dirty = nullptr);

// A frame of a change, as an animation tick makes it: |change|(round)
// alters items of the adapter's scene, then the scene hands its pending
// damage to its view and the window paints and pushes it (at once, or on
// the WM_PAINT it asked for). The size of the area each frame repainted is
// added to |areas|. What is pending from before (the first show, a resize)
// is painted when the step is made, outside any timing.
DemoStep demoDamageStep(TlWindowAdapter* adapter, std::function<void(int)> change, std::vector<SIZE>* areas);
// The median frame's area, by pixels ((0, 0) for none).
SIZE demoMedianArea(std::vector<SIZE> areas);

// One line: "<what> WxH, N frames: median …, p95 …, min …, max …" (|ms|
// sorted, not empty).
void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms);

// One line: "display <dpi> dpi (LogPixels <value>), window WxH device
// pixels", so that a figure can be read at the scale it was taken at.
void demoPrintDisplay(HWND window);
