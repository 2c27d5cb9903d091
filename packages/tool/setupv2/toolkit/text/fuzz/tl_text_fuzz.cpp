// Fuzz target for the text document, its cursors, validators, layout and
// editing commands. The input is an edit script: each step is an opcode
// byte followed by its argument bytes (missing bytes read as 0).
// After every step:
//   - the document's inner state is consistent (tlCheckTextDocument);
//   - the text is what the step's result says it did to the text before
//     (an insertion put the reported units at the valid position, a removal
//     took the reported units there, a refused step changed nothing), and
//     the cursor and anchor moved with the text as the document promises;
//   - the width validator's count matches the text while it is enabled and
//     stays within its maximum unless it was enabled over a wider text;
//   - listeners heard a text change when the text changed, something when
//     the cursor or anchor moved, and nothing when nothing changed;
//   - every sampled position survives the round trip through a point, and
//     the caret scroll offset keeps the caret in view.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/text/tl_caret_scroll.h"
#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/text/tl_fixed_width_measurer.h"
#include "toolkit/text/tl_num_width_doc_validater.h"
#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_document_check.h"
#include "toolkit/text/tl_text_edit_commands.h"
#include "toolkit/text/tl_text_layout_engine.h"
#include "toolkit/text/tl_utf16.h"

namespace {

using Units = std::u16string;

// Units the scripts type: Latin, blanks, punctuation, CJK, both halves of a
// pair, control codes (backspace, tab, enter).
const char16_t kAlphabet[] = {u'a', u'b', u'Z', u' ', u',', u'.', u'\u00e9', u'\u6df7', u'\u97f3', u'\u3002',
                              u'\u3000', 0xD83D, 0xDE00, 0xD800, 0xDFFF, 8, 9, 13};
// The number of units in kAlphabet; unit() reduces every byte modulo this count.
constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]);
// Keeps a step's layout work small.
constexpr std::int32_t kMaxLength = 600;

// Reads the fuzz input as a stream of bytes. Once the input is used up, every read returns 0, so a
// step cut short still gets all its arguments.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  char16_t unit() { return kAlphabet[byte() % kAlphabetSize]; }
  // -1 … length + 1: just outside the text now and then.
  std::int32_t position(std::int32_t length) { return static_cast<std::int32_t>(byte() % (length + 3)) - 1; }
  TlString text() {
    // Holds 0 to 8 units drawn from the alphabet, so it may contain lone surrogate halves that
    // insertText must drop.
    const int n = byte() % 9;
    TlString t;
    for (int i = 0; i < n; ++i) t.append(static_cast<WChar>(unit()));
    return t;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Reports the step and the broken rule, then aborts so the fuzzer records the input as a crash.
[[noreturn]] void fail(const char* step, const std::string& what) {
  std::fprintf(stderr, "tl_text_fuzz: after %s: %s\n", step, what.c_str());
  std::abort();
}

// Copies the string's UTF-16 units so they can be cut up with substr in the checks.
Units unitsOf(const TlString& s) { return Units(reinterpret_cast<const char16_t*>(s.utf16()), s.length()); }

// The text with its unpaired halves left out, as insertText takes it.
Units wellFormed(const Units& text) {
  Units out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high half followed by a low half is kept as a pair, and any other surrogate is dropped.
    // For example, {0xD800, 'a'} becomes "a".
    if (tlIsHighSurrogate(u) && i + 1 < text.size() && tlIsLowSurrogate(text[i + 1])) {
      out += u;
      out += text[++i];
    } else if (!tlIsSurrogate(u)) {
      out += u;
    }
  }
  return out;
}

// This is the count the width validator must report. A unit below 0x100 adds 1, and anything else
// adds 2, whether a pair, a wide character or a lone half. For example, "a" plus U+6DF7 gives 3.
std::int32_t widthOf(const Units& text) {
  std::int32_t w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (tlIsHighSurrogate(text[i]) && i + 1 < text.size() && tlIsLowSurrogate(text[i + 1])) ++i;
    // For a pair, i already points at the low half, which is not below 0x100, so the whole pair
    // counts 2.
    w += static_cast<std::uint16_t>(text[i]) < 0x100 && !tlIsLowSurrogate(text[i]) ? 1 : 2;
  }
  return w;
}

// Collects every change code; the step loop clears it before each step.
class Recorder : public TlEditEventListener {
 public:
  void documentChanged(std::uint32_t change) override { heard.push_back(change); }
  std::vector<std::uint32_t> heard;
};

// Refuses one character on insertion and, when asked to, on removal.
class Picky : public TlDocumentValidater {
 public:
  // The refused character defaults to 'Z', which is in the alphabet, so scripts do type it.
  char32_t refused = u'Z';
  bool guardsRemoval = false;
  bool acceptInsert(char32_t c) override { return c != refused; }
  bool acceptRemove(char32_t c) override { return !guardsRemoval || c != refused; }
};

