// TlTextEditCommands: what the keys, characters and mouse presses of a
// one-line editor do to its document, without any window.
//
// The editor's event handler maps its events to these calls, moves the
// clipboard text in and out (copy and cut return the text to put there,
// paste takes the text read from it) and, after each call that returns
// true, repaints, restarts the caret blink and scrolls the caret into view
// (tl_caret_scroll.h). The document's listeners have been told by then.
//
// Keys (key down):
//   Ctrl+Left / Ctrl+Right  a word left / right
//   Left / Right            without a selection or with Shift: one
//                           character; otherwise to the selection's start /
//                           end
//   Up / Down               one line; Home / End: start / end of the text
//   After a movement without Shift the anchor follows the cursor (the
//   selection collapses); with Shift it stays (the selection grows).
//   Ctrl+A selects all (cursor at the end, anchor at the start).
//   Copy (Ctrl+C): the selection, or the whole text when nothing is
//   selected. Cut (Ctrl+X): the same text; the selection is removed and the
//   cursor put at its start, or without one the document is cleared.
//   Paste (Ctrl+V): the selection is removed and the text inserted at the
//   cursor, which ends after what was inserted.
//   Delete: the selection, or the character at the cursor.
// Characters (character events, one UTF-16 unit each, as the system sends
// them): ignored when Ctrl or Alt is held, for 0, Tab, Enter and the other
// control characters (below 0x20 and 0x7F), and in a read-only editor.
// Backspace (8) removes the selection, or the character before the cursor.
// A surrogate pair arrives as two events: the first half waits for the
// second, an unpaired half is dropped. Any other character is offered to
// the document at the cursor; if accepted it replaces the selection. When
// the validators refuse it but a selection is there (a full field), the
// selection is removed and the character offered again in its place; if
// it is still refused, the selection comes back.
// Mouse: a press puts the cursor at the position under it (the handler maps
// the point through the layout engine) and, without Shift, the anchor too,
// and starts selecting; while selecting, moves put the cursor only; the
// release ends selecting.
// Read-only editors still move, select and copy; the changing commands do
// nothing and return false (cut returns the empty string).
//
// Ownership: borrows the document, which must outlive the commands.
// Thread rules: the document's thread.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"

class TlTextDocument;

class TlTextEditCommands {
 public:
  enum class Key { Left, Right, Up, Down, Home, End };
  struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
  };

  explicit TlTextEditCommands(TlTextDocument* document) : document_(document) {}

  TlTextDocument* document() const { return document_; }
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // True when the cursor or the anchor moved.
  bool key(Key key, Modifiers modifiers);
  bool selectAll();
  TlString copy() const;
  TlString cut();
  bool paste(const TlString& text);
  bool deleteForward();
  // True when the text or the cursor changed.
  bool character(WChar unit, Modifiers modifiers);

  bool mousePress(std::int32_t position, bool shift);
  bool mouseMove(std::int32_t position);
  void mouseRelease() { selecting_ = false; }
  bool isSelecting() const { return selecting_; }

 private:
  bool backspace();
  bool typeCodePoint(char32_t character);
  // Puts both cursor and anchor at |position| (one notification).
  void collapseTo(std::int32_t position);

  TlTextDocument* document_;
  bool readOnly_ = false;
  bool selecting_ = false;
  WChar pendingHigh_ = 0;
};
