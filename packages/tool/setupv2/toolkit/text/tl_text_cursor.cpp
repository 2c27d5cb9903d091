/*
 * Moves a document position by characters, words or lines, or to either end. Every move computes a
 * target and passes it through setPosition, which validates it against the document and notifies
 * listeners only for the document's own cursor or anchor. Word moves sort each code point into
 * blank, punctuation or word with classOf. Line moves use the document's layout engine when there
 * is one and otherwise treat each block as one line.
 */
#include "toolkit/text/tl_text_cursor.h"

#include <algorithm>

#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_layout_engine.h"

namespace {

enum class CharClass { Blank, Punctuation, Word };

// Blanks include the no-break and ideographic spaces, U+2000..U+200B and U+FEFF. The underscore is
// left out of the ASCII punctuation ranges, so it joins words.
CharClass classOf(char32_t c) {
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B) ||
      c == 0xFEFF) {
    return CharClass::Blank;
  }
  const bool asciiPunctuation =
      (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`' && c != '_') || (c >= '{' && c <= '~');
  const bool otherPunctuation = (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2010 && c <= 0x2027) ||
                                (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x303F) ||
                                (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
                                (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
  return asciiPunctuation || otherPunctuation ? CharClass::Punctuation : CharClass::Word;
}

}  // namespace

std::int32_t TlTextCursor::position() const {
  // The stored value may be stale for a scratch cursor, so each read validates it again; with no
  // document the position is 0.
  return document_ != nullptr ? document_->validPosition(position_) : 0;
}

bool TlTextCursor::setPosition(std::int32_t position) {
  if (document_ == nullptr) return false;
  const std::int32_t before = this->position();
  position_ = document_->validPosition(position);
  if (position_ == before) return false;
  // Only the document's own two cursors notify; scratch cursors and copies tell nobody.
  if (this == &document_->cursor_ || this == &document_->anchor_) document_->ownCursorMoved();
  return true;
}

bool TlTextCursor::moveLeft(std::int32_t count) {
  if (document_ == nullptr || count <= 0) return false;
  std::int32_t p = position();
  for (std::int32_t i = 0; i < count && p > 0; ++i) p = document_->previousCharStart(p);
  return setPosition(p);
}

bool TlTextCursor::moveRight(std::int32_t count) {
  if (document_ == nullptr || count <= 0) return false;
  std::int32_t p = position();
  const std::int32_t end = document_->length();
  for (std::int32_t i = 0; i < count && p < end; ++i) p = document_->nextCharStart(p);
  return setPosition(p);
}

bool TlTextCursor::moveWordLeft(std::int32_t count) {
  if (document_ == nullptr || count <= 0) return false;
  const TlTextDocument& d = *document_;
  std::int32_t p = position();
  for (std::int32_t i = 0; i < count && p > 0; ++i) {
    while (p > 0 && classOf(d.codePointAt(d.previousCharStart(p))) == CharClass::Blank) p = d.previousCharStart(p);
    if (p == 0) break;
    const CharClass word = classOf(d.codePointAt(d.previousCharStart(p)));
    while (p > 0 && classOf(d.codePointAt(d.previousCharStart(p))) == word) p = d.previousCharStart(p);
  }
  return setPosition(p);
}

bool TlTextCursor::moveWordRight(std::int32_t count) {
  if (document_ == nullptr || count <= 0) return false;
  const TlTextDocument& d = *document_;
  std::int32_t p = position();
  const std::int32_t end = d.length();
  for (std::int32_t i = 0; i < count && p < end; ++i) {
    // A blank start skips only blanks; otherwise the run of that class is crossed first. So in
    // "Kivo mixer" the cursor goes from 0 to 4, then over the blank to 5.
    const CharClass word = classOf(d.codePointAt(p));
    if (word != CharClass::Blank) {
      while (p < end && classOf(d.codePointAt(p)) == word) p = d.nextCharStart(p);
    }
    while (p < end && classOf(d.codePointAt(p)) == CharClass::Blank) p = d.nextCharStart(p);
  }
  return setPosition(p);
}

bool TlTextCursor::moveUp(std::int32_t count) { return count > 0 && moveLines(-count); }

bool TlTextCursor::moveDown(std::int32_t count) { return count > 0 && moveLines(count); }

bool TlTextCursor::moveLines(std::int32_t delta) {
  if (document_ == nullptr) return false;
  const std::int32_t p = position();
  if (TlTextLayoutEngine* engine = document_->layoutEngine()) {
    const std::int32_t line = engine->lineForPosition(p);
    const std::int32_t last = engine->lineCount() - 1;
    const std::int32_t target =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(line) + delta, 0, last));
    if (target == line) return false;
    // The x of the current position picks the spot on the target line.
    return setPosition(engine->positionOnLine(target, engine->pointForPosition(p).x));
  }
  const std::int32_t block = document_->blockAt(p);
  const std::int32_t last = document_->blockCount() - 1;
  const std::int32_t target =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(block) + delta, 0, last));
  if (target == block) return false;
  const std::int32_t column = p - document_->blockStart(block);
  const std::int32_t start = document_->blockStart(target);
  // The target block's end is the next block's start, which belongs to the
  // next block: stay before it, unless this is the last block.
  std::int32_t end = document_->blockEnd(target);
  if (target < last && end > start) end = document_->previousCharStart(end);
  // Example: moving up two lines from 14 on the last block, column 6 meets block 0 (0..6), whose
  // end is pulled back to 5, so the result is 5.
  return setPosition(start + std::min(column, end - start));
}

bool TlTextCursor::moveToStart() { return setPosition(0); }

bool TlTextCursor::moveToEnd() { return document_ != nullptr && setPosition(document_->length()); }
