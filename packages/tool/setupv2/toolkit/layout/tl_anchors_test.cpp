/*
 * Exercises the anchoring of one item against its parent or a sibling, checking the item's
 * resulting geometry, margins and diagnostic lines after each call. Most tests use a fixture that
 * builds a parent with two children; the lifetime and chain tests build their own trees. The
 * lambda-free tables pair a setter (as a member pointer) with a target line and margin, so one
 * loop covers many lines. Diagnostics are collected with DiagnosticCatcher and compared as whole
 * lines, so message text and the leading item name are part of what is checked.
 */
#include "toolkit/layout/tl_anchors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_scene_test_support.h"

using tl_scene_test::DiagnosticCatcher;
using tl_scene_test::text;

namespace {

// A 300 x 200 parent with two 50 x 20 children: "item" (the one anchored)
// and "sibling" at (100, 40).
class Anchors : public ::testing::Test {
 protected:
  Anchors() {
    parent.setName(text("parent"));
    parent.setGeometry(0, 0, 300, 200);
    item = new TlGraphicsItem(&parent);
    item->setName(text("item"));
    item->setGeometry(0, 0, 50, 20);
    sibling = new TlGraphicsItem(&parent);
    sibling->setName(text("sibling"));
    sibling->setGeometry(100, 40, 50, 20);
  }
  // anchors() is called each time instead of being cached; it returns the item's one anchors
  // object.
  TlAnchors* a() { return item->anchors(); }
  RectF geometry() const { return RectF{item->x(), item->y(), item->width(), item->height()}; }

