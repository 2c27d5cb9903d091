/*
 * Keeps an editor's UTF-16 text, its formatted blocks, the own cursor and anchor, the validators
 * and the listeners in step. A public edit first makes its positions valid with validPosition. It
 * then asks every enabled validator about each character, with validating_ set so that nested
 * edits are refused. Next it changes the units through insertUnits or eraseUnits, which also shift
 * block starts and both cursors and bump revision_. A refusal or a failed allocation cancels what
 * the validators had booked, and only a completed change reaches notify, once per edit.
 */
#include "toolkit/text/tl_text_document.h"

#include <algorithm>

#include "toolkit/text/tl_document_validater.h"
#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/text/tl_text_layout_engine.h"
#include "toolkit/text/tl_utf16.h"

namespace {

// Holds a flag for the length of a scope.
class FlagScope {
 public:
  // Sets the flag on entry and clears it on exit, also on an early return, so validating_ cannot
  // stay set after a round of questions.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Starts with empty text and one block at position 0, which the block rules require at all times.
TlTextDocument::TlTextDocument(const TlCharFormat& format) : cursor_(this), anchor_(this) {
  blocks_.push_back(Block{0, format});
}

// Clears the back pointers of validators, listeners and the engine so none of them keeps a pointer
// to a destroyed document; none of them is deleted here.
TlTextDocument::~TlTextDocument() {
  for (TlDocumentValidater* validator : validators_) validator->document_ = nullptr;
  for (TlEditEventListener* listener : listeners_) listener->listened_ = nullptr;
  if (layoutEngine_ != nullptr) layoutEngine_->documentDestroyed();
}

char32_t TlTextDocument::codePointAt(std::int32_t position) const {
  return tlCodePointAt(text_.utf16(), length(), position);
}

TlString TlTextDocument::textRange(std::int32_t start, std::int32_t end) const {
  start = validPosition(start);
  end = validPosition(end);
  if (end <= start) return TlString();
  return text_.mid(start, end - start);
}

std::int32_t TlTextDocument::validPosition(std::int32_t position) const {
  const std::int32_t n = length();
  // Example: for "ab" followed by a pair (length 4), position 3 lies between the halves and gives
  // 2, 9 gives 4 and -1 gives 0.
  if (position <= 0) return 0;
  if (position >= n) return n;
  return tlSplitsPair(text_.utf16(), n, position) ? position - 1 : position;
}

std::int32_t TlTextDocument::previousCharStart(std::int32_t position) const {
  return tlPreviousCharStart(text_.utf16(), length(), validPosition(position));
}

std::int32_t TlTextDocument::nextCharStart(std::int32_t position) const {
  return tlNextCharStart(text_.utf16(), length(), validPosition(position));
}

// Disabled validators are neither asked nor cancelled. Example: with validators A, B and C, if B
// refuses then A gets cancelInsert and C is never asked.
bool TlTextDocument::askInsert(char32_t character) {
  FlagScope asking(validating_);
  for (std::size_t i = 0; i < validators_.size(); ++i) {
    TlDocumentValidater* v = validators_[i];
    if (!v->isEnabled() || v->acceptInsert(character)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (validators_[j]->isEnabled()) validators_[j]->cancelInsert(character);
    }
    return false;
  }
  return true;
}

// Mirrors askInsert for removals: the first refusal ends the round, and the enabled validators
// before it get cancelRemove.
bool TlTextDocument::askRemove(char32_t character) {
  FlagScope asking(validating_);
  for (std::size_t i = 0; i < validators_.size(); ++i) {
    TlDocumentValidater* v = validators_[i];
    if (!v->isEnabled() || v->acceptRemove(character)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (validators_[j]->isEnabled()) validators_[j]->cancelRemove(character);
    }
    return false;
  }
  return true;
}

// Undoes the first |count| removals that every enabled validator accepted, when a later character
// of the same range was refused.
void TlTextDocument::cancelRemoved(const std::vector<char32_t>& characters, std::size_t count) {
  FlagScope asking(validating_);
  for (std::size_t c = 0; c < count; ++c) {
    for (TlDocumentValidater* v : validators_) {
      if (v->isEnabled()) v->cancelRemove(characters[c]);
    }
  }
}

// Inserts raw units at a position the caller has already made valid. Returns 0 and changes nothing
// on an empty input, on a length past kMaxLength or when the resize fails. Cursors shift only when
// strictly after the position, so a cursor at the insertion point stays in front of the new text.
std::int32_t TlTextDocument::insertUnits(const WChar* units, std::int32_t count, std::int32_t position) {
  if (count <= 0) return 0;
  const std::int32_t oldLength = length();
  // Written as a subtraction so that oldLength + count cannot overflow int32.
  if (count > TlSharedArray<WChar>::kMaxLength - oldLength) return 0;
  text_.resize(oldLength + count);
  if (text_.length() != oldLength + count) return 0;  // out of memory: unchanged
  WChar* d = text_.data();
  // The tail moves first and from the back, because source and destination overlap.
  std::copy_backward(d + position, d + oldLength, d + oldLength + count);
  std::copy(units, units + count, d + position);
  // Example: with blocks at 0, 3 and 6, inserting one unit at 3 gives 0, 4 and 7, so the unit
  // joins block 0; block 0 is skipped and stays at 0.
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    if (blocks_[b].start >= position) blocks_[b].start += count;
  }
  for (TlTextCursor* c : {&cursor_, &anchor_}) {
    if (c->position_ > position) c->position_ += count;
  }
  ++revision_;
  return count;
}

// Starts inside [start, end] collapse to start, and later ones move back by count. Example: blocks
// 0, 3 and 6 over 9 units, erase 3..6: the starts become 0, 3 and 3. Block 1 then ends where it
// starts and goes, leaving 0 and 3 with the first and third formats.
void TlTextDocument::eraseUnits(std::int32_t start, std::int32_t end) {
  const std::int32_t count = end - start;
  const std::int32_t oldLength = length();
  WChar* d = text_.data();
  std::copy(d + end, d + oldLength, d + start);
  text_.resize(oldLength - count);
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    std::int32_t& s = blocks_[b].start;
    if (s > end) {
      s -= count;
    } else if (s > start) {
      s = start;
    }
  }
  // A block left without text goes (an empty last block too); when the
  // first block went, the next one takes over position 0.
  for (std::size_t b = blocks_.size(); b-- > 1;) {
    const std::int32_t blockEnd = b + 1 < blocks_.size() ? blocks_[b + 1].start : length();
    if (blocks_[b].start == blockEnd) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  }
  // Example: erasing 0..3 from 0, 3 and 6 gives 0, 0 and 3; the loop skips block 0, so it goes
  // here and the second format now starts at 0.
  if (blocks_.size() > 1 && blocks_[1].start == 0) blocks_.erase(blocks_.begin());
  // A cursor at end or inside the range lands on start.
  for (TlTextCursor* c : {&cursor_, &anchor_}) {
    if (c->position_ > end) {
      c->position_ -= count;
    } else if (c->position_ > start) {
      c->position_ = start;
    }
  }
  ++revision_;
}

