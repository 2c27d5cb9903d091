/*
 * Tests TlTextEditCommands against a real TlTextDocument. The table cases each start from a text
 * with an anchor and a cursor, run one action, and check the resulting text, anchor and cursor.
 * Separate tests cover copy and cut with and without a selection, a read-only editor, a field held
 * full by a width validator, and mouse press, drag and Shift+press.
 */
#include "toolkit/text/tl_text_edit_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "toolkit/text/tl_num_width_doc_validater.h"
#include "toolkit/text/tl_text_document.h"

namespace {

using Key = TlTextEditCommands::Key;
using Mods = TlTextEditCommands::Modifiers;

// The braced initializers follow the field order ctrl, shift, alt.
const Mods kNone{};
const Mods kShift{false, true, false};
const Mods kCtrl{true, false, false};
const Mods kCtrlShift{true, true, false};
const Mods kAlt{false, false, true};

// edit is declared after document, so the document it borrows is built first and destroyed last.
class EditTest : public ::testing::Test {
 protected:
  // Text, then the selection as anchor and cursor.
  void start(const WChar* text, std::int32_t anchor, std::int32_t cursor) {
    // Positions are in UTF-16 units: a surrogate pair takes two of them.
    document.setText(TlString(text));
    document.setSelection(anchor, cursor);
  }
  // what is added to each failure message so that a failing table case names itself.
  void expectState(const WChar* text, std::int32_t anchor, std::int32_t cursor, const char* what) {
    EXPECT_EQ(document.text(), TlString(text)) << what;
    EXPECT_EQ(document.anchor().position(), anchor) << what;
    EXPECT_EQ(document.cursor().position(), cursor) << what;
  }

