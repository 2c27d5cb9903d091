/*
 * Tests for TlTextLayoutEngine. A TlFixedWidthMeasurer drives them, so every expected coordinate
 * can be worked out by hand. Each test edits a TlTextDocument or swaps the measurer, then reads
 * the engine's answers straight away, which shows that it lays out again after each change. The
 * cases cover caret points, the nearest position to a point, lines built from blocks with margins
 * and spacing, measurer figures that are not usable numbers, and destroying either the document or
 * the engine first.
 */
#include "toolkit/text/tl_text_layout_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "toolkit/text/tl_fixed_width_measurer.h"
#include "toolkit/text/tl_text_document.h"

namespace {

class LayoutTest : public ::testing::Test {
 protected:
  TlTextDocument document;
  TlFixedWidthMeasurer measurer{8, 16, 20};
  TlTextLayoutEngine engine{&document, &measurer};
};

TEST_F(LayoutTest, PointsOfPositionsOnOneLine) {
  const WChar text[] = {KW('a'), KW('混'), 0xD83D, 0xDE00, KW('b'), 0};
  document.setText(TlString(text));
  // The carets fall at 0, 8, 24, 40 and 48. Position 3 sits inside the surrogate pair and reports
  // the pair's start, 24. Positions out of range clamp to 0 or 48.
  struct Case {
    std::int32_t position;
    double x;
  } cases[] = {{0, 0}, {1, 8}, {2, 24}, {3, 24}, {4, 40}, {5, 48}, {99, 48}, {-1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine.pointForPosition(c.position), (PointF{c.x, 0})) << c.position;
  }
  EXPECT_EQ(engine.size(), (SizeF{48, 20}));
}

TEST_F(LayoutTest, NearestPositionForAPoint) {
  document.setText(TlString(KW("ab混c")));  // carets at 0, 8, 16, 32, 40
  // Midpoints decide the answer: 23 is below 24, the midpoint of 16 and 32, so it gives 2, and
  // 24.5 gives 3. NaN falls to the start and infinity to the end.
  struct Case {
    double x;
    std::int32_t position;
  } cases[] = {
      {-50, 0}, {3.9, 0}, {4, 0},  // a tie goes to the earlier position
      {4.1, 1}, {23, 2}, {24.5, 3}, {39, 4}, {1e6, 4},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.positionForPoint(PointF{c.x, 10}), c.position) << c.x;
  }
}

TEST_F(LayoutTest, LinesFollowBlocksMarginsAndSpacing) {
  // Splitting at 3 and 5 gives the blocks "abc", "de" and "fgh" without adding units, since
  // position 8 is still the end.
  document.setText(TlString(KW("abcdefgh")));
  document.splitBlock(3, TlCharFormat());
  document.splitBlock(5, TlCharFormat());
  TlTextFormat format;
  format.leftMargin = 4;
  format.topMargin = 2;
  format.lineSpacing = 5;
  document.setTextFormat(format);
  ASSERT_EQ(engine.lineCount(), 3);
  // Line tops step by line height plus spacing: 2 + 20 + 5 = 27, then 27 + 25 = 52. The total
  // height of 72 is 52 + 20.
  EXPECT_EQ(engine.lineTop(1), 27);
  EXPECT_EQ(engine.lineTop(2), 52);
  EXPECT_EQ(engine.lineForPosition(3), 1);  // a block's start is its line's start
  EXPECT_EQ(engine.pointForPosition(3), (PointF{4, 27}));
  EXPECT_EQ(engine.pointForPosition(8), (PointF{4 + 24, 52}));
  EXPECT_EQ(engine.size(), (SizeF{4 + 24, 72}));
  PointF top, bottom;
  // Position 4 is one letter into "de", so x = 4 + 8 = 12, and the caret spans the line's 20 units
  // from 27 to 47.
  engine.caretLine(4, &top, &bottom);
  EXPECT_EQ(top, (PointF{12, 27}));
  EXPECT_EQ(bottom, (PointF{12, 47}));
  struct Case {
    PointF point;
    std::int32_t position;
  } cases[] = {
      {{0, -100}, 0},     // above: the first line
      {{100, 26}, 2},     // the gap above line 1 belongs to line 0
      {{100, 27}, 4},     // line 1 stops before its end (line 2's start)
      {{12, 51.9}, 4},
      {{100, 500}, 8},    // below: the last line, to its end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.positionForPoint(c.point), c.position) << c.point.x << "," << c.point.y;
  }
}

