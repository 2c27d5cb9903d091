// Test support: is what a window shows after a damage-only repaint what a
// whole repaint would show? A damage rectangle that misses a change, or an
// item's paint cache kept past one, leaves stale pixels; this finds them.
//
// Thread: the window's UI thread. Compiled into test programs only.
#pragma once

class TlWindow;

namespace tl_repaint_check {

struct Frame {
  int damagedWidth = 0, damagedHeight = 0;  // what the frame repainted (0: nothing)
  int stalePixels = 0;                       // back-buffer pixels unlike the reference
  int firstX = -1, firstY = -1;              // the first of them
};

// Flushes the scene's pending updates and lets the window paint them as the
// message loop would (its damage only, at once or on WM_PAINT); then draws
// the whole window once more into a back buffer of its own with no kept
// cache read (every
// cached item drawn afresh, TlPainter::setCachingAllowed) and compares the
// two pictures pixel for pixel. The window's own caches and pixels are left
// as they were.
Frame checkFrame(TlWindow* window);

}  // namespace tl_repaint_check
