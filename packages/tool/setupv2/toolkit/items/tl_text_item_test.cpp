// Text items: measuring, wrapping at a width, colour without re-measuring,
// the alpha text is drawn with, fonts that are missing, kept pixels of a
// caption at any sub-pixel place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/items/tl_text_render.h"

using namespace tl_item_test;
using tl_scene_test::utf8;

namespace {

class TextItem : public ::testing::Test {
 protected:
  ~TextItem() override { TlTextFont::setDefaultFont(saved_); }
  TlTextFont saved_ = TlTextFont::defaultFont();
};

TEST_F(TextItem, NewFontsCopyTheDefaultFontAsItIsThen) {
  const TlTextFont before;
  EXPECT_EQ(before.family, TlString(L"SimSun"));
  EXPECT_EQ(before.size, 14.0);
  EXPECT_EQ(before.style, 0);
  EXPECT_EQ(before.color, TlColor(0, 0, 0, 255));
  TlTextFont::setDefaultSize(12);
  EXPECT_EQ(TlTextFont().size, 12.0);
  EXPECT_EQ(before.size, 14.0);
  TlGraphicsSimpleTextItem item;
  EXPECT_EQ(item.font().size, 12.0);
}

TEST_F(TextItem, TheItemTakesTheMeasuredSizeAndColourDoesNotChangeIt) {
  TlGraphicsSimpleTextItem item;
  item.setText(L"Hello");
  const RectF one = item.rect();
  EXPECT_GT(one.width, 10);
  EXPECT_GT(one.height, 5);
  item.setText(L"Hello, hello");
  EXPECT_GT(item.width(), one.width);
  const RectF measured = item.rect();
  item.setColor(TlColor(10, 20, 30, 128));
  EXPECT_EQ(item.rect(), measured);
  EXPECT_EQ(item.font().color, TlColor(10, 20, 30, 128));
  item.setFontSize(28);
  EXPECT_GT(item.height(), measured.height * 1.5);
}

TEST_F(TextItem, TrailingSpacesCount) {
  TlGraphicsSimpleTextItem plain, spaced;
  plain.setText(L"ab");
  spaced.setText(L"ab    ");
  EXPECT_GT(spaced.width(), plain.width());
}

TEST_F(TextItem, MeasuringWithAWidthWrapsAndReportsTheHeightUsed) {
  const TlTextFont font(TlString(L"Tahoma"), 14);
  const TlString text(L"one two three four five six seven eight nine ten eleven twelve");
  const SizeF line = tlMeasureText(text, font);
  const SizeF wrapped = tlMeasureTextInWidth(text, font, 100);
  EXPECT_EQ(wrapped.width, 100);
  EXPECT_EQ(wrapped.height, std::ceil(wrapped.height));
  EXPECT_GT(wrapped.height, 3 * line.height);
  const SizeF wide = tlMeasureTextInWidth(text, font, line.width + 50);
  EXPECT_NEAR(wide.height, std::ceil(line.height), 1.0);

  // The item measures the same way, and drawn at that size the wrapped
  // lines all show.
  SceneFixture fixture;
  auto* item = new TlGraphicsSimpleTextItem();
  fixture.scene().addItem(item);
  item->setFont(font);
  item->setText(text);
  const SizeF size = item->measureInWidth(100);
  EXPECT_EQ(size.width, wrapped.width);
  EXPECT_EQ(size.height, wrapped.height);
  item->resize(size.width, size.height);
  Canvas canvas(120, static_cast<int>(size.height) + 20);
  canvas.render(fixture.scene());
  int inkedLastLine = 0;
  for (int y = static_cast<int>(size.height) - static_cast<int>(line.height); y < size.height; ++y)
    for (int x = 0; x < 100; ++x) inkedLastLine += (canvas.pixel(x, y) >> 24) != 0 ? 1 : 0;
  EXPECT_GT(inkedLastLine, 10);
}

TEST_F(TextItem, OpaqueTextIsDrawnWithAlpha254OthersAsStored) {
  EXPECT_EQ(tlTextArgb(TlColor(1, 2, 3, 255)), 0xFE010203u);
  EXPECT_EQ(tlTextArgb(TlColor(1, 2, 3, 128)), 0x80010203u);
}

int inkedPixels(const Canvas& canvas, int w, int h) {
  int inked = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) inked += (canvas.pixel(x, y) >> 24) != 0 ? 1 : 0;
  return inked;
}

// A text is drawn in a rectangle exactly as large as it measured: no glyph
// may fall off the line (a lone "+" used to vanish).
TEST_F(TextItem, EveryGlyphOfAMeasuredTextIsDrawn) {
  for (const wchar_t* s : {L"+", L"-", L"a+", L"OK"}) {
    SceneFixture fixture;
    auto* item = new TlGraphicsSimpleTextItem();
    fixture.scene().addItem(item);
    item->setText(s);
    item->setPos(3.5, 2);
    Canvas canvas(60, 30);
    canvas.render(fixture.scene());
    EXPECT_GT(inkedPixels(canvas, 60, 30), 3) << utf8(TlString(s));
  }
}

