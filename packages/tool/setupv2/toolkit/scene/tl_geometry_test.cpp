/*
 * Checks the geometry helpers the scene relies on: how transforms compose, invert and map
 * rectangles, the tolerance and half-open edge rules of the rectangle operations, and hit tests in
 * regions with rounded corners.
 */
#include <gtest/gtest.h>

#include "toolkit/scene/tl_rect_ops.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_transform.h"

namespace {

TEST(TlTransform, ComposesLocalFirstThenParent) {
  // A child at (5, 5) inside a parent scaled by 2 and moved to (100, 0).
  TlTransform child = TlTransform::fromTranslate(5, 5);
  TlTransform parent = TlTransform(2, 0, 0, 2, 100, 0);
  // child * parent applies the child first: (1, 2) moves to (6, 7), scaling by 2 gives (12, 14),
  // and the move adds 100 to x, so the result is (112, 14). This is the order sceneTransform uses.
  PointF p = (child * parent).map(PointF{1, 2});
  EXPECT_DOUBLE_EQ(p.x, 112);
  EXPECT_DOUBLE_EQ(p.y, 14);
}

TEST(TlTransform, InverseUndoesTheMapping) {
  TlTransform t(0, 1, -1, 0, 10, 20);  // a quarter turn and a move
  bool ok = false;
  TlTransform inv = t.inverted(&ok);
  ASSERT_TRUE(ok);
  PointF back = inv.map(t.map(PointF{3, -7}));
  EXPECT_NEAR(back.x, 3, 1e-12);
  EXPECT_NEAR(back.y, -7, 1e-12);

  // All four coefficients are equal, so the determinant is 0 and no inverse exists; ok reports
  // false.
  TlTransform singular(1, 1, 1, 1, 0, 0);
  singular.inverted(&ok);
  EXPECT_FALSE(ok);
}

TEST(TlTransform, MapRectBoundsTheTurnedCorners) {
  // The turned corners span x from -4 to 0 and y from 0 to 10, so the bounding rect swaps width
  // and height.
  RectF r = TlTransform(0, 1, -1, 0, 0, 0).mapRect(RectF{0, 0, 10, 4});
  EXPECT_DOUBLE_EQ(r.x, -4);
  EXPECT_DOUBLE_EQ(r.y, 0);
  EXPECT_DOUBLE_EQ(r.width, 4);
  EXPECT_DOUBLE_EQ(r.height, 10);
}

TEST(TlRectOps, ToleranceAndHalfOpenEdges) {
  // An excess of 1e-13 lies inside the comparison tolerance and 1e-9 outside it; the same
  // tolerance makes a width of 1e-13 a null rect.
  EXPECT_TRUE(tlFuzzyEqual(RectF{0, 0, 10, 10}, RectF{0, 0, 10 + 1e-13, 10}));
  EXPECT_FALSE(tlFuzzyEqual(RectF{0, 0, 10, 10}, RectF{0, 0, 10 + 1e-9, 10}));
  EXPECT_TRUE(tlIsNullRect(RectF{5, 5, 1e-13, 0}));
  EXPECT_TRUE(tlIsEmpty(RectF{0, 0, -3, 10}));
  EXPECT_TRUE(tlContains(RectF{0, 0, 10, 10}, PointF{0, 0}));
  // Half-open: the left and top edges belong to the rectangle, while the right edge at x 10 does
  // not.
  EXPECT_FALSE(tlContains(RectF{0, 0, 10, 10}, PointF{10, 5}));
  // Touching rectangles do not meet.
  EXPECT_FALSE(tlIntersects(RectF{0, 0, 10, 10}, RectF{10, 0, 10, 10}));
  RectF i = tlIntersected(RectF{0, 0, 10, 10}, RectF{5, -5, 10, 10});
  EXPECT_EQ(i, (RectF{5, 0, 5, 5}));
  EXPECT_EQ(tlUnited(RectF{}, RectF{1, 2, 3, 4}), (RectF{1, 2, 3, 4}));
}

TEST(TlRegion, RoundedCornersMissOutsideTheirEllipse) {
  TlRegion region;
  region.addRoundedRect(RectF{0, 0, 100, 50}, 20, 20);
  EXPECT_FALSE(region.contains(PointF{1, 1}));    // the very corner
  EXPECT_TRUE(region.contains(PointF{10, 1}));    // top edge, at the corner's centre column
  EXPECT_TRUE(region.contains(PointF{50, 25}));
  EXPECT_FALSE(region.contains(PointF{99, 49}));  // bottom-right corner
  EXPECT_FALSE(region.contains(PointF{100, 25}));
  // The added rect lies apart from the rounded one. The region takes both, and the bounding rect
  // spans 0 to 210 across and 0 to 50 down.
  region.addRect(RectF{200, 0, 10, 10});
  EXPECT_TRUE(region.contains(PointF{205, 5}));
  EXPECT_EQ(region.boundingRect(), (RectF{0, 0, 210, 50}));
  TlRegion empty;
  // A zero-width rect adds no area, so the region stays empty.
  empty.addRect(RectF{0, 0, 0, 10});
  EXPECT_TRUE(empty.isEmpty());
}

}  // namespace
