// TlTextCursor ("TTCR"): a position in a document with movement
// operations.
//
// Every document owns two (its cursor and its anchor) and keeps them valid
// through its edits; moving either tells the document's listeners
// (kCursorMoved). A cursor made by anyone else is a scratch position: the
// document does not adjust it, so position() re-validates it against the
// current text on every read, and moving it tells nobody. A scratch cursor
// must not outlive its document.
//
// Positions are always valid (tl_text_document.h): a move never stops
// between the halves of a surrogate pair, and a count moves by characters,
// not code units. A negative or zero count does not move. Every movement
// returns whether the position changed.
//
// Words: a word is a run of letters, digits and other characters that are
// neither blanks nor punctuation; each punctuation run counts as a word of
// its own; blanks only separate. moveWordRight goes to the start of the
// next word (or the end), moveWordLeft to the start of the word before
// (or 0).
//
// Lines (moveUp, moveDown): the document's layout engine when it has one
// (the x of the cursor is kept as far as the target line allows), otherwise
// one line per block with the column kept in code units. Beyond the first
// or last line the cursor stays on that line.
//
// Thread rules: the document's thread.
#pragma once

#include <cstdint>
#include <string>

class TlTextDocument;

class TlTextCursor {
 public:
  static constexpr char kTypeId[] = "TTCR";

  explicit TlTextCursor(TlTextDocument* document = nullptr) : document_(document) {}
  // A copy is a scratch cursor at the same place. Assignment is left out:
  // it would move a document's own cursor to another document.
  TlTextCursor(const TlTextCursor& other) = default;
  TlTextCursor& operator=(const TlTextCursor&) = delete;

  TlTextDocument* document() const { return document_; }
  std::int32_t position() const;
  // Clamped to the document and moved off pair middles.
  bool setPosition(std::int32_t position);

  bool moveLeft(std::int32_t count = 1);
  bool moveRight(std::int32_t count = 1);
  bool moveUp(std::int32_t count = 1);
  bool moveDown(std::int32_t count = 1);
  bool moveWordLeft(std::int32_t count = 1);
  bool moveWordRight(std::int32_t count = 1);
  bool moveToStart();
  bool moveToEnd();

 private:
  friend class TlTextDocument;
  friend std::string tlCheckTextDocument(const TlTextDocument& document);

  bool moveLines(std::int32_t delta);
  // Sets the position without validating or telling anyone (the document's
  // edits use it).
  void place(std::int32_t position) { position_ = position; }

  TlTextDocument* document_;
  std::int32_t position_ = 0;
};
