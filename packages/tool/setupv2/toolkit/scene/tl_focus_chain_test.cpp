// The keyboard's way through a window: visual order, which items are stops,
// the modal scope, wrapping, and what Tab, Enter, Space and Esc decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_keyboard_navigator.h"
#include "toolkit/scene/tl_scene_test_support.h"
#include "toolkit/scene/tl_widget_item.h"

using tl_scene_test::text;
using tl_scene_test::utf8;

namespace {

// Rectangles are {x, y, width, height}. In "row then the line below", rect 0 spans [10, 30), so it
// forms a row alone. Rect 1 spans [300, 318) and takes rect 2 (centre 309) but not rect 3 (centre
// 327), which leads the last row. The result is 0 1 2 3.
TEST(VisualOrder, RowsTopToBottomThenLeftToRight) {
  struct Case {
    const char* what;
    std::vector<RectF> rects;
    std::vector<std::size_t> order;
  } cases[] = {
      {"empty", {}, {}},
      {"one column", {{0, 50, 10, 10}, {0, 0, 10, 10}, {0, 25, 10, 10}}, {1, 2, 0}},
      {"one row", {{80, 0, 10, 10}, {0, 0, 10, 10}, {40, 0, 10, 10}}, {1, 2, 0}},
      // A check box and the link beside it differ by two pixels in height.
      {"ragged row", {{128, 302, 140, 14}, {18, 300, 100, 18}}, {1, 0}},
      {"row then the line below", {{300, 10, 20, 20}, {18, 300, 100, 18}, {128, 302, 140, 14}, {18, 318, 100, 18}},
       {0, 1, 2, 3}},
      // The right-hand item starts higher but its centre lies in the left
      // one's span: one row, left first.
      {"taller neighbour", {{100, 0, 10, 40}, {0, 10, 10, 10}}, {1, 0}},
      // A centre below the leader's bottom starts a row of its own.
      {"just below", {{0, 0, 10, 10}, {50, 6, 10, 10}}, {0, 1}},
      {"equal rectangles keep their order", {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}, {0, 1, 2}},
  };
  // In "taller neighbour", rect 0 leads because its y is 0. Rect 1's centre at 15 lies in [0, 40),
  // so both share one row, and x orders them 1, 0. In "just below", the centre at 11 misses [0,
  // 10) and starts a row of its own.
  for (const Case& c : cases) EXPECT_EQ(tlVisualOrder(c.rects), c.order) << c.what;
}

class FocusChain : public ::testing::Test {
 protected:
  // Each test gets a 400 by 300 scene with one root widget item. Every item a test makes hangs
  // below root, so the fixture's destructor takes them all down with it.
  FocusChain() {
    scene.setSceneRect(RectF{0, 0, 400, 300});
    root = new TlWidgetItem(nullptr, &scene);
    root->setName(text("root"));
    root->setGeometry(0, 0, 400, 300);
  }
  // The item destructor deletes the children first, so items a test deletes itself have already
  // left root's children by this point.
  ~FocusChain() override { delete root; }

  // Each stop is 60 by 20 at (x, y) in its parent's coordinates and is made a tab stop, which also
  // makes it focusable. The parent defaults to root.
  TlWidgetItem* stop(const char* name, double x, double y, TlGraphicsItem* parent = nullptr) {
    auto* item = new TlWidgetItem(parent ? parent : root);
    item->setName(text(name));
    item->setGeometry(x, y, 60, 20);
    tlSetTabStop(item, true);
    return item;
  }
  // Names of the chain, joined by blanks.
  static std::string names(const std::vector<TlGraphicsItem*>& items) {
    std::string out;
    for (TlGraphicsItem* item : items) out += (out.empty() ? "" : " ") + utf8(item->name());
    return out;
  }
  // The scope and the chain are rebuilt on every call, so each check sees the tree as the test has
  // just changed it.
  std::string chain() { return names(tlFocusChain(tlFocusScope(root))); }
  // The focus after |tabs| Tab presses from nothing.
  std::string walk(TlKeyboardNavigator& keys, int tabs, bool shift = false) {
    std::string out;
    for (int i = 0; i < tabs; ++i) {
      keys.keyPressed(TlKeyboardNavigator::KeyTab, shift);
      TlGraphicsItem* focus = scene.focusItem();
      // "-" marks a press after which the scene has no focus item.
      out += (out.empty() ? "" : " ") + (focus ? utf8(focus->name()) : std::string("-"));
    }
    return out;
  }