// Everything one run shares. The document is declared first because the engine and the edit
// commands point at it.
struct Fuzz {
  TlTextDocument document;
  TlFixedWidthMeasurer measurer{7, 13, 17};
  TlTextLayoutEngine engine{&document, &measurer};
  TlNumWidthDocValidater width;
  Picky picky;
  Recorder recorder;
  TlTextEditCommands edit{&document};
  bool wideAllowed = false;  // enabled over a text wider than the maximum
  double scroll = 0;

  // The first input byte sets the width maximum to 0 to 23. The width validator and the recorder
  // are attached once, for the whole run.
  explicit Fuzz(std::int32_t maximum) : width(maximum) {
    document.addValidator(&width);
    document.addListener(&recorder);
  }
};

void checkLayout(Fuzz& f, Script& script, const char* step) {
  TlTextDocument& d = f.document;
  // The sampled positions are the start, the end, the cursor and one script-chosen position
  // clamped by validPosition.
  const std::int32_t samples[] = {0, d.length(), d.cursor().position(), d.validPosition(script.position(d.length()))};
  for (std::int32_t p : samples) {
    const PointF point = f.engine.pointForPosition(p);
    const std::int32_t back = f.engine.positionForPoint(point);
    if (back != p) fail(step, "position " + std::to_string(p) + " comes back from its point as " + std::to_string(back));
  }
  // The view width is 1 plus twice a byte, so from 1 to 511. For example, byte 10 gives 21.
  const double view = 1 + script.byte() * 2;
  f.scroll = tlCaretScrollOffset(f.engine, d.cursor().position(), f.scroll, view);
  const double caret = f.engine.pointForPosition(d.cursor().position()).x - f.scroll;
  // The caret needs one unit of room inside the view. The negated test also fails on NaN.
  if (!(caret >= 0 && caret + 1 <= view)) {
    fail(step, "caret at " + std::to_string(caret) + " outside a view of " + std::to_string(view));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script(data, size);
  // The rest of the input is a series of steps. Each step takes snapshots, runs one operation and
  // then checks all the rules against the snapshots.
  Fuzz f(script.byte() % 24);
  TlTextDocument& d = f.document;
  while (!script.done()) {
    const Units before = unitsOf(d.text());
    const std::int32_t cursorBefore = d.cursor().position();
    const std::int32_t anchorBefore = d.anchor().position();
    // The revision, the block starts and the cursor positions are recorded so the checks after the
    // step can tell a real change from a spurious notification.
    const std::uint32_t revisionBefore = d.revision();
    std::vector<std::int32_t> blocksBefore;
    for (std::int32_t b = 0; b < d.blockCount(); ++b) blocksBefore.push_back(d.blockStart(b));
    // This records whether an attached and enabled picky validator could have refused a removal.
    const bool pickyAsked = f.picky.document() == &d && f.picky.isEnabled();
    f.recorder.heard.clear();
    // What the step says it did: units inserted or removed at |where|.
    enum class Claim { None, Inserted, Removed } claim = Claim::None;
    std::int32_t where = 0;
    std::int32_t count = 0;
    Units offered;  // the well-formed units an insertion draws its prefix from
    const char* step = "?";

    const std::uint8_t op = script.byte() % 16;
    // Steps that can grow the text are skipped past kMaxLength. The bytes they would have read are
    // then read as the next opcode.
    if (d.length() > kMaxLength && (op <= 1 || op == 10 || op == 12)) continue;
    switch (op) {
      case 0: {
        step = "insert";
        const char16_t u = script.unit();
        where = d.validPosition(script.position(d.length()));
        // The claim uses the same valid position the document is given, so the insertion check
        // compares against the place the document used.
        claim = Claim::Inserted;
        count = d.insert(static_cast<WChar>(u), where) ? 1 : 0;
        offered = Units(1, u);
        // A lone surrogate half must never be stored, even though the alphabet offers them.
        if (count == 1 && tlIsSurrogate(u)) fail(step, "a lone half went in");
        break;
      }
      case 1: {
        step = "insertText";
        const TlString t = script.text();
        where = d.validPosition(script.position(d.length()));
        claim = Claim::Inserted;
        count = d.insertText(t, where);
        offered = wellFormed(unitsOf(t));
        break;
      }
      case 2: {
        step = "remove";
        where = d.validPosition(script.position(d.length()));
        claim = Claim::Removed;
        count = d.remove(where);
        // Without a picky validator, a removal before the end of the text must take at least one
        // unit.
        if (count == 0 && where < d.length() && !pickyAsked) fail(step, "nothing removed before the end");
        break;
      }
      case 3: {
        step = "removeRange";
        const std::int32_t a = script.position(d.length());
        const std::int32_t b = script.position(d.length());
        where = d.validPosition(a);
        // The removal is expected to start at the valid position of the first argument.
        claim = Claim::Removed;
        count = d.removeRange(a, b);
        break;
      }
      case 4: {
        step = "move";
        // An odd byte moves the anchor, an even one the cursor. The high nibble minus 2 gives a
        // count from -2 to 13, so negative moves are tried too.
        TlTextCursor& c = script.byte() & 1 ? d.anchor() : d.cursor();
        const std::uint8_t how = script.byte();
        const std::int32_t n = static_cast<std::int32_t>(how >> 4) - 2;
        switch (how % 9) {
          case 0: c.moveLeft(n); break;
          case 1: c.moveRight(n); break;
          case 2: c.moveUp(n); break;
          case 3: c.moveDown(n); break;
          case 4: c.moveWordLeft(n); break;
          case 5: c.moveWordRight(n); break;
          case 6: c.moveToStart(); break;
          case 7: c.moveToEnd(); break;
          // how % 9 == 8 sets the position directly, which may be just outside the text.
          default: c.setPosition(script.position(d.length())); break;
        }
        break;
      }
      case 5: {
        step = "setSelection";
        const std::int32_t a = script.position(d.length());
        d.setSelection(a, script.position(d.length()));
        break;
      }
      case 6:
        step = "removeSelection";
        where = d.selectionStart();
        // The selection start is read before the removal, since removeSelection changes it.
        claim = Claim::Removed;
        count = d.removeSelection();
        break;
      case 7: {
        step = "validator on/off";
        const bool on = !f.width.isEnabled();
        f.width.setEnabled(on);
        // A validator enabled over a text already wider than its maximum may stay above the
        // maximum until the text first fits.
        if (on) f.wideAllowed = f.width.currentWidth() > f.width.maximumWidth();
        break;
      }
      case 8: {
        step = "splitBlock";
        TlCharFormat format;
        format.pixelSize = script.byte();
        d.splitBlock(script.position(d.length()), format);
        break;
      }
      case 9:
        step = "clear";
        d.clear();
        // An empty text has width 0, so no allowance is needed any more.
        f.wideAllowed = false;
        break;
      case 10: {
        step = "character";
        const std::uint8_t m = script.byte();
        // Bits 0, 1 and 2 of the byte become the three modifier flags.
        f.edit.character(static_cast<WChar>(script.unit()), {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0});
        break;
      }
      case 11: {
        step = "key";
        const std::uint8_t k = script.byte();
        // The key is one of the first six Key values. Bits 3 and 4 give two modifiers and the
        // third is always off.
        f.edit.key(static_cast<TlTextEditCommands::Key>(k % 6), {(k & 8) != 0, (k & 16) != 0, false});
        break;
      }
      case 12: {
        const std::uint8_t k = script.byte() % 4;
        step = k == 0 ? "paste" : k == 1 ? "cut" : k == 2 ? "copy" : "select all";
        if (k == 0) {
          f.edit.paste(script.text());
        } else if (k == 1) {
          // Copy is taken first as the expectation. A read-only editor is excused, since its cut
          // may hand out something else.
          const Units expected = unitsOf(f.edit.copy());
          const Units got = unitsOf(f.edit.cut());
          if (got != expected && !f.edit.isReadOnly()) fail(step, "cut handed out other text than copy");
        } else if (k == 2) {
          const Units copied = unitsOf(f.edit.copy());
          // Without a selection, copy must hand out the whole text as it was before the step.
          if (copied != (d.hasSelection() ? unitsOf(d.selectedText()) : before)) fail(step, "copied the wrong text");
        } else {
          f.edit.selectAll();
        }
        break;
      }
      case 13: {
        step = "mouse";
        const std::uint8_t m = script.byte();
        // x runs from -20 to 745 in steps of 3 and y from -10 to 245, so many points fall outside
        // the laid-out text.
        const PointF at{static_cast<double>(script.byte()) * 3 - 20, static_cast<double>(script.byte()) - 10};
        const std::int32_t p = f.engine.positionForPoint(at);
        if (m % 3 == 0) {
          f.edit.mousePress(p, (m & 4) != 0);
        } else if (m % 3 == 1) {
          f.edit.mouseMove(p);
        } else {
          f.edit.mouseRelease();
        }
        break;
      }
      case 14: {
        step = "formats";
        const std::uint8_t m = script.byte();
        if (m & 1) {
          TlCharFormat format;
          format.pixelSize = m;
          // The block index reaches blockCount, one past the last block.
          d.setCharFormat(script.byte() % (d.blockCount() + 1), format);
        } else {
          TlTextFormat format;
          format.leftMargin = m % 7;
          format.topMargin = m % 5;
          format.lineSpacing = m % 3;
          d.setTextFormat(format);
        }
        // Every formats step also sets read-only from bit 7, so the later paste, cut and character
        // steps meet both modes.
        f.edit.setReadOnly((m & 0x80) != 0);
        break;
      }
      default: {
        step = "picky validator";
        const std::uint8_t m = script.byte();
        // The first time, the picky validator is attached, with the removal guard taken from bit
        // 0. After that, bit 1 detaches it and otherwise its enabled state is toggled.
        if (f.picky.document() == nullptr) {
          f.picky.guardsRemoval = (m & 1) != 0;
          d.addValidator(&f.picky);
        } else if (m & 2) {
          d.removeValidator(&f.picky);
        } else {
          f.picky.setEnabled(!f.picky.isEnabled());
        }
        break;
      }
    }

    // The document's inner consistency is checked after every step, before any other check.
    const std::string problem = tlCheckTextDocument(d);
    if (!problem.empty()) fail(step, problem);
    const Units after = unitsOf(d.text());
    if (claim == Claim::Inserted) {
      // For example, with before "ab", where 1, offered "xy" and count 1, the text must be "axb".
      // A count above what was offered fails.
      const bool ok = count >= 0 && static_cast<std::size_t>(count) <= offered.size() &&
                      after == before.substr(0, where) + offered.substr(0, count) + before.substr(where);
      if (!ok) fail(step, "the text is not the old one with the reported units inserted");
    } else if (claim == Claim::Removed) {
      // For example, with before "abcd", where 1 and count 2, the text must be "ad"; a range past
      // the old end fails.
      const bool ok = count >= 0 && static_cast<std::size_t>(where + count) <= before.size() &&
                      after == before.substr(0, where) + before.substr(where + count);
      if (!ok) fail(step, "the text is not the old one with the reported units removed");
    }
    if (claim == Claim::Inserted && count > 0) {
      // Block starts at or after the insertion move with it, except the first.
      std::vector<std::int32_t> expected = blocksBefore;
      // Index 0 is skipped because the first block always starts at 0.
      for (std::size_t b = 1; b < expected.size(); ++b) {
        if (expected[b] >= where) expected[b] += count;
      }
      std::vector<std::int32_t> got;
      for (std::int32_t b = 0; b < d.blockCount(); ++b) got.push_back(d.blockStart(b));
      if (got != expected) fail(step, "block starts did not move with the insertion");
    }
    if (claim != Claim::None && count > 0) {
      // The document's own cursors ride along with the text.
      const std::int32_t cursors[][2] = {{cursorBefore, d.cursor().position()}, {anchorBefore, d.anchor().position()}};
      for (const auto& c : cursors) {
        std::int32_t expected = c[0];
        if (claim == Claim::Inserted && c[0] > where) expected = c[0] + count;
        if (claim == Claim::Removed && c[0] > where + count) expected = c[0] - count;
        if (claim == Claim::Removed && c[0] > where && c[0] <= where + count) expected = where;
        if (c[1] != expected) {
          fail(step, "a cursor at " + std::to_string(c[0]) + " went to " + std::to_string(c[1]) + ", not " +
                         std::to_string(expected));
        }
      }
    }
    if (f.width.isEnabled()) {
      if (f.width.currentWidth() != widthOf(after)) {
        fail(step, "width " + std::to_string(f.width.currentWidth()) + " for a text " + std::to_string(widthOf(after)) +
                       " wide");
      }
      // Once the width is back within the maximum, the allowance from enabling over a wide text
      // ends for good.
      if (f.width.currentWidth() <= f.width.maximumWidth()) f.wideAllowed = false;
      if (!f.wideAllowed && f.width.currentWidth() > f.width.maximumWidth()) fail(step, "width above the maximum");
    }
    // The three rules check that a text change is announced as kTextChanged and that cursor
    // movement gets some notification. When nothing changed at all, including the revision, there
    // must be silence.
    const bool cursorsMoved = d.cursor().position() != cursorBefore || d.anchor().position() != anchorBefore;
    const auto& heard = f.recorder.heard;
    const bool heardText = std::find(heard.begin(), heard.end(), TlEditEventListener::kTextChanged) != heard.end();
    if (after != before && !heardText) fail(step, "the text changed unheard");
    if (cursorsMoved && heard.empty()) fail(step, "the cursor moved unheard");
    if (!cursorsMoved && after == before && d.revision() == revisionBefore && !heard.empty()) {
      fail(step, "listeners told of a change that did not happen");
    }
    // The layout check reads one more byte, for the view width, on every step.
    checkLayout(f, script, step);
  }
  return 0;
}
