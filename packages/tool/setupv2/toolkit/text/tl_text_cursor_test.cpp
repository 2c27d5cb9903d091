#include "toolkit/text/tl_text_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/text/tl_fixed_width_measurer.h"
#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_layout_engine.h"

namespace {

class Recorder : public TlEditEventListener {
 public:
  void documentChanged(std::uint32_t change) override { changes.push_back(change); }
  std::vector<std::uint32_t> changes;
};

// "a😀b" with the pair at 1..2.
const WChar kWithPair[] = {KW('a'), 0xD83D, 0xDE00, KW('b'), 0};

TEST(TlTextCursor, CharacterMovesStepOverPairsAndStopAtTheEnds) {
  struct Case {
    const char* what;
    std::int32_t from;
    bool right;
    std::int32_t count;
    std::int32_t to;
    bool moved;
  } cases[] = {
      {"right onto the pair", 0, true, 1, 1, true},
      {"right over the pair", 1, true, 1, 3, true},
      {"left over the pair", 3, false, 1, 1, true},
      {"right by more than there is", 0, true, 10, 4, true},
      {"left at the start", 0, false, 1, 0, false},
      {"right at the end", 4, true, 1, 4, false},
      {"a zero count", 1, true, 0, 1, false},
      {"a negative count", 3, false, -2, 3, false},
  };
  TlTextDocument d;
  d.setText(TlString(kWithPair));
  for (const Case& c : cases) {
    TlTextCursor& cursor = d.cursor();
    cursor.setPosition(c.from);
    const bool moved = c.right ? cursor.moveRight(c.count) : cursor.moveLeft(c.count);
    EXPECT_EQ(cursor.position(), c.to) << c.what;
    EXPECT_EQ(moved, c.moved) << c.what;
  }
}

TEST(TlTextCursor, SetPositionClampsAndLeavesPairMiddles) {
  TlTextDocument d;
  d.setText(TlString(kWithPair));
  struct Case {
    std::int32_t asked, got;
  } cases[] = {{-3, 0}, {2, 1}, {4, 4}, {99, 4}};
  for (const Case& c : cases) {
    d.cursor().setPosition(c.asked);
    EXPECT_EQ(d.cursor().position(), c.got) << c.asked;
  }
}

TEST(TlTextCursor, WordMoves) {
  // Kivo at 0, mixer at 5, the comma at 10, "3" at 12, "." 13, "1" 14,
  // blanks 15 and 16, 伴侣 17, 。19, ok 20; the end is 22.
  TlTextDocument d;
  d.setText(TlString(KW("Kivo mixer, 3.1  伴侣。ok")));
  struct Case {
    std::int32_t from;
    bool right;
    std::int32_t count;
    std::int32_t to;
  } cases[] = {
      {0, true, 1, 5},     // over "Kivo" and the blank
      {5, true, 1, 10},    // "mixer" stops before the comma
      {10, true, 1, 12},   // the comma is a word of its own
      {12, true, 1, 13},   // "3"
      {13, true, 1, 14},   // "."
      {14, true, 1, 17},   // "1" and two blanks
      {17, true, 1, 19},   // "伴侣"
      {19, true, 1, 20},   // "。"
      {20, true, 1, 22},   // "ok" to the end
      {22, true, 1, 22},
      {0, true, 3, 12},
      {22, false, 1, 20},
      {20, false, 1, 19},
      {17, false, 1, 14},  // blanks, then "1"
      {7, false, 1, 5},    // inside "mixer": its start
      {5, false, 1, 0},
      {0, false, 1, 0},
      {22, false, 100, 0},
  };
  for (const Case& c : cases) {
    d.cursor().setPosition(c.from);
    if (c.right) {
      d.cursor().moveWordRight(c.count);
    } else {
      d.cursor().moveWordLeft(c.count);
    }
    EXPECT_EQ(d.cursor().position(), c.to) << c.from << (c.right ? " right " : " left ") << c.count;
  }
}

// Three blocks "abcdef" | "gh" | "ijklmn": lines 0..5, 6..7, 8..14.
void makeLines(TlTextDocument& d) {
  d.setText(TlString(KW("abcdefghijklmn")));
  d.splitBlock(6, TlCharFormat());
  d.splitBlock(8, TlCharFormat());
}

TEST(TlTextCursor, UpAndDownByBlocksWithoutALayout) {
  TlTextDocument d;
  makeLines(d);
  struct Case {
    std::int32_t from;
    std::int32_t lines;  // negative: up
    std::int32_t to;
  } cases[] = {
      {4, 1, 7},    // column 4 on a two-unit line: its last position
      {4, 2, 12},
      {12, -1, 7},
      {12, -2, 4},
      {2, -1, 2},   // on the first line: stays
      {13, 1, 13},  // on the last line: stays
      {14, -2, 5},  // the end of the last line is column 6; line 0 stops before its end
  };
  for (const Case& c : cases) {
    d.cursor().setPosition(c.from);
    if (c.lines > 0) {
      d.cursor().moveDown(c.lines);
    } else {
      d.cursor().moveUp(-c.lines);
    }
    EXPECT_EQ(d.cursor().position(), c.to) << c.from << " by " << c.lines;
  }
}

TEST(TlTextCursor, UpAndDownKeepTheXWithALayout) {
  TlTextDocument d;
  d.setText(TlString(KW("abcd混音器伴")));
  d.splitBlock(4, TlCharFormat());
  TlFixedWidthMeasurer measurer(8, 16, 20);
  TlTextLayoutEngine engine(&d, &measurer);
  // Line 0: "abcd" (x 0, 8, 16, 24); line 1: "混音器伴" (x 0, 16, 32, 48, 64).
  struct Case {
    std::int32_t from;
    bool down;
    std::int32_t to;
  } cases[] = {
      {2, true, 5},   // x 16
      {1, true, 4},   // x 8: a tie between 0 and 16 goes left
      {3, true, 5},   // x 24: a tie between 16 and 32 goes left
      {6, false, 3},  // x 32: line 0 ends before x 32 (its end is line 1's start)
      {5, false, 2},
  };
  for (const Case& c : cases) {
    d.cursor().setPosition(c.from);
    if (c.down) {
      d.cursor().moveDown(1);
    } else {
      d.cursor().moveUp(1);
    }
    EXPECT_EQ(d.cursor().position(), c.to) << c.from;
  }
}

TEST(TlTextCursor, AScratchCursorFollowsTheTextLazilyAndTellsNobody) {
  TlTextDocument d;
  d.setText(TlString(kWithPair));
  TlTextCursor scratch(&d);
  scratch.setPosition(4);
  d.removeRange(2, 4);  // takes the pair and "b"
  EXPECT_EQ(scratch.position(), 1);
  d.setText(TlString(kWithPair));
  scratch.setPosition(2);
  EXPECT_EQ(scratch.position(), 1);
  EXPECT_FALSE(TlTextCursor().moveRight(1));
  EXPECT_EQ(TlTextCursor().position(), 0);

  // A copy of the document's own cursor is a scratch cursor too.
  Recorder recorder;
  d.addListener(&recorder);
  TlTextCursor copy(d.cursor());
  EXPECT_TRUE(copy.moveToEnd());
  EXPECT_EQ(d.cursor().position(), 0);
  EXPECT_TRUE(recorder.changes.empty());
}

}  // namespace