  TlGraphicsScene scene;
  TlWidgetItem* root = nullptr;
};

// close (y 2) comes first. check (y 200) and link (y 201) share a row, because link's centre at
// 211 lies in [200, 220), and x orders them. install (y 250) comes last, and plain, which has no
// stop flag, never appears.
TEST_F(FocusChain, OnlyShownEnabledTabStopsInVisualOrder) {
  stop("install", 150, 250);
  TlWidgetItem* close = stop("close", 370, 2);
  stop("check", 10, 200);
  stop("link", 100, 201);
  TlWidgetItem* plain = new TlWidgetItem(root);  // focusable, but no stop
  plain->setGeometry(0, 0, 10, 10);
  EXPECT_EQ(chain(), "close check link install");

  struct Case {
    const char* what;
    void (*change)(TlWidgetItem* item, bool undo);
  } cases[] = {
      {"hidden", [](TlWidgetItem* i, bool undo) { i->setVisible(undo); }},
      {"disabled", [](TlWidgetItem* i, bool undo) { i->setEnabled(undo); }},
      {"parent hidden", [](TlWidgetItem* i, bool undo) { i->parentItem()->setVisible(undo); }},
      {"parent disabled", [](TlWidgetItem* i, bool undo) { i->parentItem()->setEnabled(undo); }},
      {"not focusable", [](TlWidgetItem* i, bool undo) { i->setFlag(TlGraphicsItem::ItemIsFocusable, undo); }},
      {"no longer a stop", [](TlWidgetItem* i, bool undo) { tlSetTabStop(i, undo); }},
  };
  // inner sits in a plain group item, so the parent cases can hide or disable a level above the
  // stop. At y 100 it falls between close and check.
  auto* group = new TlGraphicsItem(root);
  auto* inner = stop("inner", 200, 100, group);
  EXPECT_EQ(chain(), "close inner check link install");
  // Each change is applied and then undone, so every case starts from, and must return to, the
  // full chain.
  for (const Case& c : cases) {
    c.change(inner, false);
    EXPECT_EQ(chain(), "close check link install") << c.what;
    c.change(inner, true);
    EXPECT_EQ(chain(), "close inner check link install") << c.what;
  }
  // Disabling the first stop shows that the filter holds at any place in the chain, not only for
  // inner.
  close->setEnabled(false);
  EXPECT_EQ(chain(), "inner check link install");
}

TEST_F(FocusChain, AShownModalLayerIsTheScopeAndTheTopmostWins) {
  stop("install", 150, 250);
  auto* box = new TlWidgetItem(root);
  box->setGeometry(0, 0, 400, 300);
  box->setZValue(10);
  box->setFlag(TlGraphicsItem::ItemIsModalLayer, true);
  stop("ok", 100, 150, box);
  stop("cancel", 200, 150, box);
  // While the box is hidden, collect skips it and its whole subtree, so the root stays the scope
  // and ok and cancel are no candidates either.
  box->setVisible(false);
  EXPECT_EQ(tlFocusScope(root), root);
  EXPECT_EQ(chain(), "install");  // the hidden box's buttons are no stops
  box->setVisible(true);
  EXPECT_EQ(tlFocusScope(root), box);
  // ok at x 100 and cancel at x 200 lie at the same height, so they form one row.
  EXPECT_EQ(chain(), "ok cancel");

  // With two shown layers under root, stacking compares them at root's child level: the box's z of
  // 10 beats 5 and loses to 20, whatever z their children have.
  auto* second = new TlWidgetItem(root);
  second->setFlag(TlGraphicsItem::ItemIsModalLayer, true);
  stop("again", 10, 10, second);
  second->setZValue(5);  // below the first box
  EXPECT_EQ(chain(), "ok cancel");
  second->setZValue(20);
  EXPECT_EQ(chain(), "again");
}

// Plain items outside any scene are enough here, because tlNextTabStop only compares pointers.
TEST(NextTabStop, WrapsAndStartsFromTheEnds) {
  TlGraphicsItem a, b, c, outside;
  const std::vector<TlGraphicsItem*> chain{&a, &b, &c};
  struct Case {
    const char* what;
    const TlGraphicsItem* current;
    bool forward;
    TlGraphicsItem* next;
  } cases[] = {
      {"nothing, forward", nullptr, true, &a},   {"nothing, backward", nullptr, false, &c},
      {"outside, forward", &outside, true, &a},  {"outside, backward", &outside, false, &c},
      {"middle, forward", &b, true, &c},         {"middle, backward", &b, false, &a},
      {"last wraps forward", &c, true, &a},      {"first wraps backward", &a, false, &c},
  };
  for (const Case& x : cases) EXPECT_EQ(tlNextTabStop(chain, x.current, x.forward), x.next) << x.what;
  EXPECT_EQ(tlNextTabStop({}, nullptr, true), nullptr);
  // A one-stop chain wraps onto itself: (0 + 1) % 1 = 0.
  EXPECT_EQ(tlNextTabStop({&a}, &a, true), &a);
}

// The three stops order as close, check, install, so the fourth Tab press wraps back to close.
TEST_F(FocusChain, TabMovesTheFocusAndShowsTheIndicator) {
  stop("close", 370, 2);
  stop("check", 10, 200);
  stop("install", 150, 250);
  TlKeyboardNavigator keys(root);
  EXPECT_FALSE(keys.focusIndicated());
  EXPECT_EQ(keys.indicatedItem(), nullptr);
  EXPECT_EQ(walk(keys, 4), "close check install close");
  EXPECT_TRUE(keys.focusIndicated());
  EXPECT_EQ(keys.indicatedItem(), scene.focusItem());
  // Shift+Tab from close goes backward and wraps: first install, then check.
  EXPECT_EQ(walk(keys, 2, true), "install check");

  // Focus set by code on an item that is no stop is not indicated.
  auto* bar = new TlWidgetItem(root);
  bar->setGeometry(390, 50, 10, 100);
  // bar has no stop flag, so it is not in the chain. The next Tab therefore starts from the first
  // stop, as tlNextTabStop does for a current item outside the chain.
  scene.setFocusItem(bar);
  EXPECT_EQ(keys.focusedStop(), nullptr);
  EXPECT_EQ(keys.indicatedItem(), nullptr);
  EXPECT_EQ(walk(keys, 1), "close");  // starts from the first again
}

TEST_F(FocusChain, TheIndicatorMayGoAroundAnotherItem) {
  TlWidgetItem* area = stop("area", 10, 10);
  auto* text = new TlGraphicsItem(root);
  TlKeyboardNavigator keys(root);
  // With nothing set, the indicator goes around the item itself; null asks for nothing and gets
  // nothing.
  EXPECT_EQ(keys.indicatorItemFor(area), area);
  EXPECT_EQ(keys.indicatorItemFor(nullptr), nullptr);
  keys.setIndicatorItem(area, text);
  EXPECT_EQ(keys.indicatorItemFor(area), text);
  // The indicator item is deleted while it is still set for area, and the lookup must then fall
  // back to area itself.
  delete text;
  EXPECT_EQ(keys.indicatorItemFor(area), area) << "a deleted item no longer counts";
  // Setting root and then null shows that null removes the setting instead of storing a null
  // indicator.
  keys.setIndicatorItem(area, root);
  keys.setIndicatorItem(area, nullptr);
  EXPECT_EQ(keys.indicatorItemFor(area), area) << "removed";
}

// With no stops at all, Tab reports that it did not handle the key and leaves both the focus and
// the indicator off.
TEST_F(FocusChain, TabWithNoStopsIsLeftAlone) {
  TlKeyboardNavigator keys(root);
  EXPECT_FALSE(keys.keyPressed(TlKeyboardNavigator::KeyTab, false).handled);
  EXPECT_EQ(scene.focusItem(), nullptr);
  EXPECT_FALSE(keys.focusIndicated());
}

TEST_F(FocusChain, EnterSpaceAndEscapePickTheItemToClick) {
  TlWidgetItem* close = stop("close", 370, 2);
  TlWidgetItem* check = stop("check", 10, 200);
  TlWidgetItem* install = stop("install", 150, 250);
  TlKeyboardNavigator keys(root);
  keys.setDefaultItem(install);
  keys.setEscapeItem(close);
  using K = TlKeyboardNavigator;
  // Every key press must report handled exactly when it names an item to activate; the lambda
  // checks this on each call.
  auto pick = [&](int key) {
    K::Result r = keys.keyPressed(key, false);
    EXPECT_EQ(r.handled, r.activate != nullptr) << key;
    return r.activate;
  };

  // Nothing focused: Enter is the default item, Space nothing.
  EXPECT_EQ(pick(K::KeyEnter), install);
  EXPECT_EQ(pick(K::KeySpace), nullptr);
  EXPECT_EQ(pick(K::KeyEscape), close);
  // A letter key is neither handled nor picks an item.
  EXPECT_EQ(pick('A'), nullptr);
  // Focused: Enter and Space are the focused item; Esc stays the escape item.
  keys.keyPressed(K::KeyTab, false);
  // From nothing, the first Tab focuses close and this second one focuses check.
  keys.keyPressed(K::KeyTab, false);
  ASSERT_EQ(scene.focusItem(), check);
  EXPECT_EQ(pick(K::KeyEnter), check);
  EXPECT_EQ(pick(K::KeySpace), check);
  EXPECT_EQ(pick(K::KeyEscape), close);

  // A hidden or disabled default or escape item does nothing.
  scene.setFocusItem(nullptr);
  // The focus was cleared first, so Enter and Esc fall back to the default and escape items, which
  // are now hidden or disabled.
  install->setVisible(false);
  close->setEnabled(false);
  EXPECT_EQ(pick(K::KeyEnter), nullptr);
  EXPECT_EQ(pick(K::KeyEscape), nullptr);
  install->setVisible(true);
  close->setEnabled(true);
  // Removed settings and deleted items stop counting.
  keys.setEscapeItem(nullptr);
  EXPECT_EQ(pick(K::KeyEscape), nullptr);
  // install is still the default item when it is deleted, and Enter must no longer reach it.
  delete install;
  EXPECT_EQ(pick(K::KeyEnter), nullptr);
}

TEST_F(FocusChain, AModalLayerHasItsOwnKeysWhileShown) {
  TlWidgetItem* close = stop("close", 370, 2);
  TlWidgetItem* install = stop("install", 150, 250);
  TlKeyboardNavigator keys(root);
  keys.setDefaultItem(install);
  keys.setEscapeItem(close);
  keys.keyPressed(TlKeyboardNavigator::KeyTab, false);
  // The focus is on close, which the box about to appear will cover.
  ASSERT_EQ(scene.focusItem(), close);

  auto* box = new TlWidgetItem(root);
  box->setGeometry(0, 0, 400, 300);
  box->setZValue(10);
  box->setFlag(TlGraphicsItem::ItemIsModalLayer, true);
  TlWidgetItem* ok = stop("ok", 100, 150, box);
  TlWidgetItem* cancel = stop("cancel", 200, 150, box);
  // The box's own default and escape items are passed with the box as second argument. While the
  // box shows, they answer Enter and Esc in place of install and close.
  keys.setDefaultItem(ok, box);
  keys.setEscapeItem(cancel, box);

  using K = TlKeyboardNavigator;
  // The focus left behind the box counts for nothing while the box shows.
  EXPECT_EQ(keys.focusedStop(), nullptr);
  EXPECT_EQ(keys.indicatedItem(), nullptr);
  EXPECT_EQ(keys.keyPressed(K::KeyEnter, false).activate, ok);
  EXPECT_EQ(keys.keyPressed(K::KeySpace, false).activate, nullptr);
  EXPECT_EQ(keys.keyPressed(K::KeyEscape, false).activate, cancel);
  // Tab stays inside the box and wraps: ok, cancel, ok.
  EXPECT_EQ(walk(keys, 3), "ok cancel ok");
  EXPECT_EQ(walk(keys, 1, true), "cancel");
  // Shift+Tab focused cancel, so Enter now activates the focused cancel instead of the box's
  // default ok.
  EXPECT_EQ(keys.keyPressed(K::KeyEnter, false).activate, cancel);

  // The answered box goes: the window's own keys are back.
  delete box;
  // Deleting the box deletes its focused child cancel as well, and the scene is left with no focus
  // item.
  EXPECT_EQ(scene.focusItem(), nullptr);
  EXPECT_EQ(keys.keyPressed(K::KeyEnter, false).activate, install);
  EXPECT_EQ(keys.keyPressed(K::KeyEscape, false).activate, close);
}

}  // namespace