  TlTextDocument document;
  TlTextEditCommands edit{&document};
};

// One shared fixture runs every case in turn: start() resets the text and selection, while the
// command object carries over between cases.
TEST_F(EditTest, DescribedEdgeCases) {
  struct Case {
    const char* what;
    const WChar* text;
    std::int32_t anchor, cursor;
    std::function<void(TlTextEditCommands&)> action;
    const WChar* expectedText;
    std::int32_t expectedAnchor, expectedCursor;
  } cases[] = {
      {"typing over a selection made rightwards replaces it", KW("abcdef"), 1, 4,
       [](TlTextEditCommands& e) { e.character(KW('X'), kNone); }, KW("aXef"), 2, 2},
      {"typing over a selection made leftwards replaces it", KW("abcdef"), 4, 1,
       [](TlTextEditCommands& e) { e.character(KW('X'), kNone); }, KW("aXef"), 2, 2},
      {"Backspace at 0 does nothing", KW("abc"), 0, 0,
       [](TlTextEditCommands& e) { e.character(8, kNone); }, KW("abc"), 0, 0},
      {"Backspace removes the character before the cursor", KW("abc"), 2, 2,
       [](TlTextEditCommands& e) { e.character(8, kNone); }, KW("ac"), 1, 1},
      {"Backspace removes a selection", KW("abcd"), 3, 1,
       [](TlTextEditCommands& e) { e.character(8, kNone); }, KW("ad"), 1, 1},
      {"Tab inserts nothing", KW("ab"), 1, 1, [](TlTextEditCommands& e) { e.character(9, kNone); }, KW("ab"), 1, 1},
      {"Enter inserts nothing", KW("ab"), 1, 1, [](TlTextEditCommands& e) { e.character(13, kNone); }, KW("ab"), 1,
       1},
      {"Escape inserts nothing", KW("ab"), 1, 1, [](TlTextEditCommands& e) { e.character(27, kNone); }, KW("ab"), 1,
       1},
      {"a character with Ctrl inserts nothing", KW("ab"), 1, 1,
       [](TlTextEditCommands& e) { e.character(KW('v'), kCtrl); }, KW("ab"), 1, 1},
      {"a character with Alt inserts nothing", KW("ab"), 1, 1,
       [](TlTextEditCommands& e) { e.character(KW('v'), kAlt); }, KW("ab"), 1, 1},
      {"code 0 inserts nothing", KW("ab"), 1, 1, [](TlTextEditCommands& e) { e.character(0, kNone); }, KW("ab"), 1,
       1},
      {"a pair typed as two halves", KW("ab"), 1, 1,
       [](TlTextEditCommands& e) {
         // The high half on its own returns false and waits; the low half then inserts one
         // two-unit character, so the cursor ends at 1 + 2 = 3.
         e.character(0xD83D, kNone);
         e.character(0xDE00, kNone);
       },
       KW("a\U0001F600b"), 3, 3},
      {"an unpaired first half is dropped", KW("ab"), 1, 1,
       [](TlTextEditCommands& e) {
         e.character(0xD83D, kNone);
         // The waiting high half is cleared by this call, and x is typed as usual.
         e.character(KW('x'), kNone);
       },
       KW("axb"), 2, 2},
      {"an unpaired second half is dropped", KW("ab"), 1, 1,
       [](TlTextEditCommands& e) { e.character(0xDE00, kNone); }, KW("ab"), 1, 1},
      {"Backspace after a pair removes all of it", KW("a\U0001F600b"), 3, 3,
       [](TlTextEditCommands& e) { e.character(8, kNone); }, KW("ab"), 1, 1},
      {"Delete before a pair removes all of it", KW("a\U0001F600b"), 1, 1,
       [](TlTextEditCommands& e) { e.deleteForward(); }, KW("ab"), 1, 1},
      {"Delete at the end does nothing", KW("ab"), 2, 2, [](TlTextEditCommands& e) { e.deleteForward(); }, KW("ab"),
       2, 2},
      {"Delete removes a selection", KW("abcd"), 1, 3, [](TlTextEditCommands& e) { e.deleteForward(); }, KW("ad"), 1,
       1},
      {"Right steps over a pair", KW("a\U0001F600b"), 1, 1,
       [](TlTextEditCommands& e) { e.key(Key::Right, kNone); }, KW("a\U0001F600b"), 3, 3},
      {"Shift+Left over a pair selects all of it", KW("a\U0001F600b"), 3, 3,
       [](TlTextEditCommands& e) { e.key(Key::Left, kShift); }, KW("a\U0001F600b"), 3, 1},
      {"Left with a selection goes to its start", KW("abcdef"), 4, 2,
       [](TlTextEditCommands& e) { e.key(Key::Left, kNone); }, KW("abcdef"), 2, 2},
      {"Right with a selection goes to its end", KW("abcdef"), 4, 2,
       [](TlTextEditCommands& e) { e.key(Key::Right, kNone); }, KW("abcdef"), 4, 4},
      {"Shift+Right grows the selection", KW("abcdef"), 1, 2,
       [](TlTextEditCommands& e) { e.key(Key::Right, kShift); }, KW("abcdef"), 1, 3},
      {"Ctrl+Shift+Right selects a word", KW("ab cd"), 0, 0,
       [](TlTextEditCommands& e) { e.key(Key::Right, kCtrlShift); }, KW("ab cd"), 0, 3},
      {"Ctrl+Left goes a word back and collapses", KW("ab cd"), 1, 5,
       [](TlTextEditCommands& e) { e.key(Key::Left, kCtrl); }, KW("ab cd"), 3, 3},
      {"Home and End", KW("abc"), 1, 1,
       [](TlTextEditCommands& e) {
         e.key(Key::End, kNone);
         // End collapses at 3; Shift+Home then moves only the cursor, selecting the whole text
         // leftwards.
         e.key(Key::Home, kShift);
       },
       KW("abc"), 3, 0},
      {"Ctrl+A selects all", KW("abc"), 1, 1, [](TlTextEditCommands& e) { e.selectAll(); }, KW("abc"), 0, 3},
      {"paste replaces the selection and ends after the text", KW("abcd"), 1, 3,
       [](TlTextEditCommands& e) { e.paste(TlString(KW("XYZ"))); }, KW("aXYZd"), 4, 4},
      {"an empty paste changes nothing", KW("abcd"), 1, 3,
       [](TlTextEditCommands& e) { e.paste(TlString()); }, KW("abcd"), 1, 3},
  };
  // The modifier sets above are shared by the cases. A failed case does not stop the loop, because
  // EXPECT_ checks continue.
  for (const Case& c : cases) {
    start(c.text, c.anchor, c.cursor);
    c.action(edit);
    expectState(c.expectedText, c.expectedAnchor, c.expectedCursor, c.what);
  }
}

TEST_F(EditTest, CopyWithoutSelectionTakesEverythingAndCutThenEmpties) {
  // Each CJK character here is one UTF-16 unit, so positions 3 to 6 cover "mix".
  start(KW("混音 mixer"), 2, 2);
  EXPECT_EQ(edit.copy(), TlString(KW("混音 mixer")));
  EXPECT_EQ(edit.cut(), TlString(KW("混音 mixer")));
  expectState(KW(""), 0, 0, "cut without a selection");

  start(KW("混音 mixer"), 6, 3);
  EXPECT_EQ(edit.copy(), TlString(KW("mix")));
  EXPECT_EQ(edit.cut(), TlString(KW("mix")));
  // Cut from a leftward selection collapses at its start, 3.
  expectState(KW("混音 er"), 3, 3, "cut of a selection");
}

TEST_F(EditTest, ReadOnlyMovesAndCopiesButChangesNothing) {
  // All of "abc" is selected, anchor 0 and cursor 3, before the editor turns read-only.
  start(KW("abc"), 0, 3);
  edit.setReadOnly(true);
  EXPECT_FALSE(edit.character(KW('x'), kNone));
  EXPECT_FALSE(edit.character(8, kNone));
  EXPECT_FALSE(edit.deleteForward());
  EXPECT_FALSE(edit.paste(TlString(KW("x"))));
  EXPECT_EQ(edit.cut(), TlString());
  EXPECT_EQ(edit.copy(), TlString(KW("abc")));
  expectState(KW("abc"), 0, 3, "read-only");
  // Plain Left with a selection collapses to its start 0, and returns true because the cursor
  // moved from 3.
  EXPECT_TRUE(edit.key(Key::Left, kNone));
  expectState(KW("abc"), 0, 0, "read-only move");
}

TEST_F(EditTest, AFullFieldStillTakesACharacterInPlaceOfASelection) {
  // According to the test's own comments, this validator holds the text to 4 columns, and a CJK
  // character takes two of them.
  TlNumWidthDocValidater width(4);
  start(KW("abcd"), 0, 0);
  document.addValidator(&width);
  // "abcd" already fills the four columns, and there is no selection to make room.
  EXPECT_FALSE(edit.character(KW('x'), kNone));
  document.setSelection(1, 3);
  // The first offer is refused. The selection "bc" is then removed and x goes in its place, giving
  // "axd", three columns.
  EXPECT_TRUE(edit.character(KW('x'), kNone));
  expectState(KW("axd"), 2, 2, "typed over the selection");
  EXPECT_EQ(width.currentWidth(), 3);

  // A CJK character needs two columns: one selected letter makes room for
  // none, so the letter comes back, selected as before.
  document.insert(KW('y'), 3);
  // The anchor at 3 and the cursor at 2 select "d" leftwards.
  document.setSelection(3, 2);
  // Removing "d" leaves three columns, one short of the two the character needs. So "d" goes back
  // and the cursor returns to 2, with the anchor at the other end, 3.
  EXPECT_FALSE(edit.character(KW('混'), kNone));
  expectState(KW("axdy"), 3, 2, "put back");
  EXPECT_EQ(width.currentWidth(), 4);

  // A paste is cut off where the field is full.
  document.setSelection(1, 3);
  // Removing "xd" leaves "ay" at two columns, so only "12" fits. The cursor ends at 1 + 2 = 3, and
  // the result is true because text changed.
  EXPECT_TRUE(edit.paste(TlString(KW("12345"))));
  expectState(KW("a12y"), 3, 3, "paste cut off");
}

TEST_F(EditTest, MousePressDragAndShiftPress) {
  start(KW("abcdef"), 0, 0);
  // A press without Shift puts both anchor and cursor at 2.
  EXPECT_TRUE(edit.mousePress(2, false));
  EXPECT_TRUE(edit.isSelecting());
  EXPECT_TRUE(edit.mouseMove(5));
  expectState(KW("abcdef"), 2, 5, "drag");
  edit.mouseRelease();
  // After the release, moves are ignored and return false.
  EXPECT_FALSE(edit.mouseMove(1));
  expectState(KW("abcdef"), 2, 5, "move after release");
  // Shift keeps the anchor at 2 and moves only the cursor.
  EXPECT_TRUE(edit.mousePress(1, true));
  expectState(KW("abcdef"), 2, 1, "shift press");
  edit.mouseRelease();
  // Neither end moves, so the result is false, although the press still starts selecting.
  EXPECT_FALSE(edit.mousePress(1, true));  // already there
}

}  // namespace
