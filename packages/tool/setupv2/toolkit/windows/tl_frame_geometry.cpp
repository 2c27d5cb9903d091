/*
 * Pure geometry for the frame window: which resize border or corner a screen point falls on, and
 * where to place a window so it is centred on a reference rectangle yet stays inside a work area.
 */
#include "toolkit/windows/tl_frame_geometry.h"

int tlFrameBorderHitTest(const Rect& w, Point p, int b) {
  using namespace tl_hit;
  if (b <= 0) return kClient;
  if (p.x < w.left || p.x > w.right || p.y < w.top || p.y > w.bottom) return kClient;
  // Edges are inclusive: a border of 4 with left at 100 covers x from 100 to 103.
  const bool left = p.x < w.left + b;
  const bool right = p.x > w.right - b;
  const bool top = p.y < w.top + b;
  const bool bottom = p.y > w.bottom - b;
  if (top && left) return kTopLeft;
  if (top && right) return kTopRight;
  if (bottom && left) return kBottomLeft;
  // The bottom-right grip is a square 10 pixels larger than the corners.
  const int grip = b + 10;
  if (p.x > w.right - grip && p.y > w.bottom - grip) return kBottomRight;
  if (left) return kLeft;
  if (right) return kRight;
  if (top) return kTop;
  if (bottom) return kBottom;
  return kClient;
}

Point tlCentredPosition(const Rect& reference, const Rect& workArea, int width, int height) {
  const int refWidth = reference.right - reference.left + 1;
  const int refHeight = reference.bottom - reference.top + 1;
  // Both halves use integer division: reference 0..1279 and width 610 give x = 0 + 640 - 305 =
  // 335.
  int x = reference.left + refWidth / 2 - width / 2;
  int y = reference.top + refHeight / 2 - height / 2;
  if (x + width - 1 > workArea.right) x = workArea.right - width + 1;
  if (x < workArea.left) x = workArea.left;
  if (y + height - 1 > workArea.bottom) y = workArea.bottom - height + 1;
  if (y < workArea.top) y = workArea.top;
  return Point{x, y};
}
