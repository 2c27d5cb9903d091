// Text items: measuring, wrapping at a width, colour without re-measuring,
// the alpha text is drawn with, fonts that are missing.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