bool TlTextDocument::insert(WChar character, std::int32_t position) {
  // The unit is read as an unsigned 16-bit value whatever the signedness of WChar.
  if (tlIsSurrogate(static_cast<std::uint16_t>(character))) return false;
  return insertCodePoint(static_cast<std::uint16_t>(character), position);
}

// Refuses a code point that tlEncodeCodePoint cannot encode, and any call while validators are
// being asked. The validators are asked before the units go in, so a refusal changes nothing. If
// insertUnits then fails, each enabled validator gets cancelInsert.
bool TlTextDocument::insertCodePoint(char32_t character, std::int32_t position) {
  WChar units[2];
  const std::int32_t n = tlEncodeCodePoint(character, units);
  if (n == 0 || validating_) return false;
  position = validPosition(position);
  if (!askInsert(character)) return false;
  if (insertUnits(units, n, position) == 0) {
    // No memory for the text: the books must not count it.
    FlagScope asking(validating_);
    for (TlDocumentValidater* v : validators_) {
      if (v->isEnabled()) v->cancelInsert(character);
    }
    return false;
  }
  notify(TlEditEventListener::kTextChanged);
  return true;
}

// Decodes |text| one code point at a time, asks about each and collects the accepted ones
// re-encoded. It then inserts them with one insertUnits, so blocks, cursors and revision move
// once. booked keeps the code points so that a failed insertion can cancel every one. Example:
// "abxcd" with a validator refusing 'x' inserts "ab" and returns 2.
std::int32_t TlTextDocument::insertText(const TlString& text, std::int32_t position) {
  if (validating_ || text.isEmpty()) return 0;
  position = validPosition(position);
  // The accepted characters, well formed, then one insertion.
  std::vector<WChar> accepted;
  std::vector<char32_t> booked;
  const WChar* units = text.utf16();
  const std::int32_t n = text.length();
  for (std::int32_t i = 0; i < n;) {
    const std::int32_t width = tlCharUnitsAt(units, n, i);
    const char32_t c = tlCodePointAt(units, n, i);
    i += width;
    // A one-unit surrogate has no partner: it is skipped without asking anyone.
    if (width == 1 && tlIsSurrogate(static_cast<std::uint32_t>(c))) continue;  // an unpaired half
    if (!askInsert(c)) break;
    booked.push_back(c);
    WChar encoded[2];
    const std::int32_t m = tlEncodeCodePoint(c, encoded);
    accepted.insert(accepted.end(), encoded, encoded + m);
  }
  if (accepted.empty()) return 0;
  const std::int32_t inserted = insertUnits(accepted.data(), static_cast<std::int32_t>(accepted.size()), position);
  if (inserted == 0) {
    FlagScope asking(validating_);
    for (char32_t c : booked) {
      for (TlDocumentValidater* v : validators_) {
        if (v->isEnabled()) v->cancelInsert(c);
      }
    }
    return 0;
  }
  notify(TlEditEventListener::kTextChanged);
  return inserted;
}

