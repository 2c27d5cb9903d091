// Items drawn into a bitmap: nine-grid corners stay unscaled at any size,
// the pixmap item scales its picture, the rectangle and frame fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_rect_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/object/tl_class_info.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"

using namespace tl_item_test;

extern const TlResourceTable tlResourcesTestTable;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// 9 x 9: corners (3 x 3) red, the corner pixel touching the centre
// yellow (so a scaled corner would move it), edges green, centre blue.
std::uint32_t ninePatch(int x, int y, int w, int h) {
  const bool edgeX = x < 3 || x >= w - 3;
  const bool edgeY = y < 3 || y >= h - 3;
  if (edgeX && edgeY) return (x == 2 && y == 2) ? kYellow : kRed;
  if (edgeX || edgeY) return kGreen;
  return kBlue;
}

TEST(ItemPaint, NineGridKeepsTheCornersUnscaledAtAnySize) {
  const TlImage picture = makeImage(9, 9, &ninePatch);
  for (const auto& size : {std::pair<int, int>{9, 9}, {40, 9}, {9, 33}, {57, 41}}) {
    SceneFixture fixture;
    auto* item = new TlGraphicsMarginsPixmapItem();
    fixture.scene().addItem(item);
    item->setImage(picture);
    item->setMargins(3, 3, 3, 3);
    item->setGeometry(4, 5, size.first, size.second);
    Canvas canvas(80, 60);
    canvas.render(fixture.scene());
    const int right = 4 + size.first - 1, bottom = 5 + size.second - 1;
    SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
    // The yellow pixel stays where the picture has it, next to the centre.
    EXPECT_EQ(canvas.pixel(4 + 2, 5 + 2), kYellow);
    EXPECT_EQ(canvas.pixel(4, 5), kRed);
    EXPECT_EQ(canvas.pixel(4 + 1, 5 + 1), kRed);
    EXPECT_EQ(canvas.pixel(right, 5), kRed);
    EXPECT_EQ(canvas.pixel(right - 2, 5 + 2), kRed);
    EXPECT_EQ(canvas.pixel(4, bottom), kRed);
    EXPECT_EQ(canvas.pixel(right, bottom), kRed);
    EXPECT_EQ(canvas.pixel(right - 2, bottom - 2), kRed);
    // Edges stay edges, the centre stays the centre.
    EXPECT_EQ(canvas.pixel(4 + size.first / 2, 5), kGreen);
    EXPECT_EQ(canvas.pixel(4, 5 + size.second / 2), kGreen);
    EXPECT_EQ(canvas.pixel(4 + size.first / 2, 5 + size.second / 2), kBlue);
    // No seam: every pixel across the middle row and down the middle
    // column is fully opaque (a stretched centre must not bleed
    // transparency from outside its source rectangle).
    for (int x = 4; x <= right; ++x) EXPECT_EQ(canvas.pixel(x, 5 + size.second / 2) >> 24, 0xFFu) << "x " << x;
    for (int y = 5; y <= bottom; ++y) EXPECT_EQ(canvas.pixel(4 + size.first / 2, y) >> 24, 0xFFu) << "y " << y;
    // Nothing outside the item.
    EXPECT_EQ(canvas.pixel(right + 1, bottom + 1) >> 24, 0u);
  }
}

TEST(ItemPaint, WithoutFillCentreTheMiddleStaysEmpty) {
  SceneFixture fixture;
  auto* item = new TlGraphicsMarginsPixmapItem();
  fixture.scene().addItem(item);
  item->setImage(makeImage(9, 9, &ninePatch));
  item->setMargins(3, 3, 3, 3);
  item->setFillCenter(false);
  item->setGeometry(0, 0, 30, 30);
  Canvas canvas(40, 40);
  canvas.render(fixture.scene());
  EXPECT_EQ(canvas.pixel(15, 15) >> 24, 0u);
  EXPECT_EQ(canvas.pixel(15, 1), kGreen);
}

TEST(ItemPaint, PixmapItemTakesThePictureSizeAndScalesToItsOwn) {
  SceneFixture fixture;
  auto* item = new TlGraphicsPixmapItem();
  fixture.scene().addItem(item);
  item->setImage(makeImage(4, 4, [](int, int, int, int) -> std::uint32_t { return 0xFF0000FF; }));
  EXPECT_EQ(item->rect(), (RectF{0, 0, 4, 4}));
  item->resize(20, 10);
  Canvas canvas(30, 30);
  canvas.render(fixture.scene());
  EXPECT_EQ(canvas.pixel(10, 5), kBlue);
  EXPECT_EQ(canvas.pixel(25, 5) >> 24, 0u);

  item->setImage(TlImage());
  EXPECT_EQ(item->rect(), (RectF{0, 0, 0, 0}));
}

// The test table's patch.png: the 9 x 9 nine-patch above drawn as a
// vector picture, held at 1x, 1.5x and 2x. Its top-left corner has a
// half-unit yellow dot against the centre: one whole pixel (5, 5) at 2x,
// a blend at 1x.
TlImage tablePatch() {
  tlResourceLib()->registerResourceTable(tlResourcesTestTable);
  return imageFromUrl(TlUrl("dll:///test/patch.png"));
}

