#include "toolkit/text/tl_text_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "toolkit/text/tl_document_validater.h"
#include "toolkit/text/tl_edit_event_listener.h"

namespace {

constexpr std::uint32_t kMoved = TlEditEventListener::kCursorMoved;
constexpr std::uint32_t kText = TlEditEventListener::kTextChanged;

// A pair: U+1F600 (one character, two units).
const WChar kPair[] = {0xD83D, 0xDE00, 0};

std::vector<std::int32_t> blockStarts(const TlTextDocument& d) {
  std::vector<std::int32_t> starts;
  for (std::int32_t b = 0; b < d.blockCount(); ++b) starts.push_back(d.blockStart(b));
  return starts;
}

TlCharFormat sized(double pixelSize) {
  TlCharFormat f;
  f.pixelSize = pixelSize;
  return f;
}

// "abc|def|ghi": three blocks whose formats are told apart by size.
void makeThreeBlocks(TlTextDocument& d) {
  d.setCharFormat(0, sized(1));
  d.setText(TlString(KW("abcdefghi")));
  ASSERT_TRUE(d.splitBlock(3, sized(2)));
  ASSERT_TRUE(d.splitBlock(6, sized(3)));
}

class Recorder : public TlEditEventListener {
 public:
  void documentChanged(std::uint32_t change) override { changes.push_back(change); }
  std::vector<std::uint32_t> changes;
};

TEST(TlTextDocument, InsertionShiftsBlockStartsAtOrAfterIt) {
  struct Case {
    std::int32_t at;
    std::vector<std::int32_t> starts;
  } cases[] = {
      {0, {0, 4, 7}},  // the first block's start never moves
      {2, {0, 4, 7}},
      {3, {0, 4, 7}},  // at a block start: the character joins the block before
      {4, {0, 3, 7}},
      {6, {0, 3, 7}},
      {9, {0, 3, 6}},
  };
  for (const Case& c : cases) {
    TlTextDocument d;
    makeThreeBlocks(d);
    ASSERT_TRUE(d.insert(KW('X'), c.at));
    EXPECT_EQ(blockStarts(d), c.starts) << "insert at " << c.at;
  }
}

TEST(TlTextDocument, RemovalDropsEmptiedBlocksAndKeepsTheRest) {
  struct Case {
    std::int32_t start, end;
    std::vector<std::int32_t> starts;
    std::vector<double> sizes;
  } cases[] = {
      {1, 2, {0, 2, 5}, {1, 2, 3}},
      {3, 6, {0, 3}, {1, 3}},     // the middle block's text went
      {0, 3, {0, 3}, {2, 3}},     // the first block's text went: the next starts at 0
      {2, 7, {0, 2}, {1, 3}},     // across blocks: the middle one goes
      {6, 9, {0, 3}, {1, 2}},     // the last block's text went
      {0, 9, {0}, {1}},           // no text left: the first block stays, as after clear()
  };
  for (const Case& c : cases) {
    TlTextDocument d;
    makeThreeBlocks(d);
    ASSERT_EQ(d.removeRange(c.start, c.end), c.end - c.start);
    EXPECT_EQ(blockStarts(d), c.starts) << c.start << ".." << c.end;
    std::vector<double> sizes;
    for (std::int32_t b = 0; b < d.blockCount(); ++b) sizes.push_back(d.charFormat(b).pixelSize);
    EXPECT_EQ(sizes, c.sizes) << c.start << ".." << c.end;
  }
}

TEST(TlTextDocument, SplitBlockRefusesInvalidPlaces) {
  TlTextDocument d;
  makeThreeBlocks(d);
  d.setText(TlString(KW("ab")) + TlString(kPair) + TlString(KW("c")));
  EXPECT_FALSE(d.splitBlock(0, sized(9)));
  EXPECT_FALSE(d.splitBlock(3, sized(9)));  // between the halves of the pair
  EXPECT_FALSE(d.splitBlock(6, sized(9)));  // beyond the end
  EXPECT_TRUE(d.splitBlock(2, sized(9)));
  EXPECT_FALSE(d.splitBlock(2, sized(9)));  // a block starts there already
  EXPECT_TRUE(d.splitBlock(5, sized(9)));   // an empty last block
  EXPECT_EQ(blockStarts(d), (std::vector<std::int32_t>{0, 2, 5}));
  // The next removal takes the empty last block away.
  d.remove(0);
  EXPECT_EQ(blockStarts(d), (std::vector<std::int32_t>{0, 1}));
}

TEST(TlTextDocument, SurrogatePairsAreNeverSplit) {
  TlTextDocument d;
  EXPECT_FALSE(d.insert(kPair[0], 0));  // a lone half is refused
  EXPECT_FALSE(d.insert(kPair[1], 0));
  EXPECT_EQ(d.length(), 0);

  // Unpaired halves in a text are dropped, pairs kept.
  const WChar mixed[] = {KW('a'), 0xDC00, KW('b'), 0xD83D, 0xDE00, 0xD800, 0};
  EXPECT_EQ(d.insertText(TlString(mixed), 0), 4);
  const WChar kept[] = {KW('a'), KW('b'), 0xD83D, 0xDE00, 0};
  EXPECT_EQ(d.text(), TlString(kept));

  // An insertion between the halves goes before the pair.
  EXPECT_TRUE(d.insert(KW('x'), 3));
  const WChar afterInsert[] = {KW('a'), KW('b'), KW('x'), 0xD83D, 0xDE00, 0};
  EXPECT_EQ(d.text(), TlString(afterInsert));

  // Removing at either half removes the whole pair; a range that ends or
  // starts inside the pair takes all of it.
  struct Case {
    std::int32_t start, end, removed;
  } cases[] = {{3, 4, 2}, {4, 5, 2}, {2, 4, 3}, {4, 4, 2}, {4, 3, 0}};
  for (const Case& c : cases) {
    TlTextDocument e;
    e.setText(TlString(afterInsert));
    const std::int32_t removed = c.start == c.end ? e.remove(c.start) : e.removeRange(c.start, c.end);
    EXPECT_EQ(removed, c.removed) << c.start << ".." << c.end;
    EXPECT_EQ(e.length(), 5 - c.removed);
    for (std::int32_t i = 0; i < e.length() && removed > 0; ++i) {
      EXPECT_FALSE(e.charAt(i) >= 0xD800 && e.charAt(i) <= 0xDFFF) << "half left at " << i;
    }
  }
  EXPECT_EQ(d.validPosition(4), 3);
  EXPECT_EQ(d.textRange(4, 5), TlString(kPair));  // a range start inside the pair moves back
}

TEST(TlTextDocument, EditsKeepCursorAndAnchorOnTheirText) {
  struct Case {
    const char* what;
    bool insert;
    std::int32_t a, b;  // insert: position, units; remove: range
    std::int32_t cursor, anchor;
  } cases[] = {
      // cursor 2, anchor 5 in "abcdefgh"
      {"insert before both", true, 1, 0, 3, 6},
      {"insert at the cursor: it stays", true, 2, 0, 2, 6},
      {"insert between", true, 3, 0, 2, 6},
      {"insert at the anchor", true, 5, 0, 2, 5},
      {"insert after both", true, 7, 0, 2, 5},
      {"remove before", false, 0, 1, 1, 4},
      {"remove around the cursor", false, 1, 3, 1, 3},
      {"remove the selection", false, 2, 5, 2, 2},
      {"remove after", false, 6, 8, 2, 5},
  };
  for (const Case& c : cases) {
    TlTextDocument d;
    d.setText(TlString(KW("abcdefgh")));
    d.setSelection(5, 2);
    if (c.insert) {
      ASSERT_TRUE(d.insert(KW('X'), c.a));
    } else {
      ASSERT_GT(d.removeRange(c.a, c.b), 0);
    }
    EXPECT_EQ(d.cursor().position(), c.cursor) << c.what;
    EXPECT_EQ(d.anchor().position(), c.anchor) << c.what;
  }
}

TEST(TlTextDocument, ListenersHearOneChangePerEdit) {
  TlTextDocument d;
  Recorder r;
  d.addListener(&r);
  d.insertText(TlString(KW("hello")), 0);
  d.cursor().setPosition(3);
  d.cursor().setPosition(3);   // no move, no call
  d.setSelection(1, 4);        // two moves, one call
  d.removeSelection();         // the text and both cursors: one call
  d.anchor().setPosition(99);  // clamped to the end
  d.splitBlock(1, TlCharFormat());
  d.setCharFormat(1, sized(5));
  d.setCharFormat(1, sized(5));       // the same again: no call
  d.setTextFormat(TlTextFormat());    // the same as before: no call
  d.clear();
  EXPECT_EQ(r.changes, (std::vector<std::uint32_t>{kText, kMoved, kMoved, kText, kMoved, kText, kText, kText}));
  EXPECT_EQ(d.cursor().position(), 0);

  // Refused and empty edits tell nobody.
  r.changes.clear();
  EXPECT_EQ(d.insertText(TlString(), 0), 0);
  EXPECT_EQ(d.remove(0), 0);
  EXPECT_TRUE(r.changes.empty());
}

// Removes a listener, edits and deletes itself while being told.
class SelfRemover : public TlEditEventListener {
 public:
  explicit SelfRemover(TlEditEventListener* other) : other_(other) {}
  void documentChanged(std::uint32_t) override {
    TlTextDocument* d = listenedDocument();
    d->removeListener(this);
    d->removeListener(other_);
    d->insert(KW('!'), d->length());  // a nested edit, heard by the others
    delete this;
  }

