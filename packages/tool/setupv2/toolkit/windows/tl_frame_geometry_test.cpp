/*
 * Checks the frame geometry functions against tables of labelled cases. The first table runs the
 * border hit test on a 640 x 480 window at (100, 50) with a 4-pixel border. The second centres
 * windows on the whole screen, on an owner and on an offset work area, so a failure names the case
 * that broke.
 */
#include "toolkit/windows/tl_frame_geometry.h"

#include <gtest/gtest.h>

namespace {

// Each field is set directly, so the right and bottom edges given here are the inclusive ones.
Rect rect(int l, int t, int r, int b) {
  Rect x;
  x.left = l;
  x.top = t;
  x.right = r;
  x.bottom = b;
  return x;
}

struct HitCase {
  const char* where;
  int x, y;
  int border;
  int expected;
};

TEST(FrameBorderHitTest, AnswersEachBorderAndCorner) {
  using namespace tl_hit;
  // A 640 x 480 window at (100, 50): right edge 739, bottom edge 529.
  const Rect w = rect(100, 50, 739, 529);
  // In the grip case, grip = 4 + 10 = 14: x 727 > 739 - 14 = 725 and y 517 > 529 - 14 = 515 give
  // kBottomRight. At x 725 the test 725 > 725 fails and no border matches, so the answer is
  // kClient.
  const HitCase cases[] = {
      {"2 pixels inside the left edge", 102, 300, 4, kLeft},
      {"left edge, last border pixel", 103, 300, 4, kLeft},
      {"first pixel past the left border", 104, 300, 4, kClient},
      {"right edge", 737, 300, 4, kRight},
      {"top edge", 400, 51, 4, kTop},
      {"bottom edge", 400, 528, 4, kBottom},
      {"top-left corner", 101, 51, 4, kTopLeft},
      {"top-right corner", 738, 52, 4, kTopRight},
      {"bottom-left corner", 101, 528, 4, kBottomLeft},
      {"bottom-right corner", 738, 528, 4, kBottomRight},
      {"bottom-right grip, 12 pixels in", 727, 517, 4, kBottomRight},
      {"just outside the grip", 725, 517, 4, kClient},
      {"bottom edge left of the grip", 720, 528, 4, kBottom},
      {"middle", 400, 300, 4, kClient},
      {"left edge without borders", 102, 300, 0, kClient},
      {"bottom-right without borders", 738, 528, 0, kClient},
      {"outside the window", 90, 300, 4, kClient},
  };
  for (const HitCase& c : cases)
    EXPECT_EQ(tlFrameBorderHitTest(w, Point{c.x, c.y}, c.border), c.expected) << c.where;
}

struct CentreCase {
  const char* what;
  Rect reference;
  Rect work;
  int width, height;
  int x, y;
};

TEST(FrameCentring, CentresOnTheReferenceAndKeepsInsideTheWorkArea) {
  const Rect screen = rect(0, 0, 1279, 1023);
  // For the owner near the right edge, the centred x is 1100 + 90 - 200 = 990. Its right edge 1389
  // passes 1279, so x becomes 1279 - 400 + 1 = 880. For the offset work area, y = 40 + 492 - 200 =
  // 332.
  const CentreCase cases[] = {
      {"on the work area", screen, screen, 610, 460, 335, 282},
      {"on an owner", rect(100, 100, 499, 399), screen, 200, 100, 200, 200},
      {"owner near the right edge: pushed left", rect(1100, 100, 1279, 399), screen, 400, 100, 880, 200},
      {"owner near the top-left: pushed right and down", rect(-200, -200, 99, 99), screen, 400, 300, 0, 0},
      {"larger than the work area: top-left corner", screen, screen, 1400, 1100, 0, 0},
      {"work area not at the origin", rect(0, 40, 1279, 1023), rect(0, 40, 1279, 1023), 600, 400, 340, 332},
  };
  for (const CentreCase& c : cases) {
    const Point p = tlCentredPosition(c.reference, c.work, c.width, c.height);
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.y, c.y) << c.what;
  }
}

}  // namespace
