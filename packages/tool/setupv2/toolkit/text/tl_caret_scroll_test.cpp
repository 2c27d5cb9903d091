/*
 * Checks tlCaretScrollOffset in two ways. A table of hand-computed cases goes straight through the
 * arithmetic overload. A typing run through a fixed-width layout checks that the caret stays
 * visible and that scrolling comes in jumps.
 */
#include "toolkit/text/tl_caret_scroll.h"

#include <gtest/gtest.h>

#include <limits>

#include "toolkit/text/tl_fixed_width_measurer.h"
#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_layout_engine.h"

namespace {

// Worked example for the right-edge row: offset 0, caretX 100, view 100 and caret 1 give lowest 1,
// so the offset is min(100, 1 + 50) = 51, below the cap 400 + 1 - 100 + 50 = 351. The nonsense row
// turns every input into 0, so the view is no wider than the caret and caretX 0 comes back.
TEST(TlCaretScroll, KeepsTheCaretInView) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double offset, caretX, textWidth, viewWidth, caretWidth;
    double expected;
  } cases[] = {
      {"empty text", 30, 0, 0, 100, 1, 0},
      {"text that fits", 0, 50, 80, 100, 1, 0},
      {"fitting again after a deletion", 40, 50, 80, 100, 1, 0},
      {"caret in view stays", 50, 120, 400, 100, 1, 50},
      {"caret just past the right edge: half a view more", 0, 100, 400, 100, 1, 51},
      {"half a view more, leaving room right of the text", 0, 110, 120, 100, 1, 61},
      {"caret at the end after End", 0, 400, 400, 100, 1, 351},
      {"caret left of the view: half a view back", 200, 150, 400, 100, 1, 100},
      {"not before the text's start", 200, 30, 400, 100, 1, 0},
      {"text shrank: at most half a view empty on the right", 180, 190, 200, 100, 1, 151},
      {"a view narrower than the caret", 10, 70, 400, 0.5, 1, 70},
      {"a caret wider than half the view (right)", 0, 200, 400, 10, 8, 200},
      {"a caret wider than half the view (left)", 300, 200, 400, 10, 8, 198},
      {"nonsense figures", nan, inf, -5, nan, -1, 0},
      {"a negative offset", -20, 10, 400, 100, 1, 0},
  };
  for (const Case& c : cases) {
    const double got = tlCaretScrollOffset(c.offset, c.caretX, c.textWidth, c.viewWidth, c.caretWidth);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
  }
}

TEST(TlCaretScroll, TypingAtTheRightEdgeScrollsInSteps) {
  TlTextDocument document;
  TlFixedWidthMeasurer measurer(8, 16, 20);
  TlTextLayoutEngine engine(&document, &measurer);
  double offset = 0;
  int scrolls = 0;
  // Each 'x' adds 8 px, and the text fits up to 12 characters. At 13 characters (104 + 1 > 100)
  // the offset jumps to 55, and the next jump comes at 20 characters, to 111.
  for (int i = 0; i < 60; ++i) {
    document.insert(KW('x'), document.length());
    const double next = tlCaretScrollOffset(engine, document.length(), offset, 100);
    if (next != offset) ++scrolls;
    offset = next;
    const double caret = engine.pointForPosition(document.length()).x - offset;
    ASSERT_GE(caret, 0) << i;
    ASSERT_LE(caret + 1, 100) << i;
  }
  // 480 px of text through a 100 px view: a jump of half a view every six
  // characters or so, never one per character.
  EXPECT_GT(scrolls, 4);
  EXPECT_LT(scrolls, 12);
  // An empty text fits, so the offset falls to 0 whatever it was before.
  document.clear();
  EXPECT_EQ(tlCaretScrollOffset(engine, 0, offset, 100), 0);
}

}  // namespace
