#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_object_test_support.h"
#include "toolkit/object/tl_timer_window.h"

TL_DEFINE_CLASS(TestTracked, TlRttiObject, 0)

namespace {

using Log = std::vector<std::string>;

TEST(TlObjectNodeTest, ChildrenAreDestroyedInListOrderThenTheNodeLeavesItsParent) {
  Log log;
  auto* root = new TestTracked(&log, "root");
  auto* a = new TestTracked(&log, "a", root);
  new TestTracked(&log, "a1", a);
  new TestTracked(&log, "b", root);
  new TestTracked(&log, "c", root);
  ASSERT_EQ(root->children().size(), 3u);

  delete a;  // a directly: it leaves root's list, its child goes with it
  EXPECT_EQ(log, (Log{"a", "a1"}));
  ASSERT_EQ(root->children().size(), 2u);

  delete root;
  EXPECT_EQ(log, (Log{"a", "a1", "root", "b", "c"}));
}

TEST(TlObjectNodeTest, SetParentMovesAndRefusesSelfAndCycles) {
  Log log;
  TestTracked p(&log, "p");
  TestTracked q(&log, "q");
  auto* child = new TestTracked(&log, "child", &p);
  auto* grandchild = new TestTracked(&log, "grandchild", child);

  struct Step {
    const char* what;
    TlObjectNode* node;
    TlObjectNode* newParent;
    TlObjectNode* expectedParent;
  } steps[] = {
      {"same parent again: no change", child, &p, &p},
      {"itself: refused", child, child, &p},
      {"own descendant: refused", child, grandchild, &p},
      {"another parent: moved", child, &q, &q},
      {"null: detached", grandchild, nullptr, nullptr},
      {"back under child", grandchild, child, child},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.node->setParent(s.newParent);
    EXPECT_EQ(s.node->parent(), s.expectedParent);
  }
  EXPECT_TRUE(p.children().empty());
  ASSERT_EQ(q.children().size(), 1u);
  EXPECT_EQ(q.children()[0], child);
  // Moving appends at the end of the new parent's list.
  auto* second = new TestTracked(&log, "second", &p);
  second->setParent(&q);
  EXPECT_EQ(q.children().back(), second);
}

TEST(TlObjectNodeTest, AChildThatDeletesASiblingIsSafe) {
  Log log;
  struct Killer : TestTracked {
    Killer(Log* log, TlObjectNode* parent, TestTracked** victim) : TestTracked(log, "killer", parent), victim_(victim) {}
    ~Killer() override { delete *victim_; }
    TestTracked** victim_;
  };
  auto* root = new TestTracked(&log, "root");
  TestTracked* victim = nullptr;
  new Killer(&log, root, &victim);
  victim = new TestTracked(&log, "victim", root);
  delete root;
  // The killer's own body runs (deleting the victim) before its base logs.
  EXPECT_EQ(log, (Log{"root", "victim", "killer"}));
}

TEST(TlWatchTest, WatchingVariablesAreClearedWhenTheNodeDies) {
  Log log;
  auto* node = new TestTracked(&log, "node");
  TlObjectNode* first = node;
  TlObjectNode* second = node;
  TlObjectNode* unwatched = node;
  TlObjectNode* none = nullptr;
  tlWatch(&first);
  tlWatch(&second);
  tlWatch(&unwatched);
  tlWatch(&none);  // nothing to watch
  tlUnwatch(&unwatched);
  delete node;
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(unwatched, nullptr);  // no longer watched: left alone
}

TEST(TlWatchTest, AVariableChangedAfterWatchingCanStillBeUnwatched) {
  Log log;
  TestTracked a(&log, "a");
  TestTracked b(&log, "b");
  TlObjectNode* v = &a;
  tlWatch(&v);
  v = &b;          // changed after watching
  tlUnwatch(&v);   // found anyway
  tlClearWatchers(static_cast<TlObjectNode*>(&a));
  EXPECT_EQ(v, &b);
}

TEST(TlGuardedPtrTest, ReadsNullOnceTheObjectIsDeleted) {
  Log log;
  auto* object = new TestTracked(&log, "o");
  TlGuardedPtr<TestTracked> p(object);
  TlGuardedPtr<TestTracked> copy = p;
  TlGuardedPtr<TlRttiObject> base(object);
  TlGuardedPtr<TestTracked> empty;
  EXPECT_EQ(p.get(), object);
  EXPECT_EQ(base.get(), static_cast<TlRttiObject*>(object));
  EXPECT_FALSE(empty);
  delete object;
  EXPECT_EQ(p.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(base.get(), nullptr);
  // A later object at the same address is not mistaken for the dead one.
  auto* next = new TestTracked(&log, "next");
  EXPECT_EQ(p.get(), nullptr);
  p = next;
  EXPECT_EQ(p.get(), next);
  delete next;
  EXPECT_TRUE(p.isNull());
}

TEST(TlGuardedPtrTest, EntriesAreSharedParkedAndReused) {
  Log log;
  TlGuardRegistryStats inside;
  {
    TestTracked a(&log, "a");
    TlGuardedPtr<TestTracked> p1(&a);
    const std::uint32_t live = tlGuardRegistryStats().liveEntries;
    TlGuardedPtr<TestTracked> p2(&a);
    EXPECT_EQ(tlGuardRegistryStats().liveEntries, live);  // one entry per object
    inside = tlGuardRegistryStats();
  }
  // The entry was parked when the last pointer went away.
  const TlGuardRegistryStats parked = tlGuardRegistryStats();
  EXPECT_EQ(parked.liveEntries, inside.liveEntries - 1);
  EXPECT_EQ(parked.parkedEntries, inside.parkedEntries + 1);
  {
    TestTracked b(&log, "b");
    TlGuardedPtr<TestTracked> p(&b);  // takes the parked entry back
    EXPECT_EQ(tlGuardRegistryStats().parkedEntries, parked.parkedEntries - 1);
  }
}

TEST(TlGuardedPtrTest, ParkedEntriesAreSweptInBatches) {
  // Objects that die while guarded park entries that are still counted;
  // once their pointers go, a sweep past the threshold frees them.
  Log log;
  std::vector<TlGuardedPtr<TestTracked>> pointers;
  const std::uint32_t threshold = tlGuardRegistryStats().sweepThreshold;
  for (std::uint32_t i = 0; i < threshold + 10; ++i) {
    auto* o = new TestTracked();
    pointers.emplace_back(o);
    delete o;
  }
  EXPECT_GE(tlGuardRegistryStats().parkedEntries, threshold);
  // The sweep past the threshold could free little or nothing: the
  // threshold grew instead of sweeping again at every parking.
  EXPECT_GT(tlGuardRegistryStats().sweepThreshold, threshold);
  pointers.clear();
  // Guard-and-delete cycles reuse the parked entries: no growth.
  for (int i = 0; i < 5000; ++i) {
    auto* o = new TestTracked();
    TlGuardedPtr<TestTracked> p(o);
    delete o;
  }
  const TlGuardRegistryStats after = tlGuardRegistryStats();
  EXPECT_LE(after.parkedEntries, after.sweepThreshold);
  EXPECT_GE(after.sweepThreshold, 1000u);
}

// The timer source fires by hand here, on every platform.
void runDeleteLaterTick() { TlTimerWindow::instance().fireAll(); }

TEST(TlDeleteLaterTest, DeletesOnceOnTheNextTick) {
  Log log;
  auto* a = new TestTracked(&log, "a");
  TlGuardedPtr<TestTracked> guard(a);
  deleteLater(a);
  deleteLater(a);  // twice: deleted once
  deleteLater(nullptr);
  EXPECT_EQ(guard.get(), a);  // not yet
  runDeleteLaterTick();
  EXPECT_EQ(log, (Log{"a"}));
  EXPECT_EQ(guard.get(), nullptr);
  EXPECT_EQ(tlDeleteLaterPending(), 0u);
}

TEST(TlDeleteLaterTest, AnObjectDeletedInBetweenIsSkipped) {
  Log log;
  auto* a = new TestTracked(&log, "a");
  auto* b = new TestTracked(&log, "b");
  deleteLater(a);
  deleteLater(b);
  delete a;
  runDeleteLaterTick();
  EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST(TlDeleteLaterTest, ObjectsQueuedDuringATickWaitForTheNextAndFlushEmptiesAll) {
  Log log;
  struct Chain : TestTracked {
    Chain(Log* log, std::string name, TestTracked* next) : TestTracked(log, std::move(name)), next_(next) {}
    ~Chain() override { deleteLater(next_); }
    TestTracked* next_;
  };
  auto* last = new TestTracked(&log, "last");
  auto* middle = new Chain(&log, "middle", last);
  deleteLater(new Chain(&log, "first", middle));
  runDeleteLaterTick();
  EXPECT_EQ(log, (Log{"first"}));
  EXPECT_EQ(tlDeleteLaterPending(), 1u);
  tlFlushDeleteLater();  // processes until the queue stays empty
  EXPECT_EQ(log, (Log{"first", "middle", "last"}));
  EXPECT_EQ(tlDeleteLaterPending(), 0u);
}

}  // namespace
