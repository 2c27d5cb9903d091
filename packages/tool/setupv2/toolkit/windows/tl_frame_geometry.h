// The frame window's geometry rules as plain functions (no Win32 call):
// resize-border hit testing and centring. Rectangles are Rect (inclusive
// edges); hit-test results are the Win32 codes.
#pragma once

#include "toolkit/core/tl_geometry.h"

namespace tl_hit {
constexpr int kClient = 1, kCaption = 2, kLeft = 10, kRight = 11, kTop = 12, kTopLeft = 13, kTopRight = 14,
              kBottom = 15, kBottomLeft = 16, kBottomRight = 17;
}

// Where |screen| lies on a window at |window| with a resize border of
// |border| pixels: a border code, or kClient (also outside the window).
// The bottom-right corner is a square 10 pixels larger up and left than the
// other corners (an easier grip). A border
// of 0 answers kClient everywhere.
int tlFrameBorderHitTest(const Rect& window, Point screen, int border);

// The top-left corner that centres a |width| x |height| window on
// |reference| and then keeps it inside |workArea| (right and bottom edges
// first, then left and top, so a window larger than the work area sits at
// its top-left corner).
Point tlCentredPosition(const Rect& reference, const Rect& workArea, int width, int height);
