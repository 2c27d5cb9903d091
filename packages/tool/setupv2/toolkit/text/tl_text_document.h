// TlTextDocument ("TDNT"): the text of an editor with its blocks, formats,
// cursor, anchor, validators and listeners.
//
// Text: UTF-16 code units; positions run from 0 to length(). The text is
// always well formed: insert() refuses a lone surrogate, insertText() drops
// unpaired halves, positions between the halves of a pair are moved to the
// pair's start, and removals take whole pairs. So no edit and no cursor
// movement ever splits a pair.
//
// Blocks: sorted, strictly increasing start positions, the first always 0;
// one TlCharFormat per block. An insertion at p shifts every later block
// start at or after p (except the first) by the units inserted, so text
// typed at a block's start joins the block before it. After a removal no
// block is empty: an emptied block goes with its format (an emptied first
// block leaves position 0 to the next), and so does an empty last block
// that a split at the end made. The layout engine lays out one line per
// block.
//
// Cursor and anchor: the selection is the range between them. Every edit
// keeps them on valid positions: an insertion at p moves those after p
// (those at p stay), a removal moves those inside the removed range to its
// start and those after it back.
//
// Edits (insert, insertText, remove, removeRange, removeSelection, and the
// insertion of setText) ask the validators first (tl_document_validater.h);
// clear() asks nobody and recounts them. Every edit is refused while the
// document is asking its validators. After a completed change the
// listeners get one call (tl_edit_event_listener.h): kTextChanged for a
// change of the text, the blocks or the formats (what the editor shows),
// kCursorMoved when the own cursor or anchor moved without one.
//
// revision() grows with every change of the text, the blocks or the
// formats: a layout compares it to know when to lay out again.
//
// Ownership: validators, listeners and the layout engine are not owned;
// each side unhooks itself from the other when destroyed (see the
// validator header). Thread rules: one thread (the UI thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/core/tl_string.h"
#include "toolkit/text/tl_char_format.h"
#include "toolkit/text/tl_text_cursor.h"
#include "toolkit/text/tl_text_format.h"

class TlDocumentValidater;
class TlEditEventListener;
class TlTextLayoutEngine;

class TlTextDocument {
 public:
  static constexpr char kTypeId[] = "TDNT";

  explicit TlTextDocument(const TlCharFormat& format = TlCharFormat());
  ~TlTextDocument();
  TlTextDocument(const TlTextDocument&) = delete;
  TlTextDocument& operator=(const TlTextDocument&) = delete;

  std::int32_t length() const { return text_.length(); }
  // 0 outside the text.
  WChar charAt(std::int32_t position) const { return text_.at(position); }
  // The code point starting at |position| (0 outside the text).
  char32_t codePointAt(std::int32_t position) const;
  // Shares the document's block until one of them changes.
  TlString text() const { return text_; }
  // The units from |start| to |end|, both clamped and moved off pair middles.
  TlString textRange(std::int32_t start, std::int32_t end) const;

  // Clamps to 0 … length() and moves a position between the halves of a
  // pair to the pair's start.
  std::int32_t validPosition(std::int32_t position) const;
  std::int32_t previousCharStart(std::int32_t position) const;
  std::int32_t nextCharStart(std::int32_t position) const;

  // One code unit at |position| (made valid). A surrogate half is refused:
  // the halves of a pair arrive as one code point through insertCodePoint
  // or insertText. True when inserted.
  bool insert(WChar character, std::int32_t position);
  bool insertCodePoint(char32_t character, std::int32_t position);
  // Inserts character by character until a validator refuses one (the rest
  // is left out, so a paste is cut off instead of losing characters in its
  // middle); unpaired surrogates in |text| are dropped. Returns the number
  // of code units inserted; listeners get one call.
  std::int32_t insertText(const TlString& text, std::int32_t position);

