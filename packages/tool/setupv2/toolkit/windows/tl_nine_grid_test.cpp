// The nine-grid copies, checked copy by copy against the figures worked
// out by hand for a 60 x 20 picture with 3-pixel margins.
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/windows/tl_nine_grid.h"

namespace {

TlImageCopy copy(double sx, double sy, double sw, double sh, double tx, double ty, double tw, double th) {
  return TlImageCopy{RectF{sx, sy, sw, sh}, RectF{tx, ty, tw, th}};
}

bool has(const std::vector<TlImageCopy>& plan, const TlImageCopy& c) {
  return std::find(plan.begin(), plan.end(), c) != plan.end();
}

const TlNineGridMargins kThree{3, 3, 3, 3};

TEST(NineGrid, APictureAtItsOwnSizeOrWithoutMarginsIsDrawnWhole) {
  struct Case {
    const char* what;
    RectF item;
    TlNineGridMargins margins;
  } cases[] = {
      {"own size", RectF{0, 0, 60, 20}, kThree},
      {"own size, moved", RectF{5, 7, 60, 20}, kThree},
      {"no margins, stretched", RectF{0, 0, 200, 80}, TlNineGridMargins{}},
  };
  for (const Case& c : cases) {
    const auto plan = tlNineGridPlan(60, 20, c.item, c.margins, true);
    ASSERT_EQ(plan.size(), 1u) << c.what;
    EXPECT_EQ(plan[0], (TlImageCopy{RectF{0, 0, 60, 20}, c.item})) << c.what;
  }
}

TEST(NineGrid, WiderItemCopiesCornersTilesEdgesAndStretchesTheTrimmedCentre) {
  const auto plan = tlNineGridPlan(60, 20, RectF{0, 0, 100, 20}, kThree, true);
  // Corners 1:1.
  EXPECT_TRUE(has(plan, copy(0, 0, 3, 3, 0, 0, 3, 3)));
  EXPECT_TRUE(has(plan, copy(57, 0, 3, 3, 97, 0, 3, 3)));
  EXPECT_TRUE(has(plan, copy(0, 17, 3, 3, 0, 17, 3, 3)));
  EXPECT_TRUE(has(plan, copy(57, 17, 3, 3, 97, 17, 3, 3)));
  // The 94-pixel top and bottom spans: a 54-pixel tile, then 40 pixels.
  EXPECT_TRUE(has(plan, copy(3, 0, 54, 3, 3, 0, 54, 3)));
  EXPECT_TRUE(has(plan, copy(3, 0, 40, 3, 57, 0, 40, 3)));
  EXPECT_TRUE(has(plan, copy(3, 17, 54, 3, 3, 17, 54, 3)));
  EXPECT_TRUE(has(plan, copy(3, 17, 40, 3, 57, 17, 40, 3)));
  // The 14-pixel sides: one tile each.
  EXPECT_TRUE(has(plan, copy(0, 3, 3, 14, 0, 3, 3, 14)));
  EXPECT_TRUE(has(plan, copy(57, 3, 3, 14, 97, 3, 3, 14)));
  // Centre: columns 3..55 (one trimmed, the widths differ), rows 3..16;
  // drawn first, padded only where it is stretched and has an edge.
  EXPECT_EQ(plan.front(), copy(3, 3, 53, 14, 3, 3, 94, 14));
  EXPECT_TRUE(plan.front().padLeft);
  EXPECT_FALSE(plan.front().padTop);
  EXPECT_EQ(plan.size(), 11u);
}

TEST(NineGrid, WithoutFillCentreOnlyTheBorderIsDrawn) {
  const auto with = tlNineGridPlan(60, 20, RectF{0, 0, 100, 20}, kThree, true);
  const auto without = tlNineGridPlan(60, 20, RectF{0, 0, 100, 20}, kThree, false);
  ASSERT_EQ(without.size() + 1, with.size());
  for (const TlImageCopy& c : without) EXPECT_EQ(c.source.width * c.source.height, c.target.width * c.target.height);
}

TEST(NineGrid, TallerItemTilesTheSidesAndTrimsTheCentreRows) {
  // 9 x 9 picture, margins 3: centre 3 x 3. Item 9 x 20: side span 14 =
  // tiles of 3, 3, 3, 3 and 2.
  const auto plan = tlNineGridPlan(9, 9, RectF{0, 0, 9, 20}, kThree, true);
  EXPECT_TRUE(has(plan, copy(0, 3, 3, 3, 0, 3, 3, 3)));
  EXPECT_TRUE(has(plan, copy(0, 3, 3, 2, 0, 15, 3, 2)));
  EXPECT_TRUE(has(plan, copy(6, 3, 3, 2, 6, 15, 3, 2)));
  // Same width: no column trim; rows 3..5 trimmed to 3..4.
  EXPECT_TRUE(has(plan, copy(3, 3, 3, 2, 3, 3, 3, 14)));
}

TEST(NineGrid, NothingForAnEmptyPictureOrItem) {
  EXPECT_TRUE(tlNineGridPlan(0, 20, RectF{0, 0, 10, 10}, kThree, true).empty());
  EXPECT_TRUE(tlNineGridPlan(60, 20, RectF{0, 0, 0, 10}, kThree, true).empty());
  EXPECT_TRUE(tlNineGridPlan(60, 20, RectF{0, 0, 10, -1}, kThree, true).empty());
}

TEST(NineGrid, InclusiveRectRoundsHalvesUp) {
  EXPECT_EQ(tlInclusiveRect(RectF{0, 0, 120, 22}), (Rect{0, 0, 119, 21}));
  EXPECT_EQ(tlInclusiveRect(RectF{0.5, 1.4, 10, 10}), (Rect{1, 1, 10, 10}));
}

}  // namespace
