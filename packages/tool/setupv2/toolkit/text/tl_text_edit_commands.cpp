/*
 * Turns a one-line editor's key presses, typed UTF-16 units, clipboard actions and mouse presses
 * into changes to a borrowed TlTextDocument's text, cursor and anchor. The changing commands
 * return early in a read-only editor, edit through the document and then set cursor and anchor
 * together with collapseTo. character() keeps pendingHigh_ between calls so that a surrogate pair
 * sent as two events becomes one code point. typeCodePoint inserts it and, when the document
 * refuses it, retries in place of the selection. mousePress sets selecting_, mouseMove needs it,
 * and mouseRelease clears it.
 */
#include "toolkit/text/tl_text_edit_commands.h"

#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_utf16.h"

namespace {

constexpr WChar kBackspace = 8;

// C0 controls and DEL. Backspace (8) is in this range, so character() tests for it before calling
// this.
bool isControl(std::uint32_t unit) { return unit < 0x20 || unit == 0x7F; }

}  // namespace

void TlTextEditCommands::collapseTo(std::int32_t position) { document_->setSelection(position, position); }

bool TlTextEditCommands::key(Key key, Modifiers modifiers) {
  TlTextDocument& d = *document_;
  TlTextCursor& cursor = d.cursor();
  // Both ends are recorded so the return value can report whether either one moved.
  const std::int32_t cursorBefore = cursor.position();
  const std::int32_t anchorBefore = d.anchor().position();
  const bool selection = d.hasSelection();
  switch (key) {
    case Key::Left:
      if (modifiers.ctrl) {
        cursor.moveWordLeft(1);
      } else if (!selection || modifiers.shift) {
        cursor.moveLeft(1);
      } else {
        // With a selection, plain Left collapses to its start. For example, anchor 4 and cursor 2
        // gives cursor 2, and then the anchor follows it.
        cursor.setPosition(d.selectionStart());
      }
      break;
    case Key::Right:
      if (modifiers.ctrl) {
        cursor.moveWordRight(1);
      } else if (!selection || modifiers.shift) {
        cursor.moveRight(1);
      } else {
        cursor.setPosition(d.selectionEnd());
      }
      break;
    case Key::Up:
      cursor.moveUp(1);
      break;
    case Key::Down:
      cursor.moveDown(1);
      break;
    case Key::Home:
      cursor.moveToStart();
      break;
    case Key::End:
      cursor.moveToEnd();
      break;
  }
  // Without Shift the anchor follows the cursor, so Ctrl+Left also collapses a selection after the
  // word move.
  if (!modifiers.shift) d.anchor().setPosition(cursor.position());
  return cursor.position() != cursorBefore || d.anchor().position() != anchorBefore;
}

bool TlTextEditCommands::selectAll() {
  TlTextDocument& d = *document_;
  // Checked before setting, so the result is false when everything is already selected with the
  // cursor at the end.
  const bool moved = d.anchor().position() != 0 || d.cursor().position() != d.length();
  d.setSelection(0, d.length());
  return moved;
}

TlString TlTextEditCommands::copy() const {
  const TlTextDocument& d = *document_;
  return d.hasSelection() ? d.selectedText() : d.text();
}

TlString TlTextEditCommands::cut() {
  if (readOnly_) return TlString();
  TlTextDocument& d = *document_;
  // Read before anything is removed. It is the selection, or the whole text when there is no
  // selection.
  const TlString text = copy();
  if (d.hasSelection()) {
    const std::int32_t start = d.selectionStart();
    d.removeSelection();
    // Cursor and anchor both end at the start of the removed range.
    collapseTo(start);
  } else {
    d.clear();
  }
  return text;
}

bool TlTextEditCommands::paste(const TlString& text) {
  if (readOnly_ || text.isEmpty()) return false;
  TlTextDocument& d = *document_;
  const std::int32_t removed = d.removeSelection();
  // Read after the removal, so a replaced selection is pasted at its old start.
  const std::int32_t at = d.cursor().position();
  // Validators can make inserted smaller than the text's length; a paste into a full field is cut
  // off there.
  const std::int32_t inserted = d.insertText(text, at);
  collapseTo(at + inserted);
  return removed > 0 || inserted > 0;
}

bool TlTextEditCommands::deleteForward() {
  if (readOnly_) return false;
  TlTextDocument& d = *document_;
  if (d.hasSelection()) return d.removeSelection() > 0;
  return d.remove(d.cursor().position()) > 0;
}