  // Removes the character at |position| (both units of a pair). Returns the
  // units removed: 0 at the end or when a validator refuses.
  std::int32_t remove(std::int32_t position);
  // Removes [start, end) widened to whole characters, all or nothing.
  std::int32_t removeRange(std::int32_t start, std::int32_t end);
  // Empties the text without asking the validators, keeps one block with
  // the first block's format, puts cursor and anchor at 0, recounts the
  // validators.
  void clear();
  // clear() then insertText(); returns the units inserted.
  std::int32_t setText(const TlString& text);

  TlTextCursor& cursor() { return cursor_; }
  TlTextCursor& anchor() { return anchor_; }
  const TlTextCursor& cursor() const { return cursor_; }
  const TlTextCursor& anchor() const { return anchor_; }
  bool hasSelection() const { return cursor_.position() != anchor_.position(); }
  std::int32_t selectionStart() const;
  std::int32_t selectionEnd() const;
  TlString selectedText() const { return textRange(selectionStart(), selectionEnd()); }
  // Removes the selection; cursor and anchor end at its start. Returns the
  // units removed (0 without a selection or when refused).
  std::int32_t removeSelection();
  // Both at once, one notification.
  void setSelection(std::int32_t anchor, std::int32_t cursor);

  std::int32_t blockCount() const { return static_cast<std::int32_t>(blocks_.size()); }
  // 0 for an index outside the blocks.
  std::int32_t blockStart(std::int32_t block) const;
  // The next block's start, or length() for the last block.
  std::int32_t blockEnd(std::int32_t block) const;
  // The block holding |position|; a position equal to a block start belongs
  // to that block.
  std::int32_t blockAt(std::int32_t position) const;
  // Starts a new block at |position| with |format|. Refused (false) at 0,
  // beyond the end, between the halves of a pair and where a block starts.
  bool splitBlock(std::int32_t position, const TlCharFormat& format);
  // The default format for an index outside the blocks.
  TlCharFormat charFormat(std::int32_t block) const;
  void setCharFormat(std::int32_t block, const TlCharFormat& format);
  const TlTextFormat& textFormat() const { return textFormat_; }
  void setTextFormat(const TlTextFormat& format);

  // Adding an attached validator again does nothing; one attached to
  // another document moves here. The validator is recounted.
  void addValidator(TlDocumentValidater* validator);
  void removeValidator(TlDocumentValidater* validator);
  std::int32_t validatorCount() const { return static_cast<std::int32_t>(validators_.size()); }
  void addListener(TlEditEventListener* listener);
  void removeListener(TlEditEventListener* listener);

  // The engine that defines layout lines for the cursor's up and down
  // movements (null: one line per block, columns in code units). Set by
  // the engine itself.
  TlTextLayoutEngine* layoutEngine() const { return layoutEngine_; }

  std::uint32_t revision() const { return revision_; }
  // True while the validators are being asked (edits are refused then).
  bool isValidating() const { return validating_; }

 private:
  friend class TlTextCursor;
  friend class TlTextLayoutEngine;
  friend std::string tlCheckTextDocument(const TlTextDocument& document);

  struct Block {
    std::int32_t start;
    TlCharFormat format;
  };

  // Asks the validators about one character; on refusal the earlier ones
  // are cancelled.
  bool askInsert(char32_t character);
  bool askRemove(char32_t character);
  void cancelRemoved(const std::vector<char32_t>& characters, std::size_t count);
  std::int32_t insertUnits(const WChar* units, std::int32_t count, std::int32_t position);
  void eraseUnits(std::int32_t start, std::int32_t end);
  void recountAll();
  void ownCursorMoved();
  void notify(std::uint32_t change);
  void detachEngine(TlTextLayoutEngine* engine);

  TlString text_;
  std::vector<Block> blocks_;
  TlTextFormat textFormat_;
  TlTextCursor cursor_;
  TlTextCursor anchor_;
  std::vector<TlDocumentValidater*> validators_;
  std::vector<TlEditEventListener*> listeners_;
  TlTextLayoutEngine* layoutEngine_ = nullptr;
  std::uint32_t revision_ = 0;
  bool validating_ = false;
  // Depth of a setSelection(): the cursor's moves notify once at its end.
  int quietMoves_ = 0;
  bool movedQuietly_ = false;
};