 private:
  TlEditEventListener* other_;
};

TEST(TlTextDocument, ListenersMayRemoveOthersAndDeleteThemselves) {
  TlTextDocument d;
  Recorder before, after;
  d.addListener(&before);
  d.addListener(new SelfRemover(&after));
  d.addListener(&after);
  d.insert(KW('a'), 0);
  EXPECT_EQ(d.text(), TlString(KW("a!")));
  // |before| heard both edits; |after| was removed before its turn in
  // either round.
  EXPECT_EQ(before.changes, (std::vector<std::uint32_t>{kText, kText}));
  EXPECT_TRUE(after.changes.empty());
  d.insert(KW('b'), 0);  // the deleted listener is gone from the list
  EXPECT_EQ(before.changes.size(), 3u);
}

// Counts the characters it accepted; refuses one chosen character.
class Counter : public TlDocumentValidater {
 public:
  explicit Counter(char32_t refused = 0, bool refuseRemoval = false)
      : refused_(refused), refuseRemoval_(refuseRemoval) {}
  void recount() override { count = document() ? document()->length() : 0; }
  bool acceptInsert(char32_t c) override {
    if (c == refused_) return false;
    ++count;
    return true;
  }
  bool acceptRemove(char32_t c) override {
    if (refuseRemoval_ && c == refused_) return false;
    --count;
    return true;
  }
  void cancelInsert(char32_t) override { --count; }
  void cancelRemove(char32_t) override { ++count; }
  std::int32_t count = 0;