TEST(ItemPaint, AtTwiceTheScalePicturesAreDrawnFromTheirOwnPixelsOneToOne) {
  const TlImage patch = tablePatch();
  ASSERT_FALSE(patch.isNull());
  {
    SceneFixture fixture;
    auto* item = new TlGraphicsMarginsPixmapItem();
    fixture.scene().addItem(item);
    item->setImage(patch);
    item->setMargins(3, 3, 3, 3);
    item->setGeometry(8, 8, 20, 16);
    Canvas canvas(64, 56);
    canvas.render(fixture.scene(), 2);
    // Device rectangle 16..55 x 16..47; corners of 6 x 6 pixels.
    EXPECT_EQ(canvas.pixel(16 + 5, 16 + 5), kYellow);
    EXPECT_EQ(canvas.pixel(16 + 4, 16 + 5), kRed);
    EXPECT_EQ(canvas.pixel(16 + 5, 16 + 4), kRed);
    EXPECT_EQ(canvas.pixel(16, 16), kRed);
    EXPECT_EQ(canvas.pixel(55, 16), kRed);
    EXPECT_EQ(canvas.pixel(50, 21), kRed);
    EXPECT_EQ(canvas.pixel(49, 16), kGreen);
    EXPECT_EQ(canvas.pixel(55, 47), kRed);
    EXPECT_EQ(canvas.pixel(16, 42), kRed);
    EXPECT_EQ(canvas.pixel(16, 41), kGreen);
    EXPECT_EQ(canvas.pixel(36, 32), kBlue);
    EXPECT_EQ(canvas.pixel(56, 16) >> 24, 0u);
    EXPECT_EQ(canvas.pixel(55, 48) >> 24, 0u);
  }
  {
    SceneFixture fixture;
    auto* item = new TlGraphicsPixmapItem();
    fixture.scene().addItem(item);
    item->setImage(patch);
    item->setPos(3, 3);
    EXPECT_EQ(item->rect(), (RectF{0, 0, 9, 9}));  // logical, whatever the scale
    Canvas canvas(30, 30);
    canvas.render(fixture.scene(), 2);
    EXPECT_EQ(canvas.pixel(6 + 5, 6 + 5), kYellow);
    EXPECT_EQ(canvas.pixel(6 + 4, 6 + 5), kRed);
    EXPECT_EQ(canvas.pixel(6 + 17, 6 + 17), kRed);
    EXPECT_EQ(canvas.pixel(6 + 18, 6 + 18) >> 24, 0u);
  }
}

TEST(ItemPaint, AtFractionalScalesANineGridHasNoSeams) {
  // 1.5x from the table's own picture, 1.25x resampled from it.
  for (double scale : {1.25, 1.5}) {
    SCOPED_TRACE(scale);
    SceneFixture fixture;
    auto* item = new TlGraphicsMarginsPixmapItem();
    fixture.scene().addItem(item);
    item->setImage(tablePatch());
    item->setMargins(3, 3, 3, 3);
    item->setGeometry(8, 8, 20, 16);
    Canvas canvas(64, 56);
    canvas.render(fixture.scene(), scale);
    const int left = static_cast<int>(8 * scale), top = left;
    const int right = static_cast<int>(28 * scale) - 1, bottom = static_cast<int>(24 * scale) - 1;
    EXPECT_EQ(canvas.pixel(left, top), kRed);
    EXPECT_EQ(canvas.pixel(right, top), kRed);
    EXPECT_EQ(canvas.pixel(left, bottom), kRed);
    EXPECT_EQ(canvas.pixel(right, bottom), kRed);
    EXPECT_EQ(canvas.pixel((left + right) / 2, top), kGreen);
    EXPECT_EQ(canvas.pixel(left, (top + bottom) / 2), kGreen);
    EXPECT_EQ(canvas.pixel((left + right) / 2, (top + bottom) / 2), kBlue);
    for (int x = left; x <= right; ++x) {
      EXPECT_EQ(canvas.pixel(x, (top + bottom) / 2) >> 24, 0xFFu) << "x " << x;
      EXPECT_EQ(canvas.pixel(x, top) >> 24, 0xFFu) << "x " << x;
    }
    for (int y = top; y <= bottom; ++y) {
      EXPECT_EQ(canvas.pixel((left + right) / 2, y) >> 24, 0xFFu) << "y " << y;
      EXPECT_EQ(canvas.pixel(right, y) >> 24, 0xFFu) << "y " << y;
    }
    EXPECT_EQ(canvas.pixel(right + 1, top) >> 24, 0u);
    EXPECT_EQ(canvas.pixel(left, bottom + 1) >> 24, 0u);
  }
}

