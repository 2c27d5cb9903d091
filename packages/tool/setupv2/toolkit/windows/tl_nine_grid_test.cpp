// The nine-grid copies, checked copy by copy against the figures worked
// out by hand for a 60 x 20 picture with 3-pixel margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The 60 x 20 picture with 3-unit margins drawn into a 100 x 20 item at
// each display scale, from its variant for that scale: round(60 s) x
// round(20 s) pixels, margins round(3 s) pixels.
TEST(NineGrid, AtEachScaleTheMarginsScaleWithThePictureAndEveryCopyLandsOnWholeDevicePixels) {
  struct Case {
    double scale;
    int width, height;  // the picture's pixels
    int margin;         // picture pixels
    int firstTile, lastTile;  // device widths of the top edge's tiles
  } cases[] = {
      {1, 60, 20, 3, 54, 40},
      {1.25, 75, 25, 4, 67, 50},
      {1.5, 90, 30, 5, 80, 60},
      {2, 120, 40, 6, 108, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const double s = c.scale;
    const int deviceWidth = static_cast<int>(100 * s), deviceHeight = static_cast<int>(20 * s);
    const auto plan = tlNineGridPlan(c.width, c.height, RectF{0, 0, 100, 20}, kThree, true, s);
    auto device = [s](const RectF& r) { return RectF{r.x * s, r.y * s, r.width * s, r.height * s}; };
    auto sameAs = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    const int m = c.margin, right = c.width - m, bottom = c.height - m;
    // Corners: margin x margin picture pixels onto as many device pixels at
    // the item's corners.
    const struct {
      double sx, sy, x, y;
    } corners[] = {{0, 0, 0, 0},
                   {double(right), 0, double(deviceWidth - m), 0},
                   {0, double(bottom), 0, double(deviceHeight - m)},
                   {double(right), double(bottom), double(deviceWidth - m), double(deviceHeight - m)}};
    for (const auto& k : corners) {
      const bool found = std::any_of(plan.begin(), plan.end(), [&](const TlImageCopy& copy) {
        const RectF d = device(copy.target);
        return copy.source == (RectF{k.sx, k.sy, double(m), double(m)}) && sameAs(d.x, k.x) && sameAs(d.y, k.y) &&
               sameAs(d.width, m) && sameAs(d.height, m);
      });
      EXPECT_TRUE(found) << "corner from " << k.sx << "," << k.sy;
    }
    // The top edge is tiled from the centre columns: a whole tile, then the
    // rest, together exactly the span between the corners.
    std::vector<double> tiles;
    for (const TlImageCopy& copy : plan) {
      if (copy.source.y == 0 && copy.source.x == m) tiles.push_back(device(copy.target).width);
    }
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_TRUE(sameAs(tiles[0], c.firstTile)) << tiles[0];
    EXPECT_TRUE(sameAs(tiles[1], c.lastTile)) << tiles[1];
    EXPECT_EQ(c.firstTile + c.lastTile + 2 * m, deviceWidth);
    // Everything but the stretched centre is copied 1:1 on whole device
    // pixels.
    for (std::size_t i = 1; i < plan.size(); ++i) {
      const RectF d = device(plan[i].target);
      EXPECT_TRUE(sameAs(d.width, plan[i].source.width) && sameAs(d.height, plan[i].source.height)) << "copy " << i;
      EXPECT_TRUE(sameAs(d.x, std::round(d.x)) && sameAs(d.y, std::round(d.y))) << "copy " << i;
    }
    // The centre fills what the border leaves, in device pixels.
    const RectF centre = device(plan.front().target);
    EXPECT_TRUE(sameAs(centre.x, m) && sameAs(centre.width, deviceWidth - 2 * m)) << centre.x << " " << centre.width;
  }
}

TEST(NineGrid, AtAScaleAnItemOfThePicturesOwnPixelsGetsTheWholePictureOneToOne) {
  // A 22-unit item at 1.25 is 27.5 device pixels, which round to the
  // 28-pixel picture: drawn whole at its own size (22.4 units), not
  // squeezed by half a pixel.
  const auto plan = tlNineGridPlan(28, 28, RectF{2, 3, 22, 22}, kThree, true, 1.25);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].source, (RectF{0, 0, 28, 28}));
  EXPECT_DOUBLE_EQ(plan[0].target.x, 2);
  EXPECT_DOUBLE_EQ(plan[0].target.y, 3);
  EXPECT_DOUBLE_EQ(plan[0].target.width * 1.25, 28);
  EXPECT_DOUBLE_EQ(plan[0].target.height * 1.25, 28);
  EXPECT_TRUE(tlNineGridPlan(28, 28, RectF{0, 0, 22, 22}, kThree, true, 0).empty());
}

TEST(NineGrid, InclusiveRectRoundsHalvesUp) {
  EXPECT_EQ(tlInclusiveRect(RectF{0, 0, 120, 22}), (Rect{0, 0, 119, 21}));
  EXPECT_EQ(tlInclusiveRect(RectF{0.5, 1.4, 10, 10}), (Rect{1, 1, 10, 10}));
}

}  // namespace