std::int32_t TlTextDocument::remove(std::int32_t position) {
  const std::int32_t start = validPosition(position);
  // The range runs to the next character start, so it is two units for a pair.
  return removeRange(start, nextCharStart(start));
}

// Asks about every character before erasing anything, so the validators see the whole range or
// none of it. Example: in "abx" followed by a pair at 3..5, the range 2..4 ends inside the pair,
// becomes 2..5 and removes 3 units.
std::int32_t TlTextDocument::removeRange(std::int32_t start, std::int32_t end) {
  if (validating_) return 0;
  // A start between the halves of a pair moves back, an end forward, so
  // that the whole pair leaves.
  start = validPosition(start);
  // end is clamped by hand rather than with validPosition, which would move it back to the pair's
  // start and leave the pair in.
  end = std::max(0, std::min(end, length()));
  if (tlSplitsPair(text_.utf16(), length(), end)) ++end;
  if (end <= start) return 0;
  std::vector<char32_t> asked;
  for (std::int32_t i = start; i < end; i = nextCharStart(i)) {
    const char32_t c = codePointAt(i);
    if (!askRemove(c)) {
      cancelRemoved(asked, asked.size());
      return 0;
    }
    asked.push_back(c);
  }
  eraseUnits(start, end);
  notify(TlEditEventListener::kTextChanged);
  return end - start;
}

// resize(1) keeps the first block with its format. The validators are recounted against the empty
// text instead of being asked.
void TlTextDocument::clear() {
  if (validating_) return;
  text_.clear();
  blocks_.resize(1);
  cursor_.position_ = 0;
  anchor_.position_ = 0;
  ++revision_;
  recountAll();
  notify(TlEditEventListener::kTextChanged);
}

std::int32_t TlTextDocument::setText(const TlString& text) {
  if (validating_) return 0;
  // Through clear(), listeners hear kTextChanged for the clearing and again for a non-empty
  // insertion.
  clear();
  return insertText(text, 0);
}

std::int32_t TlTextDocument::selectionStart() const {
  return std::min(cursor_.position(), anchor_.position());
}

std::int32_t TlTextDocument::selectionEnd() const {
  return std::max(cursor_.position(), anchor_.position());
}

std::int32_t TlTextDocument::removeSelection() {
  // The removal itself brings cursor and anchor to the range's start.
  return removeRange(selectionStart(), selectionEnd());
}

// While quietMoves_ is raised, the cursors' moves only set movedQuietly_. One kCursorMoved follows
// at depth 0 if either of them moved, and none if neither did.
void TlTextDocument::setSelection(std::int32_t anchor, std::int32_t cursor) {
  ++quietMoves_;
  anchor_.setPosition(anchor);
  cursor_.setPosition(cursor);
  --quietMoves_;
  if (quietMoves_ == 0 && movedQuietly_) {
    movedQuietly_ = false;
    notify(TlEditEventListener::kCursorMoved);
  }
}

std::int32_t TlTextDocument::blockStart(std::int32_t block) const {
  if (block < 0 || block >= blockCount()) return 0;
  return blocks_[static_cast<std::size_t>(block)].start;
}