// There is no read-only check here: character() returns before calling this in a read-only editor.
bool TlTextEditCommands::backspace() {
  TlTextDocument& d = *document_;
  if (d.hasSelection()) return d.removeSelection() > 0;
  const std::int32_t at = d.cursor().position();
  if (at == 0) return false;
  // previousCharStart steps over a whole surrogate pair. In "a😀b" with the cursor at 3, before is
  // 1, so both units go.
  const std::int32_t before = d.previousCharStart(at);
  if (d.removeRange(before, at) == 0) return false;
  collapseTo(before);
  return true;
}

bool TlTextEditCommands::character(WChar unit, Modifiers modifiers) {
  // Going through std::uint16_t keeps the unit's 16 bits whatever WChar's signedness.
  const std::uint32_t u = static_cast<std::uint16_t>(unit);
  const WChar high = pendingHigh_;
  // Cleared on every call, so a waiting high half is dropped by the next event of any kind, even
  // one that is ignored.
  pendingHigh_ = 0;
  if (modifiers.ctrl || modifiers.alt || readOnly_) return false;
  if (u == kBackspace) return backspace();
  if (isControl(u)) return false;
  if (tlIsHighSurrogate(u)) {
    pendingHigh_ = unit;
    return false;
  }
  if (tlIsLowSurrogate(u)) {
    if (high == 0) return false;
    const std::uint32_t h = static_cast<std::uint16_t>(high);
    // The pair is combined as 0x10000 + (high−0xD800)·1024 + (low−0xDC00). For example, 0xD83D,
    // 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return typeCodePoint(static_cast<char32_t>(0x10000 + ((h - 0xD800) << 10) + (u - 0xDC00)));
  }
  return typeCodePoint(static_cast<char32_t>(u));
}

bool TlTextEditCommands::typeCodePoint(char32_t character) {
  TlTextDocument& d = *document_;
  const std::int32_t at = d.cursor().position();
  const std::int32_t start = d.selectionStart();
  const std::int32_t end = d.selectionEnd();
  const std::int32_t before = d.length();
  // The character goes in at the cursor while the selection is still there, and n is how many
  // units the document added. For example, "abcdef" with anchor 1 and cursor 4: X at 4 gives
  // "abcdXef"; removing 1..4 then leaves "aXef" with after = 2.
  if (d.insertCodePoint(character, at)) {
    const std::int32_t n = d.length() - before;
    std::int32_t after = at + n;
    if (end > start) {
      if (at <= start) {
        // The selected text moved right, behind the new character.
        d.removeRange(start + n, end + n);
      } else if (d.removeRange(start, end) > 0) {
        // The cursor was at the selection's end; the removal shifted the new character left to
        // start.
        after = start + n;
      }
    }
    collapseTo(after);
    return true;
  }
  // Refused with no selection to give up: nothing changed.
  if (end <= start) return false;
  // A full field: make room with the selection, or put it back.
  const TlString selected = d.textRange(start, end);
  if (d.removeRange(start, end) == 0) return false;
  // The length after the removal, so the difference below is the number of units inserted.
  const std::int32_t after = d.length();
  if (d.insertCodePoint(character, start)) {
    collapseTo(start + (d.length() - after));
    return true;
  }
  d.insertText(selected, start);
  // The removed text goes back and the cursor returns to at, with the anchor at the selection's
  // other end.
  d.setSelection(at == start ? end : start, at);
  return false;
}

bool TlTextEditCommands::mousePress(std::int32_t position, bool shift) {
  TlTextDocument& d = *document_;
  selecting_ = true;
  const std::int32_t cursorBefore = d.cursor().position();
  const std::int32_t anchorBefore = d.anchor().position();
  if (shift) {
    d.cursor().setPosition(position);
  } else {
    // Without Shift, the anchor moves with the cursor. With Shift, the earlier anchor stays and
    // the press extends the selection.
    d.setSelection(position, position);
  }
  return d.cursor().position() != cursorBefore || d.anchor().position() != anchorBefore;
}

bool TlTextEditCommands::mouseMove(std::int32_t position) {
  if (!selecting_) return false;
  // Only the cursor moves, so the anchor left by the press marks the other end of the drag.
  return document_->cursor().setPosition(position);
}
