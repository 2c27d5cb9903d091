// The item-to-node mapping: which items are exposed and how (role, name,
// value, states, rectangles), visual order, hit testing and navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/accessibility/tl_accessible_test_support.h"
#include "toolkit/accessibility/tl_accessible_tree.h"
#include "toolkit/io/tl_text_codec.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_scroll_bar.h"

namespace {

using tl_accessible_test::addButton;
using tl_accessible_test::addText;
using tl_accessible_test::Window;

// Builds with a default transform and a 400 by 300 visible area, so node rectangles and hit tests
// use scene positions as they are.
TlAccessibleTree treeOf(Window& w) {
  return TlAccessibleTree::build(w.frame->scene(), TlTransform(), RectF{0, 0, 400, 300});
}

// Narrow UTF-8 strings let gtest compare against the literals below and print them readably when a
// check fails.
std::string utf8(const TlString& s) { return tlStringToUtf8(s).toStdString(); }

// An item that is not exposed fails the check but still returns node 0, so the test goes on
// without indexing at -1.
const TlAccessibleNode& nodeOf(const TlAccessibleTree& tree, const TlGraphicsItem* item) {
  const int index = tree.indexOf(item->serial());
  EXPECT_GE(index, 0) << "not exposed";
  return tree.nodes()[static_cast<std::size_t>(index >= 0 ? index : 0)];
}

TEST(AccessibleTree, ExposesWidgetsAndTextsInVisualOrder) {
  Window w;
  tlSetAccessibleName(w.close, TlString(L"关闭"));
  // 0.426 reads as "43%": the value is shown in whole percent, rounded.
  w.progress->setValue(0.426);
  addText(w.frame, L"", 20, 60);            // empty text: nothing to read
  addButton(w.frame, L"隐藏", 20, 150)->setVisible(false);
  // Ignored explicitly. Together with the empty text and the hidden button, none of the three may
  // show up below.
  tlSetAccessibleIgnored(addButton(w.frame, nullptr, 200, 150), true);

  const TlAccessibleTree tree = treeOf(w);
  struct Expected {
    TlAccessibleRole role;
    const char* name;
    const char* value;
  } expected[] = {
      {TlAccessibleRole::PushButton, "关闭", ""},
      {TlAccessibleRole::StaticText, "第一行", ""},
      {TlAccessibleRole::CheckButton, "我已阅读并同意", ""},
      {TlAccessibleRole::PushButton, "确定", ""},
      {TlAccessibleRole::ProgressBar, "", "43%"},
  };
  // topLevel holds indices into nodes(), in visual order.
  ASSERT_EQ(tree.topLevel().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(tree.topLevel()[i])];
    EXPECT_EQ(node.role, expected[i].role) << i;
    EXPECT_EQ(utf8(node.name), expected[i].name) << i;
    EXPECT_EQ(utf8(node.value), expected[i].value) << i;
    EXPECT_NE(node.id, 0u);
    // -1 is the parent of every top-level node.
    EXPECT_EQ(node.parent, -1);
  }
  // Equal counts also mean no top-level node has children here.
  EXPECT_EQ(tree.nodes().size(), std::size(expected)) << "hidden, ignored and empty items are left out";
}

TEST(AccessibleTree, StatesFollowTheItems) {
  Window w;
  auto* disabled = addButton(w.frame, L"禁用", 250, 150);
  disabled->setEnabled(false);
  // The focused node follows the scene's focus item.
  w.frame->scene()->setFocusItem(w.ok);
  TlAccessibleTree tree = treeOf(w);
  EXPECT_NE(nodeOf(tree, w.check).states & TlAccessibleState::Checked, 0u);
  EXPECT_NE(nodeOf(tree, disabled).states & TlAccessibleState::Unavailable, 0u);
  EXPECT_EQ(nodeOf(tree, w.ok).states & TlAccessibleState::Unavailable, 0u);
  EXPECT_NE(nodeOf(tree, w.ok).states & TlAccessibleState::Focusable, 0u);
  // A static text is exposed but cannot take focus.
  EXPECT_EQ(nodeOf(tree, w.text).states & TlAccessibleState::Focusable, 0u);
  EXPECT_EQ(tree.focused(), tree.indexOf(w.ok->serial()));

  w.check->setChecked(false);
  // The tree is a snapshot: item changes show up only when the tree is built again.
  tree = treeOf(w);
  EXPECT_EQ(nodeOf(tree, w.check).states & TlAccessibleState::Checked, 0u);

  // A button that takes the mouse over another makes the one below
  // unavailable: a person cannot reach it.
  auto* cover = addButton(w.frame, nullptr, 195, 95);
  // At frame position 195,95 with size 80x30, the cover spans 195..275 by 95..125 and encloses ok
  // at 200,98 (60x20); z 5 puts it on top.
  cover->resize(80, 30);
  cover->setZValue(5);
  // Ignored, so the cover is not exposed itself, yet it still blocks ok.
  tlSetAccessibleIgnored(cover, true);
  tree = treeOf(w);
  EXPECT_NE(nodeOf(tree, w.ok).states & TlAccessibleState::Unavailable, 0u);
  cover->setVisible(false);
  tree = treeOf(w);
  EXPECT_EQ(nodeOf(tree, w.ok).states & TlAccessibleState::Unavailable, 0u);
}

