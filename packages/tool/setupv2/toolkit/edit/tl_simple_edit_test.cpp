// The edit field as the window drives it: key, character, mouse and focus
// events through the scene, the clipboard, the caret and the scrolling.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/edit/tl_clipboard.h"
#include "toolkit/edit/tl_graphics_edit_text.h"
#include "toolkit/edit/tl_input_focus_painter.h"
#include "toolkit/edit/tl_simple_edit.h"
#include "toolkit/edit/tl_simple_edit_event_handler.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/items/tl_item_test_support.h"

using tl_item_test::Canvas;
using tl_item_test::SceneFixture;

namespace {

// Short names for the modifier bits used throughout the tables below.
constexpr std::uint32_t kShift = TlKeyEvent::kShift;
constexpr std::uint32_t kCtrl = TlKeyEvent::kCtrl;

// Uses the explicit length rather than a terminator, so the comparison covers exactly the string's
// units.
std::wstring str(const TlString& s) { return std::wstring(s.utf16(), static_cast<std::size_t>(s.length())); }

class EditField : public ::testing::Test {
 protected:
  // Two 200-pixel fields 50 pixels apart share one font. The first gets the focus and, through its
  // handler, the caret.
  EditField() {
    TlTextFont font(TlString(L"Tahoma"), 16);
    edit = addEdit(10, 10, 200);
    edit->editText()->setFont(font);
    other = addEdit(10, 60, 200);
    other->editText()->setFont(font);
    fixture.scene().setFocusItem(edit);
  }
  // The focus painter outlives every test. Stopping it here keeps its timer from running into the
  // next test's scene.
  ~EditField() override { TlInputFocusPainter::instance().stopBlink(); }

  TlLineEdit* addEdit(double x, double y, double width) {
    auto* e = new TlLineEdit();
    fixture.scene().addItem(e);
    e->setPos(x, y);
    // The height of 30 puts each field's vertical centre at its top plus 15, e.g. y 25 for the
    // first field.
    e->resize(width, 30);
    return e;
  }
  // Sends straight to the item, so the handler is reached without a focus lookup; the second
  // argument of the event is 0.
  void key(std::int32_t virtualKey, std::uint32_t modifiers = 0, TlLineEdit* target = nullptr) {
    TlKeyDownEvent down(virtualKey, 0, modifiers);
    fixture.scene().sendEventToItem(target != nullptr ? target : edit, &down);
  }
  // One char event per wchar_t until the terminator, as a keyboard would deliver them.
  void type(const wchar_t* text, TlLineEdit* target = nullptr) {
    for (; *text != 0; ++text) {
      TlCharEvent event(*text, 0);
      fixture.scene().sendEventToItem(target != nullptr ? target : edit, &event);
    }
  }
  std::int32_t cursor() const { return edit->document()->cursor().position(); }
  std::int32_t anchor() const { return edit->document()->anchor().position(); }
  // The scene x of the caret before |position| of |e|.
  int sceneXOf(TlLineEdit* e, std::int32_t position) {
    TlGraphicsEditText* text = e->editText();
    TlTextDocument* d = e->document();
    // The selection is saved and restored so measuring a position leaves the test's cursor and
    // anchor as they were.
    const std::int32_t savedCursor = d->cursor().position();
    const std::int32_t savedAnchor = d->anchor().position();
    d->setSelection(position, position);
    const PointF p = text->mapToScene(text->caretPoint());
    d->setSelection(savedAnchor, savedCursor);
    // Adding 0.5 rounds the non-negative scene x to the nearest pixel.
    return static_cast<int>(p.x + 0.5);
  }