TEST(ItemPaint, RectAndFrameBackgroundFillWithTheirColours) {
  SceneFixture fixture;
  auto* rect = static_cast<TlGraphicsRectItem*>(TlClassRegistry::instance().create("TlGraphicsRectItem"));
  ASSERT_NE(rect, nullptr);
  fixture.scene().addItem(rect);
  rect->setGeometry(0, 0, 10, 10);
  auto* frame = new TlGraphicsFrameItem();
  fixture.scene().addItem(frame);
  frame->setGeometry(20, 0, 10, 10);
  Canvas canvas(40, 20);
  canvas.render(fixture.scene());
  EXPECT_EQ(canvas.pixel(5, 5), 0xFFFFFFFFu);  // default white
  EXPECT_EQ(canvas.pixel(25, 5) >> 24, 0u);     // no background colour
  frame->setBackgroundColor(TlColor(0, 0, 255, 255));
  rect->setColor(TlColor(255, 0, 0, 128));
  Canvas again(40, 20);
  again.render(fixture.scene());
  EXPECT_EQ(again.pixel(25, 5), kBlue);
  EXPECT_EQ(again.pixel(5, 5) >> 24, 128u);
}

// A translucent nine-patch: alpha falls from the border to the middle.
std::uint32_t translucentPatch(int x, int y, int w, int h) {
  const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
  const std::uint32_t alpha = edge >= 3 ? 96 : 255 - edge * 40;
  return (alpha << 24) | ((40u + x * 20) << 16) | ((200u - y * 15) << 8) | 120u;
}

// What a cached item composes equals what the item paints without a cache:
// opaque pictures straight onto the background, and translucent ones the
// way an item below full opacity always goes, through pixels of its own.
TEST(ItemPaint, ACachedItemLooksAsItsDirectPaintAtEveryScaleAndPlace) {
  const TlImage opaque = tablePatch();
  const TlImage translucent = makeImage(9, 9, &translucentPatch);
  const struct {
    double scale, offset, opacity;
    bool translucent;
  } cases[] = {
      {1, 0, 1, false},      {1, 0.3, 1, false},      {1, 0.5, 1, false},    {1.25, 0, 1, false},
      {1.25, 0.2, 1, false}, {1.5, 0, 1, false},      {1.5, 1.0 / 3, 1, false}, {2, 0, 1, false},
      {2, 0.25, 1, false},   {2, 0.5, 1, false},      {1, 0, 0.6, false},    {1.25, 0.2, 0.35, false},
      {2, 0, 0.6, false},    {1, 0, 0.6, true},       {1.25, 0, 0.999, true}, {1.5, 0, 0.35, true},
      {2, 0, 0.6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", offset " + std::to_string(c.offset) + ", opacity " +
                 std::to_string(c.opacity) + (c.translucent ? ", translucent" : ", opaque"));
    SceneFixture fixture;
    auto* back = static_cast<TlGraphicsRectItem*>(TlClassRegistry::instance().create("TlGraphicsRectItem"));
    fixture.scene().addItem(back);
    back->setGeometry(0, 0, 80, 60);
    back->setColor(TlColor(30, 60, 90, 200));
    auto* grid = new TlGraphicsMarginsPixmapItem();
    fixture.scene().addItem(grid);
    grid->setImage(c.translucent ? translucent : opaque);
    grid->setMargins(3, 3, 3, 3);
    grid->setFillCenter(true);
    grid->setGeometry(8 + c.offset, 4 + c.offset, 50, 30);
    grid->setOpacity(c.opacity);
    const int w = static_cast<int>(std::ceil(80 * c.scale)), h = static_cast<int>(std::ceil(60 * c.scale));
    // The reference: the same item without the flag, painted directly.
    const auto paintDirectly = [&](Canvas& canvas) {
      grid->setFlag(TlGraphicsItem::ItemCachesPaint, false);
      canvas.render(fixture.scene(), c.scale);
      grid->setFlag(TlGraphicsItem::ItemCachesPaint, true);
    };
    Canvas direct(w, h, Canvas::Surface::Window);
    paintDirectly(direct);
    Canvas drawing(w, h, Canvas::Surface::Window);
    drawing.render(fixture.scene(), c.scale);
    // Only a corner on a whole device pixel is cached.
    const double left = (8 + c.offset) * c.scale, top = (4 + c.offset) * c.scale;
    ASSERT_EQ(grid->hasPaintCache(), left == std::floor(left) && top == std::floor(top));
    Canvas composed(w, h, Canvas::Surface::Window);
    composed.render(fixture.scene(), c.scale);
    int x = -1, y = -1;
    EXPECT_EQ(drawing.differingPixels(direct, &x, &y), 0) << "first at " << x << ", " << y;
    EXPECT_EQ(composed.differingPixels(direct, &x, &y), 0) << "first at " << x << ", " << y;
    // A move by whole device pixels composes the same pixels elsewhere.
    grid->setPos(PointF{grid->pos().x + 2 / c.scale, grid->pos().y});
    const bool kept = grid->hasPaintCache();
    Canvas moved(w, h, Canvas::Surface::Window), movedDirect(w, h, Canvas::Surface::Window);
    moved.render(fixture.scene(), c.scale);
    EXPECT_EQ(grid->hasPaintCache(), kept) << "a whole-pixel move keeps the pixels";
    paintDirectly(movedDirect);
    EXPECT_EQ(moved.differingPixels(movedDirect, &x, &y), 0) << "moved: first at " << x << ", " << y;
  }
}

}  // namespace