  TlGraphicsItem parent;
  TlGraphicsItem* item;
  TlGraphicsItem* sibling;
};

// Maps a line setter back to its TlAnchorLine so the one-call anchor() can be tested with the same
// table; any setter not listed, including setBaseline, falls through to baseline.
TlAnchorLine lineSetBy(void (TlAnchors::*set)(const TlAnchorRef&)) {
  if (set == &TlAnchors::setLeft) return TlAnchorLeft;
  if (set == &TlAnchors::setRight) return TlAnchorRight;
  if (set == &TlAnchors::setTop) return TlAnchorTop;
  if (set == &TlAnchors::setBottom) return TlAnchorBottom;
  if (set == &TlAnchors::setHorizontalCenter) return TlAnchorHorizontalCenter;
  if (set == &TlAnchors::setVerticalCenter) return TlAnchorVerticalCenter;
  return TlAnchorBaseline;
}

// Worked positions: sibling right is 100 + 50 = 150, so left margin 5 gives x 155. Parent right
// 300 minus margin 10 minus width 50 gives x 240. Parent centre 150 plus offset 4 minus half width
// 25 gives x 129. Sibling bottom 60 plus 2 gives y 62. Parent bottom 200 minus 3 minus 20 gives y
// 177. Sibling centre 50 minus 1 minus 10 gives y 39.
TEST_F(Anchors, LinesToParentAndSibling) {
  struct Case {
    const char* what;
    void (TlAnchors::*set)(const TlAnchorRef&);
    bool toParent;
    std::uint32_t targetLine;
    double margin;
    void (TlAnchors::*setMargin)(double);
    RectF expected;
  } cases[] = {
      {"left to parent left", &TlAnchors::setLeft, true, TlAnchorLeft, 7, &TlAnchors::setLeftMargin, {7, 0, 50, 20}},
      {"left to sibling right", &TlAnchors::setLeft, false, TlAnchorRight, 5, &TlAnchors::setLeftMargin, {155, 0, 50, 20}},
      {"right to parent right", &TlAnchors::setRight, true, TlAnchorRight, 10, &TlAnchors::setRightMargin, {240, 0, 50, 20}},
      {"hcenter to parent", &TlAnchors::setHorizontalCenter, true, TlAnchorHorizontalCenter, 4,
       &TlAnchors::setHorizontalCenterOffset, {129, 0, 50, 20}},
      {"top to sibling bottom", &TlAnchors::setTop, false, TlAnchorBottom, 2, &TlAnchors::setTopMargin, {0, 62, 50, 20}},
      {"bottom to parent bottom", &TlAnchors::setBottom, true, TlAnchorBottom, 3, &TlAnchors::setBottomMargin, {0, 177, 50, 20}},
      {"vcenter to sibling", &TlAnchors::setVerticalCenter, false, TlAnchorVerticalCenter, -1,
       &TlAnchors::setVerticalCenterOffset, {0, 39, 50, 20}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same geometry, because clearing a line leaves the item where the
    // last layout put it.
    item->setGeometry(0, 0, 50, 20);
    TlAnchors* anchors = a();
    (anchors->*c.setMargin)(c.margin);
    (anchors->*c.set)(TlAnchorRef{c.toParent ? &parent : sibling, c.targetLine});
    EXPECT_EQ(geometry(), c.expected) << c.what;
    (anchors->*c.set)(TlAnchorRef{});  // cleared: the item stays
    (anchors->*c.setMargin)(0);
    EXPECT_EQ(anchors->anchoredLines(), 0u) << c.what;

    // The one-call form ties the same line with the same margin.
    item->setGeometry(0, 0, 50, 20);
    // anchor() both ties the line and sets its margin, so no separate setMargin call is needed
    // before it.
    anchors->anchor(lineSetBy(c.set), TlAnchorRef{c.toParent ? &parent : sibling, c.targetLine}, c.margin);
    EXPECT_EQ(geometry(), c.expected) << c.what << " (one call)";
    anchors->anchor(lineSetBy(c.set), TlAnchorRef{}, 0);
    EXPECT_EQ(anchors->anchoredLines(), 0u) << c.what << " (one call)";
  }
}

// Both edges set: x = 0 + 10, and the width fills the span to 300 - 20 = 280, giving width 270.
TEST_F(Anchors, LeftAndRightStretchTheItem) {
  a()->setLeftMargin(10);
  a()->setRightMargin(20);
  a()->setLeft(TlAnchorRef{&parent, TlAnchorLeft});
  a()->setRight(TlAnchorRef{&parent, TlAnchorRight});
  EXPECT_EQ(geometry(), (RectF{10, 0, 270, 20}));
  // The parent grows: the item follows; the parent moves: nothing to do.
  parent.setWidth(400);
  EXPECT_EQ(geometry(), (RectF{10, 0, 370, 20}));
  parent.setPos(33, 33);
  EXPECT_EQ(geometry(), (RectF{10, 0, 370, 20}));
}

// An edge plus a centre line fixes the width: left 0 and centre 150 give width 2 * 150 = 300.
TEST_F(Anchors, CentreWithOneEdgeGivesTheWidth) {
  a()->setLeft(TlAnchorRef{&parent, TlAnchorLeft});
  a()->setHorizontalCenter(TlAnchorRef{&parent, TlAnchorHorizontalCenter});
  EXPECT_EQ(geometry(), (RectF{0, 0, 300, 20}));
  // Top on the parent's vertical centre (100) and bottom on its bottom (200) give y 100 and height
  // 100.
  a()->setTop(TlAnchorRef{&parent, TlAnchorVerticalCenter});
  a()->setBottom(TlAnchorRef{&parent, TlAnchorBottom});
  EXPECT_EQ(geometry(), (RectF{0, 100, 300, 100}));
}

TEST_F(Anchors, FollowsASiblingThatMovesOrResizes) {
  a()->setLeft(TlAnchorRef{sibling, TlAnchorRight});
  a()->setTop(TlAnchorRef{sibling, TlAnchorTop});
  EXPECT_EQ(geometry(), (RectF{150, 40, 50, 20}));
  // The sibling moves to (10, 5): left follows its right edge 10 + 50 = 60 and top follows its top
  // 5.
  sibling->setPos(10, 5);
  EXPECT_EQ(geometry(), (RectF{60, 5, 50, 20}));
  // Only the sibling's width changes, so only the horizontal line moves: right edge 10 + 80 = 90.
  sibling->setWidth(80);
  EXPECT_EQ(geometry(), (RectF{90, 5, 50, 20}));
}

// With only a right line the item's own resize re-lays it out: x = 300 - 100 = 200.
TEST_F(Anchors, ARightAnchoredItemStaysAlignedWhenItsOwnWidthChanges) {
  a()->setRight(TlAnchorRef{&parent, TlAnchorRight});
  item->setWidth(100);
  EXPECT_EQ(geometry(), (RectF{200, 0, 100, 20}));
}

// setMargins(5) before fill gives 5 on each side: 300 x 200 becomes (5, 5, 290, 190); after the
// resize to 100 x 50 it becomes (5, 5, 90, 40).
TEST_F(Anchors, FillAndCenterIn) {
  a()->setMargins(5);
  a()->setFill(&parent);
  EXPECT_EQ(geometry(), (RectF{5, 5, 290, 190}));
  parent.resize(100, 50);
  EXPECT_EQ(geometry(), (RectF{5, 5, 90, 40}));
  a()->setFill(sibling);
  // Filling the sibling at (100, 40, 50, 20) with margins 5 gives (105, 45, 40, 10).
  EXPECT_EQ(geometry(), (RectF{105, 45, 40, 10}));
  a()->setCenterIn(&parent);  // ignored while fill is set
  EXPECT_EQ(geometry(), (RectF{105, 45, 40, 10}));
  a()->setFill(nullptr);
  // Clearing fill lets the earlier centerIn apply; margins are not used by it. The 100 x 50
  // parent's centre (50, 25) minus half of 40 x 10 gives (30, 20).
  EXPECT_EQ(geometry(), (RectF{30, 20, 40, 10}));
  a()->setHorizontalCenterOffset(3);
  EXPECT_EQ(geometry(), (RectF{33, 20, 40, 10}));
  // New size 20 x 20: x = 50 + 3 - 10 = 43, y = 25 - 10 = 15.
  item->resize(20, 20);  // recentred around its new size
  EXPECT_EQ(geometry(), (RectF{43, 15, 20, 20}));
}

// setMargins(5) after a left margin of 3: the common value was 0, so only the zero margins take 5.
// setMargins(8) then replaces those still equal to 5, and left keeps 3.
TEST_F(Anchors, SetMarginsOnlyReplacesUntouchedMargins) {
  a()->setLeftMargin(3);
  a()->setMargins(5);
  EXPECT_EQ(a()->leftMargin(), 3);
  EXPECT_EQ(a()->rightMargin(), 5);
  EXPECT_EQ(a()->topMargin(), 5);
  EXPECT_EQ(a()->bottomMargin(), 5);
  a()->setMargins(8);
  EXPECT_EQ(a()->leftMargin(), 3);
  EXPECT_EQ(a()->rightMargin(), 8);
  EXPECT_EQ(a()->topMargin(), 8);
  EXPECT_EQ(a()->bottomMargin(), 8);
  EXPECT_EQ(a()->margins(), 8);
}

// The cousin is a child of the sibling, so it is neither the item's parent nor its sibling.
TEST_F(Anchors, MisuseIsReportedAndChangesNothing) {
  TlGraphicsItem* cousin = new TlGraphicsItem(sibling);
  struct Case {
    const char* what;
    void (TlAnchors::*set)(const TlAnchorRef&);
    TlAnchorRef ref;
    const char* message;
  } cases[] = {
      {"null", &TlAnchors::setLeft, TlAnchorRef{nullptr, TlAnchorLeft}, "item Cannot anchor to a null item."},
      {"crossed h", &TlAnchors::setLeft, TlAnchorRef{sibling, TlAnchorTop},
       "item Cannot anchor a horizontal edge to a vertical edge."},
      {"crossed v", &TlAnchors::setBaseline, TlAnchorRef{sibling, TlAnchorRight},
       "item Cannot anchor a vertical edge to a horizontal edge."},
      {"cousin", &TlAnchors::setTop, TlAnchorRef{cousin, TlAnchorTop},
       "item Cannot anchor to an item that isn't a parent or sibling."},
      {"self", &TlAnchors::setRight, TlAnchorRef{item, TlAnchorRight}, "item Cannot anchor item to self."},
  };
  for (const Case& c : cases) {
    DiagnosticCatcher diagnostics;
    (a()->*c.set)(c.ref);
    EXPECT_EQ(diagnostics.lines(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(a()->anchoredLines(), 0u) << c.what;
    // A refused call leaves geometry and the line mask as the fixture set them, even across cases,
    // because nothing was ever applied.
    EXPECT_EQ(geometry(), (RectF{0, 0, 50, 20})) << c.what;
  }
  DiagnosticCatcher diagnostics;
  // Fill goes through the same target check as single lines and is refused with one diagnostic.
  a()->setFill(cousin);
  EXPECT_EQ(a()->fill(), nullptr);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
}

// Each case uses a fresh item named "item" so that earlier cases' lines don't count; every line
// but the last is accepted, and only the last is refused.
TEST_F(Anchors, ImpossibleCombinationsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<void (TlAnchors::*)(const TlAnchorRef&), std::uint32_t>> lines;
    const char* message;
  } cases[] = {
      {"three horizontal",
       {{&TlAnchors::setLeft, TlAnchorLeft}, {&TlAnchors::setRight, TlAnchorRight},
        {&TlAnchors::setHorizontalCenter, TlAnchorHorizontalCenter}},
       "item Cannot specify left, right, and hcenter anchors."},
      {"three vertical",
       {{&TlAnchors::setTop, TlAnchorTop}, {&TlAnchors::setBottom, TlAnchorBottom},
        {&TlAnchors::setVerticalCenter, TlAnchorVerticalCenter}},
       "item Cannot specify top, bottom, and vcenter anchors."},
      {"baseline with top",
       {{&TlAnchors::setTop, TlAnchorTop}, {&TlAnchors::setBaseline, TlAnchorBaseline}},
       "item Baseline anchor cannot be used in conjunction with top, bottom, or vcenter anchors."},
  };
  for (const Case& c : cases) {
    item->setGeometry(0, 0, 50, 20);
    TlGraphicsItem* fresh = new TlGraphicsItem(&parent);
    fresh->setName(text("item"));
    fresh->setGeometry(0, 0, 50, 20);
    DiagnosticCatcher diagnostics;
    std::uint32_t expectedLines = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      (fresh->anchors()->*c.lines[i].first)(TlAnchorRef{&parent, c.lines[i].second});
      // The mask expected afterwards is the OR of all lines but the refused last one.
      if (i + 1 < c.lines.size()) expectedLines |= c.lines[i].second;
    }
    EXPECT_EQ(diagnostics.lines(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(fresh->anchors()->anchoredLines(), expectedLines) << c.what;
    delete fresh;
  }
}

// Item left follows sibling right and sibling left follows item right, so each update moves the
// other one further. Every line written must be the horizontal loop message.
TEST_F(Anchors, ALoopIsCutAfterTwoNestedUpdates) {
  DiagnosticCatcher diagnostics;
  a()->setLeft(TlAnchorRef{sibling, TlAnchorRight});
  sibling->anchors()->setLeft(TlAnchorRef{item, TlAnchorRight});
  ASSERT_FALSE(diagnostics.lines().empty());
  for (const std::string& line : diagnostics.lines()) {
    EXPECT_NE(line.find("Possible anchor loop detected on horizontal anchor."), std::string::npos) << line;
  }
}

// Deleting the sibling clears only the left reference; the top reference to the parent remains.
TEST_F(Anchors, ADestroyedTargetIsForgotten) {
  a()->setLeft(TlAnchorRef{sibling, TlAnchorRight});
  a()->setTop(TlAnchorRef{&parent, TlAnchorTop});
  delete sibling;
  EXPECT_EQ(a()->anchoredLines(), static_cast<std::uint32_t>(TlAnchorTop));
  EXPECT_EQ(a()->left().item, nullptr);
  parent.setWidth(500);  // nothing refers to the dead sibling any more
  // x stays at the 150 set by the dead sibling: the parent's resize re-lays out, but no horizontal
  // line is left to move it.
  EXPECT_EQ(item->x(), 150);
}

// Lines and margins set while incomplete are only stored; setComplete(true) applies all of them:
// 300 x 200 with margins 10 gives (10, 10, 280, 180).
TEST_F(Anchors, NothingIsAppliedUntilComplete) {
  a()->setComplete(false);
  a()->setFill(&parent);
  a()->setMargins(10);
  EXPECT_EQ(geometry(), (RectF{0, 0, 50, 20}));
  a()->setComplete(true);
  EXPECT_EQ(geometry(), (RectF{10, 10, 280, 180}));
}

// Baseline y = sibling y 40 + sibling baseline 15 - item baseline 12 + offset 1 = 44.
TEST_F(Anchors, BaselineUsesTheBaselineOffsets) {
  TlVariant offset;
  offset.setDouble(15);
  sibling->setProperty(text("baselineOffset"), offset);
  offset.setDouble(12);
  item->setProperty(text("baselineOffset"), offset);
  a()->setBaselineOffset(1);
  a()->setBaseline(TlAnchorRef{sibling, TlAnchorBaseline});
  EXPECT_EQ(item->y(), 40 + 15 - 12 + 1);
}

// Deleting the filling child must both clear the other item's reference to it and stop its own
// anchors listening to the parent.
TEST(AnchorsLifetime, AnchorsOfADeletedItemStopListening) {
  TlGraphicsItem parent;
  parent.setGeometry(0, 0, 100, 100);
  TlGraphicsItem* child = new TlGraphicsItem(&parent);
  child->anchors()->setFill(&parent);
  TlGraphicsItem* other = new TlGraphicsItem(&parent);
  other->anchors()->setLeft(TlAnchorRef{child, TlAnchorRight});
  delete child;
  parent.resize(50, 50);  // would reach freed anchors if they still listened
  EXPECT_EQ(other->anchors()->anchoredLines(), 0u);
  delete other;
}

}  // namespace

namespace {

// Chains far deeper than the nesting limit still follow at once, and a
// long cycle still ends with the loop warning instead of hanging.
TEST(AnchorChains, ALongChainFollowsBeforeTheCallReturns) {
  TlGraphicsItem parent;
  parent.setGeometry(0, 0, 100000, 100);
  std::vector<TlGraphicsItem*> chain;
  // 5000 items of width 10, each left tied to the previous one's right, far past the nesting depth
  // of 32, so most of the chain runs from the queue.
  for (int i = 0; i < 5000; ++i) {
    TlGraphicsItem* item = new TlGraphicsItem(&parent);
    item->resize(10, 10);
    if (!chain.empty()) item->anchors()->setLeft(TlAnchorRef{chain.back(), TlAnchorRight});
    chain.push_back(item);
  }
  EXPECT_EQ(chain.back()->x(), 4999 * 10);
  // Widening the first item by 2 must shift every later item by 2 before setWidth returns: the
  // second to 12, the last to 49990 + 2.
  chain.front()->setWidth(12);
  EXPECT_EQ(chain[1]->x(), 12);
  EXPECT_EQ(chain.back()->x(), 4999 * 10 + 2);
}

// Closing a ring of 100 items makes a cycle longer than the nesting depth, so it is ended by the
// queue's per-object run limit rather than by the nesting check; the first diagnostic is still the
// horizontal loop message.
TEST(AnchorChains, ALongCycleEndsWithTheLoopWarning) {
  DiagnosticCatcher diagnostics;
  TlGraphicsItem parent;
  std::vector<TlGraphicsItem*> ring;
  for (int i = 0; i < 100; ++i) {
    TlGraphicsItem* item = new TlGraphicsItem(&parent);
    item->resize(10, 10);
    if (!ring.empty()) item->anchors()->setLeft(TlAnchorRef{ring.back(), TlAnchorRight});
    ring.push_back(item);
  }
  ring.front()->anchors()->setLeft(TlAnchorRef{ring.back(), TlAnchorRight});
  ASSERT_FALSE(diagnostics.lines().empty());
  EXPECT_NE(diagnostics.lines().front().find("Possible anchor loop detected on horizontal anchor."),
            std::string::npos);
}

}  // namespace
