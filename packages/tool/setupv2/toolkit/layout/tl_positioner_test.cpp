/*
 * Checks row and column placement, what triggers a layout again, the one-time anchor warning and
 * teardown. Each test builds real items, parents small sized children to a positioner, and reads
 * back positions and sizes.
 */
#include "toolkit/layout/tl_positioner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/layout/tl_anchors.h"
#include "toolkit/scene/tl_scene_test_support.h"

using tl_scene_test::DiagnosticCatcher;
using tl_scene_test::text;

namespace {

// The child is parented at construction and then resized, so the positioner sees the child-added
// change and the geometry notice and lays out for each.
TlGraphicsItem* child(TlGraphicsItem* parent, double w, double h) {
  TlGraphicsItem* c = new TlGraphicsItem(parent);
  c->resize(w, h);
  return c;
}

TEST(TlRowPositioner, SkipsEmptyChildrenAndSizesItselfToTheContent) {
  TlRowPositioner row;
  row.setSpacing(5);
  TlGraphicsItem* a = child(&row, 10, 8);
  TlGraphicsItem* empty = child(&row, 0, 30);
  TlGraphicsItem* b = child(&row, 20, 12);
  EXPECT_EQ(a->x(), 0);
  // The row is laid out as: a at 0, then 10 + 5 is 15, and the zero-width child is skipped, so b
  // lands at 15.
  EXPECT_EQ(b->x(), 15);
  EXPECT_EQ(empty->x(), 0);  // not positioned
  // 10 + 5 + 20: the row covers both children.
  EXPECT_EQ(row.width(), 35);
  EXPECT_EQ(row.height(), 12);  // the skipped child's height does not count
  EXPECT_EQ(row.implicitWidth(), 35);
}

TEST(TlRowPositioner, AnEmptyRowIsMinusOneSpacingWide) {
  TlRowPositioner row;
  row.setSpacing(6);
  // No children: the length is 0 - 6, while the height, the largest of no children, stays 0.
  EXPECT_EQ(row.width(), -6);
  EXPECT_EQ(row.height(), 0);
}

TEST(TlRowPositioner, LaysOutAgainWhenChildrenChange) {
  TlRowPositioner row;
  TlGraphicsItem* a = child(&row, 10, 10);
  TlGraphicsItem* b = child(&row, 10, 10);
  TlGraphicsItem* c = child(&row, 10, 10);
  EXPECT_EQ(c->x(), 20);
  struct Step {
    const char* what;
    std::function<void()> change;
    double cx;
    double width;
  } steps[] = {
      {"resize", [&] { a->setWidth(15); }, 25, 35},
      {"hide", [&] { b->setVisible(false); }, 15, 25},
      {"show", [&] { b->setVisible(true); }, 25, 35},
      {"spacing", [&] { row.setSpacing(2); }, 29, 39},
      {"move back", [&] { c->setX(500); }, 29, 39},
      // A new stacking order is picked up by the next layout.
      {"z order", [&] {
         a->setZValue(1);
         // With a stacked above, the order is b, c, a: c at 12 and a at 24, so the row stays 39
         // wide.
         row.layout();
       }, 12, 39},
      {"remove", [&] { delete b; }, 0, 27},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(c->x(), s.cx) << s.what;
    EXPECT_EQ(row.width(), s.width) << s.what;
  }
  // Added later: laid out at once.
  TlGraphicsItem* d = child(&row, 4, 4);
  // d follows a: 12 + 15 + 2 = 29, and the width grows to 29 + 4 = 33.
  EXPECT_EQ(d->x(), 29);
  EXPECT_EQ(row.width(), 33);
}

TEST(TlColumnPositioner, StacksVertically) {
  TlColumnPositioner column;
  column.setSpacing(3);
  TlGraphicsItem* a = child(&column, 40, 10);
  TlGraphicsItem* b = child(&column, 25, 20);
  EXPECT_EQ(a->y(), 0);
  // b is placed at 10 + 3 = 13, and x is left as it was, at 0.
  EXPECT_EQ(b->y(), 13);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(column.height(), 33);
  EXPECT_EQ(column.width(), 40);
  column.setApplyImplicitSize(false, true);
  a->setWidth(60);
  EXPECT_EQ(column.implicitWidth(), 60);
  // The implicit width still follows the widest child, but with width no longer applied the last
  // applied value of 40 stays.
  EXPECT_EQ(column.width(), 40);  // no longer applied
}

TEST(TlRowPositioner, WarnsOnceAboutAnchoredChildren) {
  DiagnosticCatcher diagnostics;
  TlGraphicsItem parent;
  TlRowPositioner* row = new TlRowPositioner(&parent);
  row->setName(text("buttons"));
  TlGraphicsItem* a = child(row, 10, 10);
  TlGraphicsItem* b = child(row, 10, 10);
  // Top is not one of a row's checked lines, so this anchor alone gives no diagnostic.
  a->anchors()->setTop(TlAnchorRef{row, TlAnchorTop});  // vertical: fine in a row
  EXPECT_TRUE(diagnostics.lines().empty());
  b->anchors()->setHorizontalCenter(TlAnchorRef{row, TlAnchorHorizontalCenter});
  row->setSpacing(1);
  // Both spacing changes lay out again, but the flag set by the first warning keeps the second
  // layout silent.
  row->setSpacing(2);
  EXPECT_EQ(diagnostics.lines(),
            std::vector<std::string>{
                "buttons Cannot specify left, right, horizontalCenter, fill or centerIn anchors for items inside Row"});
}

TEST(TlBasePositioner, DiesWithChildrenThatStillReport) {
  // Deleting the positioner deletes its children after its own part is
  // gone; they must not reach it any more (ASan would see it).
  TlRowPositioner* row = new TlRowPositioner();
  child(row, 10, 10);
  child(row, 10, 10);
  delete row;
  TlColumnPositioner column;
  TlGraphicsItem* moved = child(&column, 5, 5);
  TlGraphicsItem other;
  moved->setParentItem(&other);  // leaving: no longer laid out or listened to
  // With no children left and spacing 0, the length is 0 - 0.
  EXPECT_EQ(column.height(), -0.0);
  moved->setHeight(50);
  // The child that left is no longer listened to, so its resize does not lay the column out again.
  EXPECT_EQ(column.height(), 0);
}

}  // namespace
