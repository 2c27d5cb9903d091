// The mapping between logical units and device pixels: rectangles at the
// display scales the programs meet, the neighbours that must not part or
// overlap, and the round trips that events and windows make.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/windows/tl_device_scale.h"

namespace {

Rect rect(int l, int t, int r, int b) { return Rect{l, t, r, b}; }

TEST(DeviceScale, RectanglesMapEdgeByEdge) {
  struct Case {
    double scale;
    Rect logical;
    Rect device;
  } cases[] = {
      {1.0, rect(10, 20, 109, 49), rect(10, 20, 109, 49)},
      {2.0, rect(10, 20, 109, 49), rect(20, 40, 219, 99)},
      // 1.25: 10 -> 12.5 rounds up to 13, the far edge 110 -> 137.5 -> 138.
      {1.25, rect(10, 20, 109, 49), rect(13, 25, 137, 62)},
      // 1.5: odd edges land on halves and round up.
      {1.5, rect(1, 3, 2, 4), rect(2, 5, 4, 7)},
      {1.5, rect(0, 0, 609, 459), rect(0, 0, 914, 689)},
      {1.25, rect(0, 0, 609, 459), rect(0, 0, 762, 574)},
      // Empty stays empty.
      {2.0, Rect(), Rect()},
  };
  for (const Case& c : cases) {
    const Rect got = TlDeviceScale(c.scale).toDevice(c.logical);
    EXPECT_EQ(got, c.device) << "scale " << c.scale << " logical " << c.logical.left << "," << c.logical.top
                             << " got " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

TEST(DeviceScale, NeighboursShareTheirDeviceEdgeAtEveryScale) {
  // Two items side by side (a at [x, x+w), b from x+w on): no column may be
  // left out between them or painted by both, wherever they stand.
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5}) {
    const TlDeviceScale s(scale);
    for (int x = 0; x < 40; ++x) {
      for (int w = 1; w < 9; ++w) {
        const Rect a = s.toDevice(rect(x, 0, x + w - 1, 0));
        const Rect b = s.toDevice(rect(x + w, 0, x + w + 4, 0));
        ASSERT_EQ(a.right + 1, b.left) << "scale " << scale << " x " << x << " w " << w;
      }
    }
  }
}

TEST(DeviceScale, PointsAndWindowsSurviveTheRoundTrip) {
  for (double scale : {1.0, 1.25, 1.5, 2.0}) {
    const TlDeviceScale s(scale);
    // A device pixel seen as a logical point maps back onto the same pixel.
    for (int d = -7; d < 300; d += 3) {
      const PointF logical = s.toLogical(Point{d, d + 1});
      EXPECT_EQ(s.toDevice(logical.x), d) << scale;
      EXPECT_EQ(s.toDevice(logical.y), d + 1) << scale;
    }
    // A logical window size comes back from its device size unchanged, and
    // keeps its device size wherever the window stands.
    for (int w : {610, 614, 300, 77}) {
      const Rect device = s.windowToDevice(rect(0, 0, w - 1, 459));
      EXPECT_EQ(s.windowToLogical(device).right, w - 1) << scale << " " << w;
      for (int x : {0, 1, 3, 333}) {
        const Rect moved = s.windowToDevice(rect(x, 0, x + w - 1, 459));
        EXPECT_EQ(moved.right - moved.left, device.right - device.left) << scale << " " << w << " at " << x;
      }
    }
  }
}

TEST(DeviceScale, DirtyAreasCoverEveryTouchedPixel) {
  struct Case {
    double scale;
    RectF logical;
    Rect device;
  } cases[] = {
      {1.0, RectF{10, 10, 5, 5}, rect(10, 10, 14, 14)},
      {1.5, RectF{10, 10, 5, 5}, rect(15, 15, 22, 22)},
      {1.25, RectF{0.5, 0.5, 1, 1}, rect(0, 0, 1, 1)},
      {2.0, RectF{3, 4, 0, 5}, Rect()},
  };
  for (const Case& c : cases) EXPECT_EQ(TlDeviceScale(c.scale).coveringDevicePixels(c.logical), c.device) << c.scale;
}

TEST(DeviceScale, DpiGivesTheFactorAndNonsenseGivesOne) {
  EXPECT_EQ(TlDeviceScale::fromDpi(96).factor(), 1.0);
  EXPECT_EQ(TlDeviceScale::fromDpi(120).factor(), 1.25);
  EXPECT_EQ(TlDeviceScale::fromDpi(144).factor(), 1.5);
  EXPECT_EQ(TlDeviceScale::fromDpi(192).factor(), 2.0);
  EXPECT_EQ(TlDeviceScale::fromDpi(192).dpi(), 192);
  EXPECT_EQ(TlDeviceScale::fromDpi(0).factor(), 1.0);
  EXPECT_EQ(TlDeviceScale(-2).factor(), 1.0);
  EXPECT_EQ(TlDeviceScale(std::nan("")).factor(), 1.0);
}

}  // namespace