std::int32_t TlTextDocument::blockEnd(std::int32_t block) const {
  if (block < 0 || block >= blockCount()) return 0;
  return block + 1 < blockCount() ? blocks_[static_cast<std::size_t>(block) + 1].start : length();
}

std::int32_t TlTextDocument::blockAt(std::int32_t position) const {
  position = validPosition(position);
  // upper_bound finds the first block starting after the position, and the block before it holds
  // the position. Example: with starts 0, 3 and 6, position 3 finds index 2 and gives block 1.
  // Because block 0 starts at 0, the result is never below 0.
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), position,
                                      [](std::int32_t p, const Block& b) { return p < b.start; });
  return static_cast<std::int32_t>(after - blocks_.begin()) - 1;
}

// position == length() is allowed and makes an empty last block, which the next removal drops.
// Only the blocks change, yet this counts as kTextChanged and bumps revision_.
bool TlTextDocument::splitBlock(std::int32_t position, const TlCharFormat& format) {
  if (validating_ || position <= 0 || position > length() || validPosition(position) != position) return false;
  const std::int32_t block = blockAt(position);
  if (blockStart(block) == position) return false;
  blocks_.insert(blocks_.begin() + block + 1, Block{position, format});
  ++revision_;
  notify(TlEditEventListener::kTextChanged);
  return true;
}

TlCharFormat TlTextDocument::charFormat(std::int32_t block) const {
  if (block < 0 || block >= blockCount()) return TlCharFormat();
  return blocks_[static_cast<std::size_t>(block)].format;
}

void TlTextDocument::setCharFormat(std::int32_t block, const TlCharFormat& format) {
  if (block < 0 || block >= blockCount()) return;
  TlCharFormat& current = blocks_[static_cast<std::size_t>(block)].format;
  // A format equal to the current one changes nothing and tells nobody.
  if (current == format) return;
  current = format;
  ++revision_;
  notify(TlEditEventListener::kTextChanged);
}

void TlTextDocument::setTextFormat(const TlTextFormat& format) {
  if (textFormat_ == format) return;
  textFormat_ = format;
  ++revision_;
  notify(TlEditEventListener::kTextChanged);
}

void TlTextDocument::addValidator(TlDocumentValidater* validator) {
  // A validator attached to another document is taken out of that list first, so it is never in
  // two lists. An enabled one is recounted with validating_ set, so it cannot edit while counting.
  if (validator == nullptr || validating_ || validator->document_ == this) return;
  if (validator->document_ != nullptr) validator->document_->removeValidator(validator);
  validators_.push_back(validator);
  validator->document_ = this;
  if (validator->isEnabled()) {
    FlagScope asking(validating_);
    validator->recount();
  }
}

void TlTextDocument::removeValidator(TlDocumentValidater* validator) {
  const auto it = std::find(validators_.begin(), validators_.end(), validator);
  if (it == validators_.end()) return;
  validators_.erase(it);
  validator->document_ = nullptr;
}

void TlTextDocument::addListener(TlEditEventListener* listener) {
  // As with validators, a listener is detached from its former document first, so it hears only
  // this one.
  if (listener == nullptr || listener->listened_ == this) return;
  if (listener->listened_ != nullptr) listener->listened_->removeListener(listener);
  listeners_.push_back(listener);
  listener->listened_ = this;
}

void TlTextDocument::removeListener(TlEditEventListener* listener) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  listener->listened_ = nullptr;
}

void TlTextDocument::recountAll() {
  FlagScope asking(validating_);
  for (TlDocumentValidater* v : validators_) {
    if (v->isEnabled()) v->recount();
  }
}

// Reports a move of the own cursor or anchor; inside setSelection it only records that a move
// happened.
void TlTextDocument::ownCursorMoved() {
  if (quietMoves_ > 0) {
    movedQuietly_ = true;
    return;
  }
  notify(TlEditEventListener::kCursorMoved);
}

void TlTextDocument::notify(std::uint32_t change) {
  // Listeners may add, remove or delete listeners while being called: walk
  // a copy and skip those that left.
  const std::vector<TlEditEventListener*> round = listeners_;
  for (TlEditEventListener* listener : round) {
    // A listener removed by an earlier callback of this round is skipped, including one that
    // removed and deleted itself.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    listener->documentChanged(change);
  }
}

void TlTextDocument::detachEngine(TlTextLayoutEngine* engine) {
  // Clears the pointer only when it is the engine attached now.
  if (layoutEngine_ == engine) layoutEngine_ = nullptr;
}