TEST(AccessibleTree, DialogHoldsItsItemsAndCoversTheWindow) {
  Window w;
  auto* box = new TlWidgetItem(w.frame);
  box->setGeometry(0, 0, 390, 290);
  // At z 10 the box is above the window's own items, which it covers almost entirely (390x290).
  box->setZValue(10);
  tlSetAccessibleRole(box, TlAccessibleRole::Dialog);
  tlSetAccessibleName(box, TlString(L"提示"));
  addText(box, L"磁盘空间不足", 40, 120);
  auto* answer = addButton(box, L"确定", 250, 200);
  auto* boxClose = addButton(box, nullptr, 300, 60);
  tlSetAccessibleName(boxClose, TlString(L"关闭"));

  const TlAccessibleTree tree = treeOf(w);
  const TlAccessibleNode& dialog = nodeOf(tree, box);
  EXPECT_EQ(dialog.role, TlAccessibleRole::Dialog);
  EXPECT_EQ(utf8(dialog.name), "提示");
  ASSERT_EQ(dialog.children.size(), 3u);
  std::vector<std::string> names;
  for (int child : dialog.children) names.push_back(utf8(tree.nodes()[static_cast<std::size_t>(child)].name));
  // Children come in visual order, top to bottom (y 60, 120, 200), not in the order they were
  // added.
  EXPECT_EQ(names, (std::vector<std::string>{"关闭", "磁盘空间不足", "确定"}));
  EXPECT_EQ(nodeOf(tree, answer).parent, tree.indexOf(box->serial()));
  EXPECT_EQ(nodeOf(tree, answer).states & TlAccessibleState::Unavailable, 0u);
  // As with the cover above, being underneath makes an item unavailable.
  EXPECT_NE(nodeOf(tree, w.ok).states & TlAccessibleState::Unavailable, 0u) << "under the dialog";
  EXPECT_NE(nodeOf(tree, w.check).states & TlAccessibleState::Unavailable, 0u) << "under the dialog";
}

TEST(AccessibleTree, RectanglesAreClientPixelsClippedToWhatShows) {
  Window w;
  auto* area = new TlScrollArea(w.frame);
  area->setGeometry(20, 230, 200, 40);
  auto* column = new TlGraphicsItem();
  column->resize(180, 200);
  addText(column, L"上面", 0, 0);
  auto* below = addText(column, L"下面", 0, 150);
  area->setContent(column);

  // Scene-to-client transform: every rectangle is shifted by 10,20.
  const TlTransform toClient = TlTransform::fromTranslate(10, 20);
  const TlAccessibleTree tree = TlAccessibleTree::build(w.frame->scene(), toClient, RectF{0, 0, 400, 300});
  // The content starts at the frame's margin, 5.
  EXPECT_EQ(nodeOf(tree, w.ok).rect, (RectF{10 + 5 + 200, 20 + 5 + 98, 60, 20}));
  const TlAccessibleNode& pane = nodeOf(tree, area);
  EXPECT_EQ(pane.role, TlAccessibleRole::Pane);
  EXPECT_EQ(pane.children.size(), 3u) << "two texts and the vertical bar";
  // A text scrolled out of the 40-pixel-high viewport (it starts at 150) stays in the tree but is
  // marked Offscreen.
  EXPECT_NE(nodeOf(tree, below).states & TlAccessibleState::Offscreen, 0u);
  EXPECT_EQ(nodeOf(tree, area->verticalBar()).role, TlAccessibleRole::ScrollBar);
  EXPECT_EQ(utf8(nodeOf(tree, area->verticalBar()).value), "0%");
  // The bottom of the window clips the area (and its content).
  EXPECT_LE(pane.rect.y + pane.rect.height, 300.0);

  // Scrolling fully down brings the lower text into view; the bar's value reads as a whole
  // percent.
  area->verticalBar()->setValue(1.0);
  const TlAccessibleTree scrolled = TlAccessibleTree::build(w.frame->scene(), toClient, RectF{0, 0, 400, 300});
  EXPECT_EQ(nodeOf(scrolled, below).states & TlAccessibleState::Offscreen, 0u);
  EXPECT_EQ(utf8(nodeOf(scrolled, area->verticalBar()).value), "100%");
}

TEST(AccessibleTree, HitTestAndNavigationFollowWhatShows) {
  Window w;
  const TlAccessibleTree tree = treeOf(w);
  const int ok = tree.indexOf(w.ok->serial());
  // 235,113 lies inside ok's rectangle (205..265 by 103..123 in the scene).
  EXPECT_EQ(tree.hitTest(PointF{5 + 200 + 30, 5 + 98 + 10}), ok);
  // The window's far corner holds no exposed item, so the hit test answers -1.
  EXPECT_EQ(tree.hitTest(PointF{390, 290}), -1);

  // Starting from -1 navigates the root: its first and last children are the first and last
  // top-level nodes.
  const int first = tree.navigate(-1, TlAccessibleDirection::FirstChild);
  const int last = tree.navigate(-1, TlAccessibleDirection::LastChild);
  EXPECT_EQ(first, tree.indexOf(w.close->serial()));
  EXPECT_EQ(last, tree.indexOf(w.progress->serial()));
  std::vector<int> forward;
  // Next ends with -1 after the last node, so this walk must reproduce topLevel exactly.
  for (int i = first; i >= 0; i = tree.navigate(i, TlAccessibleDirection::Next)) forward.push_back(i);
  EXPECT_EQ(forward, tree.topLevel());
  std::vector<int> backward;
  for (int i = last; i >= 0; i = tree.navigate(i, TlAccessibleDirection::Previous)) backward.insert(backward.begin(), i);
  EXPECT_EQ(backward, tree.topLevel());
  EXPECT_EQ(tree.navigate(ok, TlAccessibleDirection::FirstChild), -1) << "a button holds nothing";
}

}  // namespace