  SceneFixture fixture;
  TlLineEdit* edit;
  TlLineEdit* other;
};

// One row per case: text typed, keys with modifiers, more text, then the expected text, cursor and
// anchor.
struct KeyCase {
  const char* name;
  const wchar_t* typed;
  std::vector<std::pair<std::int32_t, std::uint32_t>> keys;
  const wchar_t* thenTyped;
  const wchar_t* text;
  std::int32_t cursor;
  std::int32_t anchor;
};

// Traces such as "Hello" with two Shift+Left: the cursor goes 5 to 3 while the anchor stays 5;
// typing "p!" replaces "lo" to give "Help!" at 5.
TEST_F(EditField, KeysAndCharactersEditAsDescribed) {
  const std::vector<KeyCase> cases = {
      {"typing", L"Hello", {}, L"", L"Hello", 5, 5},
      {"shift+left selects", L"Hello", {{VK_LEFT, kShift}, {VK_LEFT, kShift}}, L"", L"Hello", 3, 5},
      {"typing over a selection replaces it", L"Hello", {{VK_LEFT, kShift}, {VK_LEFT, kShift}}, L"p!",
       L"Help!", 5, 5},
      {"left collapses to the selection's start", L"Hello", {{VK_HOME, kShift}, {VK_LEFT, 0}}, L"", L"Hello", 0,
       0},
      {"backspace at 0 does nothing", L"ab", {{VK_HOME, 0}}, L"\b", L"ab", 0, 0},
      {"backspace removes before the cursor", L"abc", {{VK_LEFT, 0}}, L"\b", L"ac", 1, 1},
      {"tab and enter insert nothing", L"ab", {}, L"\t\r", L"ab", 2, 2},
      {"ctrl+left moves by words", L"one two", {{VK_LEFT, kCtrl}}, L"", L"one two", 4, 4},
      {"ctrl+a then delete empties", L"gone", {{'A', kCtrl}, {VK_DELETE, 0}}, L"", L"", 0, 0},
      {"delete at the end does nothing", L"ab", {{VK_DELETE, 0}}, L"", L"ab", 2, 2},
      {"a control character is not typed", L"ab", {}, L"\x16\x01", L"ab", 2, 2},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty text, with cursor and anchor at 0.
    edit->setText(TlString());
    type(c.typed);
    for (const auto& k : c.keys) key(k.first, k.second);
    type(c.thenTyped);
    EXPECT_EQ(str(edit->text()), c.text);
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(anchor(), c.anchor);
  }
}

TEST_F(EditField, CopyCutAndPasteGoThroughTheSystemClipboard) {
  // The system clipboard is shared, so these checks assume nothing else writes to it during the
  // test.
  type(L"copy me");
  // Nothing selected: Ctrl+C copies everything.
  key('C', kCtrl);
  EXPECT_EQ(str(tlClipboardText()), L"copy me");
  // Ctrl+X without a selection empties the field.
  key('X', kCtrl);
  EXPECT_EQ(str(edit->text()), L"");
  EXPECT_EQ(str(tlClipboardText()), L"copy me");
  // Pasted into the second field, replacing its selection.
  fixture.scene().setFocusItem(other);
  type(L"[old]", other);
  // From "[old]" with the cursor at 5: Left gives 4, and three Shift+Left give cursor 1 with
  // anchor 4, selecting "old".
  key(VK_LEFT, 0, other);
  key(VK_LEFT, kShift, other);
  key(VK_LEFT, kShift, other);
  key(VK_LEFT, kShift, other);
  key('V', kCtrl, other);
  EXPECT_EQ(str(other->text()), L"[copy me]");
  // The paste ends at 1 plus the 7 units of "copy me".
  EXPECT_EQ(other->document()->cursor().position(), 8);
  // A selection alone is cut.
  key(VK_LEFT, kShift | kCtrl, other);
  key('X', kCtrl, other);
  EXPECT_EQ(str(other->text()), L"[copy ]");
  EXPECT_EQ(str(tlClipboardText()), L"me");
  // A read-only field copies but neither cuts nor pastes.
  other->setReadOnly(true);
  key('V', kCtrl, other);
  key('X', kCtrl, other);
  EXPECT_EQ(str(other->text()), L"[copy ]");
}

TEST_F(EditField, PressingPlacesTheCursorAndDraggingSelects) {
  type(L"drag across");
  fixture.scene().setFocusItem(other);
  const int y = 25;
  // y 25 is the field's vertical centre. One pixel right of the caret before position 2 still
  // lands nearest to position 2.
  fixture.press(sceneXOf(edit, 2) + 1, y);
  // The press took the focus and put cursor and anchor at the point.
  EXPECT_EQ(fixture.scene().focusItem(), edit);
  EXPECT_EQ(cursor(), 2);
  EXPECT_EQ(anchor(), 2);
  const int to = sceneXOf(edit, 8);
  // Dragging to position 8 of "drag across" selects units 2 to 8, which is "ag acr".
  fixture.moveTo(to, y, to - sceneXOf(edit, 2), 0);
  EXPECT_EQ(cursor(), 8);
  EXPECT_EQ(anchor(), 2);
  fixture.release(to, y);
  // After the release moves no longer select.
  fixture.moveTo(sceneXOf(edit, 11), y, 10, 0);
  EXPECT_EQ(cursor(), 8);
  EXPECT_EQ(str(edit->document()->selectedText()), L"ag acr");
}

TEST_F(EditField, TheCaretBlinksOnlyWhileTheFieldHasFocus) {
  TlInputFocusPainter& caret = TlInputFocusPainter::instance();
  EXPECT_EQ(caret.editor(), edit->editText());
  EXPECT_EQ(caret.interval(), 600);
  EXPECT_TRUE(caret.isCaretShown(edit->editText()));
  // A direct tick flips the phase without waiting 600 ms.
  caret.tick();
  EXPECT_FALSE(caret.isCaretShown(edit->editText()));
  // An edit shows the caret at once.
  type(L"x");
  // The edit changes the document, and the text item restarts the blink in its shown phase.
  EXPECT_TRUE(caret.isCaretShown(edit->editText()));
  // Focus elsewhere: the caret moves; no focused field: no timer at all.
  fixture.scene().setFocusItem(other);
  EXPECT_EQ(caret.editor(), other->editText());
  EXPECT_FALSE(caret.isCaretShown(edit->editText()));
  fixture.scene().setFocusItem(nullptr);
  EXPECT_FALSE(caret.isBlinking());
  EXPECT_EQ(caret.interval(), 0);
  EXPECT_EQ(caret.editor(), nullptr);
  // A focused field that goes away takes its caret and timer with it.
  fixture.scene().setFocusItem(other);
  EXPECT_TRUE(caret.isBlinking());
  // Deleting the focused field must stop the timer and clear the holder.
  delete other;
  EXPECT_FALSE(caret.isBlinking());
  EXPECT_EQ(caret.editor(), nullptr);
  // A tick with no editor must be harmless.
  caret.tick();
}

TEST_F(EditField, TheCaretAndTheSelectionArePainted) {
  type(L"ab");
  const int caretX = sceneXOf(edit, 2);
  // Reads the pixels at x-1, x and x+1 on row 25, the field's centre line, because the caret can
  // fall half a pixel off the rounded x.
  auto darkAt = [](const Canvas& canvas, int x) {
    for (int dx = -1; dx <= 1; ++dx) {
      const std::uint32_t p = canvas.pixel(x + dx, 25);
      // Counts a pixel as dark when it is nearly opaque with low green and blue, as the black
      // caret paints.
      if ((p >> 24) > 200 && (p & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80) return true;
    }
    return false;
  };
  Canvas shown(240, 110);
  shown.render(fixture.scene());
  EXPECT_TRUE(darkAt(shown, caretX));
  // After one tick the caret is in its hidden phase, so the same pixels must no longer be dark.
  TlInputFocusPainter::instance().tick();
  Canvas hidden(240, 110);
  hidden.render(fixture.scene());
  EXPECT_FALSE(darkAt(hidden, caretX));
  // The selection band is the selection colour.
  key(VK_HOME, kShift);
  Canvas selected(240, 110);
  selected.render(fixture.scene());
  // Position 1 lies inside the selected range 0 to 2; alpha is masked off and the rest compared
  // with the selection colour 51, 153, 255.
  const std::uint32_t band = selected.pixel(sceneXOf(edit, 1), 17);
  EXPECT_EQ(band & 0xFFFFFF, 0x3399FFu) << std::hex << band;
}

TEST_F(EditField, TheCaretStaysInViewWhenTheTextOutgrowsTheField) {
  // A 60-pixel field leaves a 52-pixel text area after the two 4-pixel margins, too narrow for the
  // typed line.
  TlLineEdit* narrow = addEdit(10, 100, 60);
  fixture.scene().setFocusItem(narrow);
  type(L"a rather long line of text", narrow);
  TlGraphicsEditText* text = narrow->editText();
  // After typing, the caret sits at the end, so the text must have been moved left.
  EXPECT_GT(text->scrollOffset(), 0);
  const double caret = text->caretPoint().x;
  EXPECT_GE(caret, text->rect().x);
  EXPECT_LE(caret, text->rect().x + text->rect().width);
  key(VK_HOME, 0, narrow);
  // Home brings the caret to position 0, which needs no offset.
  EXPECT_EQ(text->scrollOffset(), 0);
  key(VK_END, 0, narrow);
  EXPECT_GT(text->scrollOffset(), 0);
  key('A', kCtrl, narrow);
  key(VK_DELETE, 0, narrow);
  // An empty document always scrolls to 0.
  EXPECT_EQ(text->scrollOffset(), 0);
}

}  // namespace