TEST_F(LayoutTest, LaysOutAgainAfterEveryChange) {
  document.setText(TlString(KW("ab")));
  EXPECT_EQ(engine.size().width, 16);
  document.insert(KW('c'), 2);
  EXPECT_EQ(engine.size().width, 24);
  TlFixedWidthMeasurer wider(10, 20, 30);
  engine.setMeasurer(&wider);
  EXPECT_EQ(engine.size(), (SizeF{30, 30}));
  document.splitBlock(1, TlCharFormat());
  EXPECT_EQ(engine.lineCount(), 2);
  document.clear();
  EXPECT_EQ(engine.lineCount(), 1);
  EXPECT_EQ(engine.size(), (SizeF{0, 30}));
}

// Answers with the figures it is given, whatever the text.
class BrokenMeasurer : public TlTextMeasurer {
 public:
  explicit BrokenMeasurer(std::vector<double> offsets, double height) : offsets_(offsets), height_(height) {}
  void caretOffsets(const TlCharFormat&, const WChar*, std::int32_t count, double* out) const override {
    for (std::int32_t i = 0; i <= count; ++i) out[i] = offsets_[static_cast<std::size_t>(i) % offsets_.size()];
  }
  double lineHeight(const TlCharFormat&) const override { return height_; }

 private:
  std::vector<double> offsets_;
  double height_;
};

TEST_F(LayoutTest, FiguresThatMakeNoSenseAreTamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  document.setText(TlString(KW("abcdef")));
  // The offsets repeat by unit index modulo seven, so positions 0 to 6 get 5, 10, NaN, 4,
  // infinity, 1e300 and 20 in turn. The height of -3 is not positive.
  BrokenMeasurer broken({5, 10, nan, 4, inf, 1e300, 20}, -3);
  engine.setMeasurer(&broken);
  // offsets[0] is always 0; NaN, infinity and going backwards mean no
  // advance; a huge value stops at the widest line.
  const double expected[] = {0, 10, 10, 10, 10, TlTextLayoutEngine::kMaxLineWidth, TlTextLayoutEngine::kMaxLineWidth};
  for (std::int32_t p = 0; p <= 6; ++p) EXPECT_EQ(engine.pointForPosition(p).x, expected[p]) << p;
  EXPECT_EQ(engine.lineHeight(0), 1);
  // Carets 1 to 4 all sit at 10, so x = 9, past the midpoint 5, picks the earliest of them, 1.
  EXPECT_EQ(engine.positionForPoint(PointF{9, 0}), 1);
}

TEST(TlTextLayoutEngine, DocumentOrEngineMayGoFirst) {
  TlFixedWidthMeasurer measurer;
  auto document = std::make_unique<TlTextDocument>();
  document->setText(TlString(KW("abc")));
  {
    TlTextLayoutEngine first(document.get(), &measurer);
    TlTextLayoutEngine second(document.get(), &measurer);  // takes the document's place
    EXPECT_EQ(document->layoutEngine(), &second);
    EXPECT_EQ(first.document(), nullptr);
    EXPECT_EQ(first.lineCount(), 1);
  }
  // Destroying the attached engine clears the document's link to it.
  EXPECT_EQ(document->layoutEngine(), nullptr);
  TlTextLayoutEngine engine(document.get(), &measurer);
  // Once the document is gone, the engine keeps one empty line and answers position 0 and the
  // origin.
  document.reset();
  EXPECT_EQ(engine.document(), nullptr);
  EXPECT_EQ(engine.lineCount(), 1);
  EXPECT_EQ(engine.positionForPoint(PointF{50, 50}), 0);
  EXPECT_EQ(engine.pointForPosition(3), (PointF{0, 0}));
}

}  // namespace