 private:
  char32_t refused_;
  bool refuseRemoval_;
};

TEST(TlTextDocument, ARefusalUndoesTheEarlierValidatorsBooking) {
  TlTextDocument d;
  Counter first, second(KW('x'));
  d.addValidator(&first);
  d.addValidator(&second);
  EXPECT_EQ(d.insertText(TlString(KW("abxcd")), 0), 2);  // cut off at the refused one
  EXPECT_EQ(d.text(), TlString(KW("ab")));
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(second.count, 2);
  EXPECT_FALSE(d.insert(KW('x'), 1));
  EXPECT_EQ(first.count, 2);

  // A disabled validator is not asked; enabling recounts it.
  second.setEnabled(false);
  EXPECT_TRUE(d.insert(KW('x'), 0));
  EXPECT_EQ(second.count, 2);
  second.setEnabled(true);
  EXPECT_EQ(second.count, 3);
  EXPECT_EQ(first.count, 3);
}

TEST(TlTextDocument, RemovalOfARangeIsAllOrNothing) {
  TlTextDocument d;
  Counter counting, guard(KW('k'), true);
  d.setText(TlString(KW("keep it")));
  d.addValidator(&counting);
  d.addValidator(&guard);
  EXPECT_EQ(d.removeRange(0, 4), 0);
  EXPECT_EQ(d.text(), TlString(KW("keep it")));
  EXPECT_EQ(counting.count, 7);
  EXPECT_EQ(d.removeRange(4, 7), 3);
  EXPECT_EQ(counting.count, 4);
  // clear() asks nobody and recounts everybody.
  d.clear();
  EXPECT_EQ(d.length(), 0);
  EXPECT_EQ(counting.count, 0);
}

// Tries to edit the document from inside the question.
class Meddler : public TlDocumentValidater {
 public:
  bool acceptInsert(char32_t) override {
    nestedInsert = document()->insert(KW('z'), 0);
    nestedRemove = document()->remove(0);
    return true;
  }
  bool nestedInsert = true;
  std::int32_t nestedRemove = -1;
};

TEST(TlTextDocument, EditsFromInsideAValidatorAreRefused) {
  TlTextDocument d;
  d.setText(TlString(KW("q")));
  Meddler m;
  d.addValidator(&m);
  EXPECT_TRUE(d.insert(KW('a'), 1));
  EXPECT_FALSE(m.nestedInsert);
  EXPECT_EQ(m.nestedRemove, 0);
  EXPECT_EQ(d.text(), TlString(KW("qa")));
}

TEST(TlTextDocument, EitherSideMayGoFirst) {
  {
    auto d = std::make_unique<TlTextDocument>();
    Counter v;
    Recorder r;
    d->addValidator(&v);
    d->addListener(&r);
    d.reset();  // v and r are left without a document
    EXPECT_EQ(v.document(), nullptr);
    v.setEnabled(false);
    v.setEnabled(true);
  }
  {
    TlTextDocument d;
    auto v = std::make_unique<Counter>();
    auto r = std::make_unique<Recorder>();
    d.addValidator(v.get());
    d.addListener(r.get());
    v.reset();
    r.reset();
    EXPECT_EQ(d.validatorCount(), 0);
    EXPECT_TRUE(d.insert(KW('a'), 0));  // nothing dangling is called
  }
  {
    // Moving a validator to another document.
    TlTextDocument a, b;
    Counter v;
    a.addValidator(&v);
    b.setText(TlString(KW("xyz")));
    b.addValidator(&v);
    EXPECT_EQ(a.validatorCount(), 0);
    EXPECT_EQ(v.document(), &b);
    EXPECT_EQ(v.count, 3);
  }
}

}  // namespace