TEST_F(TextItem, AMissingFamilyStillMeasuresAndDraws) {
  TlGraphicsSimpleTextItem item;
  TlTextFont font(TlString(L"No Such Family 42"), 16);
  font.color = TlColor(0, 0, 0, 255);
  item.setFont(font);
  item.setText(L"Readable");
  EXPECT_GT(item.width(), 20);
  SceneFixture fixture;
  auto* drawn = new TlGraphicsSimpleTextItem();
  fixture.scene().addItem(drawn);
  drawn->setFont(font);
  drawn->setText(L"Readable");
  Canvas canvas(120, 40);
  canvas.render(fixture.scene());
  EXPECT_GT(inkedPixels(canvas, 120, 40), 30);
}

// Counts its paints, so that a composition from kept pixels can be told
// from a fresh draw.
class CountingTextItem : public TlGraphicsSimpleTextItem {
 public:
  void paint(TlScenePainter& painter, const TlPaintOption& option) override {
    ++paints;
    TlGraphicsSimpleTextItem::paint(painter, option);
  }
  int paints = 0;
};

// A caption's kept pixels, at any fraction of a device pixel and any
// scale, are exactly what drawing it there directly gives; a move by whole
// device pixels composes them again without a draw; below full opacity,
// off whole pixels, it is drawn directly (its own way through a layer).
TEST_F(TextItem, ACaptionsKeptPixelsEqualItsDirectDrawAtAnyOffset) {
  const struct {
    double scale, dx, dy;
  } cases[] = {
      {1, 0, 0},     {1, 0.5, 0},      {1, 0.3, 0.7},  {1.25, 0.5, 0.25}, {1.25, 0.1, 0},
      {1.5, 1.0 / 3, 0.5}, {2, 0.5, 0.5}, {2, 0.25, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", at +" + std::to_string(c.dx) + ", +" +
                 std::to_string(c.dy));
    SceneFixture fixture;
    auto* item = new CountingTextItem();
    fixture.scene().addItem(item);
    item->setText(L"确定 OK");
    // Room to spare: text is measured at the system's scale (here 100 %),
    // and drawn at another one its hinted glyphs can run wider and wrap.
    item->resize(item->width() + 12, item->height());
    item->setPos(5 + c.dx, 3 + c.dy);
    const int w = static_cast<int>(std::ceil(90 * c.scale)), h = static_cast<int>(std::ceil(30 * c.scale));
    const auto direct = [&] {
      auto canvas = std::make_unique<Canvas>(w, h, Canvas::Surface::Window);
      item->setFlag(TlGraphicsItem::ItemCachesPaint, false);
      canvas->render(fixture.scene(), c.scale);
      item->setFlag(TlGraphicsItem::ItemCachesPaint, true);
      return canvas;
    };
    const auto cached = [&] {
      auto canvas = std::make_unique<Canvas>(w, h, Canvas::Surface::Window);
      canvas->render(fixture.scene(), c.scale);
      return canvas;
    };
    int x = -1, y = -1;
    const auto reference = direct();
    ASSERT_GT(inkedPixels(*reference, w, h), 20);
    const auto drawing = cached();
    ASSERT_TRUE(item->hasPaintCache());
    EXPECT_EQ(drawing->differingPixels(*reference, &x, &y), 0) << "first at " << x << ", " << y;
    const int drawn = item->paints;
    const auto composed = cached();
    EXPECT_EQ(item->paints, drawn) << "composed from the kept pixels";
    EXPECT_EQ(composed->differingPixels(*reference, &x, &y), 0) << "first at " << x << ", " << y;

    item->setPos(item->pos().x + 3 / c.scale, item->pos().y + 1 / c.scale);
    const auto moved = cached();
    EXPECT_EQ(item->paints, drawn) << "a whole-pixel move keeps the pixels";
    EXPECT_EQ(moved->differingPixels(*direct(), &x, &y), 0) << "moved: first at " << x << ", " << y;

    cached();  // the reference above dropped the pixels; keep them again
    item->setOpacity(0.6);
    const int before = item->paints;
    const auto faded = cached();
    const double left = (5 + c.dx) * c.scale, top = (3 + c.dy) * c.scale;
    const bool whole = left == std::floor(left) && top == std::floor(top);
    EXPECT_EQ(item->paints, whole ? before : before + 1) << "off whole pixels a faded caption is drawn";
    EXPECT_EQ(faded->differingPixels(*direct(), &x, &y), 0) << "faded: first at " << x << ", " << y;
  }
}

}  // namespace
