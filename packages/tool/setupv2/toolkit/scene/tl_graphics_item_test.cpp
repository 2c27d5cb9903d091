/*
 * Unit tests for TlGraphicsItem covering parenting and sibling indices, change notification,
 * geometry and mapping, children bounding rects, destruction order, z stacking, visibility,
 * opacity, flags, properties and focus proxies. ChangeItem is the shared probe: its itemChange can
 * rewrite a proposed position, its itemChanged records each change code before forwarding to the
 * base, and its destructor appends its name to an optional caller-owned list. Tests use
 * ListenerLog to record listener callbacks and DiagnosticCatcher to count diagnostics from refused
 * operations.
 */
#include "toolkit/scene/tl_graphics_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_scene_test_support.h"

using tl_scene_test::DiagnosticCatcher;
using tl_scene_test::ListenerLog;
using tl_scene_test::text;
using tl_scene_test::utf8;

namespace {

// Records the change codes it sees and the order in which items die.
class ChangeItem : public TlGraphicsItem {
 public:
  // The deaths vector is owned by the test, not the item, and must outlive every ChangeItem that
  // points at it.
  ChangeItem(const char* name, TlGraphicsItem* parent = nullptr, std::vector<std::string>* deaths = nullptr)
      : TlGraphicsItem(parent), deaths_(deaths) {
    setName(text(name));
  }
  ~ChangeItem() override {
    // Runs in the derived destructor before the base destructor deletes the children, so a
    // parent's name is always recorded ahead of its children's names.
    if (deaths_ != nullptr) deaths_->push_back(utf8(name()));
  }
  // With snapToTen set, a proposed position change has its x cut down to a multiple of ten by
  // integer truncation, e.g. 27 -> 27/10 = 2 -> 20, while y passes through. Every other change
  // keeps its proposed value.
  TlVariant itemChange(std::int32_t change, const TlVariant& value) override {
    if (change == TlItemPositionChange && snapToTen) {
      PointF p = value.toPointF();
      TlVariant snapped;
      snapped.setPointF(PointF{static_cast<double>(static_cast<int>(p.x / 10) * 10), p.y});
      return snapped;
    }
    return value;
  }
  // Records the code first and then forwards, so the base behaviour still runs for every change.
  void itemChanged(std::int32_t change, const TlVariant& n, const TlVariant& o) override {
    changes.push_back(change);
    TlGraphicsItem::itemChanged(change, n, o);
  }
  std::vector<std::int32_t> changes;
  bool snapToTen = false;

 private:
  std::vector<std::string>* deaths_;
};

// Every item must start with the visible, enabled and three cache-dirty bits set; other state bits
// are not checked.
TEST(TlGraphicsItem, StartsVisibleEnabledWithItsCachesDirty) {
  TlGraphicsItem item;
  const std::uint32_t expected = TlGraphicsItem::StateVisible | TlGraphicsItem::StateEnabled |
                                 TlGraphicsItem::StateChildrenRectDirty |
                                 TlGraphicsItem::StateSceneTransformDirty | TlGraphicsItem::StateZOrderDirty;
  EXPECT_EQ(item.state() & expected, expected);
  EXPECT_EQ(item.opacity(), 1.0);
  EXPECT_EQ(item.siblingIndex(), -1);
  // A fresh item is registered under its serial, so fromSerial resolves back to the same object.
  EXPECT_EQ(TlGraphicsItem::fromSerial(item.serial()), &item);
  EXPECT_TRUE(item.isA(TlGraphicsItem::staticClassInfo()));
  EXPECT_EQ(item.classInfo()->typeId(), 0x4954454Du);
}

// Sibling indices follow insertion order, and the parent's itemChanged sees one add or remove code
// per step.
TEST(TlGraphicsItem, ChildrenGetInsertionIndicesAndParentsHearOfThem) {
  ChangeItem parent("p");
  TlGraphicsItem* a = new TlGraphicsItem(&parent);
  TlGraphicsItem* b = new TlGraphicsItem(&parent);
  EXPECT_EQ(a->siblingIndex(), 0);
  EXPECT_EQ(b->siblingIndex(), 1);
  a->setParentItem(nullptr);
  EXPECT_EQ(a->siblingIndex(), -1);
  a->setParentItem(&parent);
  // Re-adding a goes after b, which still holds index 1, so a gets 2 and not its old 0.
  EXPECT_EQ(a->siblingIndex(), 2);  // after the last sibling, not in the gap
  EXPECT_EQ(parent.changes, (std::vector<std::int32_t>{TlItemChildAdded, TlItemChildAdded,
                                                       TlItemChildRemoved, TlItemChildAdded}));
  EXPECT_EQ(a->topLevelItem(), &parent);
  EXPECT_EQ(a->depth(), 1);
}

// Both refused calls leave the tree unchanged and each one emits exactly one diagnostic.
TEST(TlGraphicsItem, RefusesToBecomeItsOwnDescendant) {
  DiagnosticCatcher diagnostics;
  TlGraphicsItem root;
  TlGraphicsItem* child = new TlGraphicsItem(&root);
  TlGraphicsItem* grandchild = new TlGraphicsItem(child);
  // The grandchild is below root, so making it root's parent would close a cycle.
  root.setParentItem(grandchild);
  EXPECT_EQ(root.parentItem(), nullptr);
  child->setParentItem(child);
  EXPECT_EQ(child->parentItem(), &root);
  EXPECT_EQ(diagnostics.lines().size(), 2u);
}

// A 1e-13 shift counts as equal to the current position, so only the first setPos notifies; the
// logged old value shows the default origin.
TEST(TlGraphicsItem, SettingTheSamePositionTwiceNotifiesOnce) {
  TlGraphicsItem item;
  ListenerLog log;
  item.addChangeListener(&log, TlListenSceneGeometry | TlListenPosition);
  item.setPos(5, 7);
  item.setPos(5, 7);
  item.setPos(5 + 1e-13, 7);  // within the tolerance
  EXPECT_EQ(log.count(TlListenPosition), 1);
  EXPECT_EQ(log.count(TlListenSceneGeometry), 1);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].newValue.toPointF(), (PointF{5, 7}));
  EXPECT_EQ(log.entries[1].oldValue.toPointF(), (PointF{0, 0}));
  // After removal, later changes must not reach the log.
  item.removeChangeListener(&log);
  item.setPos(1, 1);
  EXPECT_EQ(log.entries.size(), 2u);
}

// setRect touches geometry, which this mask leaves out, so only the visibility change is logged.
TEST(TlGraphicsItem, ListenersOnlyHearTheirMask) {
  TlGraphicsItem item;
  ListenerLog visibility;
  item.addChangeListener(&visibility, TlListenVisibility);
  item.setRect(RectF{0, 0, 10, 10});
  item.setVisible(false);
  ASSERT_EQ(visibility.entries.size(), 1u);
  EXPECT_FALSE(visibility.entries[0].newValue.toBool());
  EXPECT_TRUE(visibility.entries[0].oldValue.toBool());
}

// 27 snaps to 20 and 29 also snaps to 20, which equals the current position, so the second call
// records no change code.
TEST(TlGraphicsItem, ItemChangeMayAdjustThePosition) {
  ChangeItem item("snap");
  item.snapToTen = true;
  item.setPos(27, 3);
  EXPECT_EQ(item.pos(), (PointF{20, 3}));
  item.setPos(29, 3);  // snaps to the same place: no change
  EXPECT_EQ(item.changes, (std::vector<std::int32_t>{TlItemPositionChange}));
}

// setGeometry records one position and one geometry change; resize, setWidth and setGeometryRect
// each record one more geometry change.
TEST(TlGraphicsItem, GeometryHelpersSetPositionAndRect) {
  ChangeItem item("g");
  item.setGeometry(10, 20, 30, 40);
  EXPECT_EQ(item.pos(), (PointF{10, 20}));
  EXPECT_EQ(item.rect(), (RectF{0, 0, 30, 40}));
  item.resize(50, 60);
  item.setWidth(55);
  EXPECT_EQ(item.rect(), (RectF{0, 0, 55, 60}));
  // With the position still at the origin, geometry and rect coincide.
  EXPECT_EQ(item.geometry(), item.rect());
  // setGeometryRect moves the item to (1,1) yet logs no position change, only a geometry change.
  item.setGeometryRect(RectF{1, 1, 5, 5});
  EXPECT_EQ(item.geometry(), (RectF{1, 1, 5, 5}));
  EXPECT_EQ(item.changes, (std::vector<std::int32_t>{TlItemPositionChange, TlItemGeometryChange,
                                                     TlItemGeometryChange, TlItemGeometryChange}));
}

// The leaf's scene origin is the sum of offsets: 100+10+1 = 111, 100+0+2 = 102.
TEST(TlGraphicsItem, MapsThroughTheWholeChain) {
  TlGraphicsItem root;
  root.setPos(100, 100);
  TlGraphicsItem* mid = new TlGraphicsItem(&root);
  mid->setPos(10, 0);
  TlGraphicsItem* leaf = new TlGraphicsItem(mid);
  leaf->setPos(1, 2);
  leaf->setRect(RectF{0, 0, 4, 4});
  EXPECT_EQ(leaf->mapToScene(PointF{0, 0}), (PointF{111, 102}));
  EXPECT_EQ(leaf->sceneBoundingRect(), (RectF{111, 102, 4, 4}));
  // Moving an ancestor moves the cached scene transform of the subtree.
  root.setPos(0, 0);
  EXPECT_EQ(leaf->mapToScene(PointF{0, 0}), (PointF{11, 2}));
  EXPECT_EQ(leaf->mapFromScene(PointF{11, 2}), (PointF{0, 0}));
}

// a covers (10,10,5,5) in root; b at (20,0) inside a lands at (30,10), so the union is
// (10,10,25,5). Moving b to (0,30) puts it at (10,40), giving (10,10,5,35).
TEST(TlGraphicsItem, ChildrenRectFollowsTheChildren) {
  TlGraphicsItem root;
  TlGraphicsItem* a = new TlGraphicsItem(&root);
  a->setGeometry(10, 10, 5, 5);
  TlGraphicsItem* b = new TlGraphicsItem(a);
  b->setGeometry(20, 0, 5, 5);  // sticks out of a
  EXPECT_EQ(root.childrenBoundingRect(), (RectF{10, 10, 25, 5}));
  b->setPos(0, 30);
  EXPECT_EQ(root.childrenBoundingRect(), (RectF{10, 10, 5, 35}));
  // Deleting b must shrink root's cached children rect back to a alone.
  delete b;
  EXPECT_EQ(root.childrenBoundingRect(), (RectF{10, 10, 5, 5}));
}

// Deleting root must null the watched pointer, send one destroyed notice, unregister the serial
// and destroy the tree in a fixed order.
TEST(TlGraphicsItem, DestructionClearsWatchersTellsListenersAndDeletesChildrenLastFirst) {
  std::vector<std::string> deaths;
  TlGraphicsItem* watched = nullptr;
  ListenerLog log;
  {
    ChangeItem* root = new ChangeItem("root", nullptr, &deaths);
    new ChangeItem("first", root, &deaths);
    ChangeItem* second = new ChangeItem("second", root, &deaths);
    new ChangeItem("inner", second, &deaths);
    watched = second;
    second->addWatcher(&watched);
    second->addChangeListener(&log, TlListenDestroyed);
    const std::uint32_t serial = second->serial();
    delete root;
    EXPECT_EQ(TlGraphicsItem::fromSerial(serial), nullptr);
  }
  EXPECT_EQ(watched, nullptr);
  EXPECT_EQ(log.count(TlListenDestroyed), 1);
  // Each item is told before its own children go; the last child goes first.
  EXPECT_EQ(deaths, (std::vector<std::string>{"root", "second", "inner", "first"}));
}

TEST(TlGraphicsItem, DeletingAChildTakesItOutOfItsParent) {
  ChangeItem parent("p");
  TlGraphicsItem* child = new TlGraphicsItem(&parent);
  delete child;
  EXPECT_TRUE(parent.children().empty());
  EXPECT_EQ(parent.changes.back(), TlItemChildRemoved);
}

// Siblings sort by ascending z and then by insertion, and siblingIndex follows the sorted order.
TEST(TlGraphicsItem, EqualZKeepsInsertionOrderAndRaisingSwaps) {
  TlGraphicsItem parent;
  TlGraphicsItem* a = new TlGraphicsItem(&parent);
  TlGraphicsItem* b = new TlGraphicsItem(&parent);
  TlGraphicsItem* c = new TlGraphicsItem(&parent);
  EXPECT_EQ(parent.sortedChildren(), (std::vector<TlGraphicsItem*>{a, b, c}));
  EXPECT_TRUE(TlGraphicsItem::isAbove(b, a));
  a->setZValue(1);
  EXPECT_EQ(parent.sortedChildren(), (std::vector<TlGraphicsItem*>{b, c, a}));
  EXPECT_EQ(a->siblingIndex(), 2);
  EXPECT_EQ(b->siblingIndex(), 0);
  EXPECT_TRUE(TlGraphicsItem::isAbove(a, c));
  // A negative z puts an item below its earlier siblings.
  c->setZValue(-1);
  EXPECT_EQ(parent.sortedChildren(), (std::vector<TlGraphicsItem*>{c, b, a}));
}

// Top-level items of equal z stack in order of addition, and a child always stacks directly above
// its parent. lowChild's z of 100 only ranks it among low's children, so it still stays below high
// until low itself is raised.
TEST(TlGraphicsItem, StackingAcrossTheTree) {
  TlGraphicsScene scene;
  TlGraphicsItem* low = new TlGraphicsItem(nullptr, &scene);
  TlGraphicsItem* high = new TlGraphicsItem(nullptr, &scene);
  TlGraphicsItem* lowChild = new TlGraphicsItem(low);
  lowChild->setZValue(100);  // z only counts among siblings
  TlGraphicsItem* highChild = new TlGraphicsItem(high);
  std::vector<TlGraphicsItem*> items{low, lowChild, highChild, high};
  TlGraphicsItem::sortTopmostFirst(items);
  EXPECT_EQ(items, (std::vector<TlGraphicsItem*>{highChild, high, lowChild, low}));
  low->setZValue(1);
  TlGraphicsItem::sortTopmostFirst(items);
  EXPECT_EQ(items, (std::vector<TlGraphicsItem*>{lowChild, low, highChild, high}));
  // These items have no parent item, so the test deletes them itself.
  delete low;
  delete high;
}

// Only ancestors below the given one count: hiding root still leaves leaf visible to root, while a
// null ancestor takes in the whole chain, root included.
TEST(TlGraphicsItem, VisibilityToAnAncestor) {
  TlGraphicsItem root;
  TlGraphicsItem* mid = new TlGraphicsItem(&root);
  TlGraphicsItem* leaf = new TlGraphicsItem(mid);
  root.setVisible(false);
  EXPECT_TRUE(leaf->isVisible());
  EXPECT_TRUE(leaf->isVisibleTo(&root));
  EXPECT_FALSE(leaf->isVisibleTo(nullptr));
  mid->setVisible(false);
  EXPECT_FALSE(leaf->isVisibleTo(&root));
  EXPECT_TRUE(leaf->isVisibleTo(mid));
}

// Effective opacity multiplies down the chain (0.5 x 0.5 = 0.25); set values are clamped into
// 0..1.
TEST(TlGraphicsItem, OpacityMultipliesDownTheTreeAndIsClamped) {
  TlGraphicsItem root;
  root.setOpacity(0.5);
  TlGraphicsItem* child = new TlGraphicsItem(&root);
  child->setOpacity(0.5);
  EXPECT_DOUBLE_EQ(child->effectiveOpacity(), 0.25);
  child->setOpacity(7);
  EXPECT_EQ(child->opacity(), 1.0);
  child->setOpacity(-1);
  EXPECT_EQ(child->opacity(), 0.0);
}

// Setting a flag to the value it already has sends no change notification, so two changes are
// recorded across three calls.
TEST(TlGraphicsItem, FlagsAndAcceptedButtons) {
  ChangeItem item("f");
  item.setFlag(TlGraphicsItem::ItemIsMovable | TlGraphicsItem::ItemIsFocusable, true);
  item.setFlag(TlGraphicsItem::ItemIsMovable, false);
  item.setFlag(TlGraphicsItem::ItemIsMovable, false);  // no change, no notification
  EXPECT_EQ(item.flags(), static_cast<std::uint32_t>(TlGraphicsItem::ItemIsFocusable));
  EXPECT_EQ(item.changes, (std::vector<std::int32_t>{TlItemFlagsChange, TlItemFlagsChange}));
  item.setAcceptedMouseButtons(TlGraphicsItem::LeftButton | TlGraphicsItem::MiddleButton);
  EXPECT_EQ(item.acceptedMouseButtons(), 5u);
  // The accepted-button mask is mirrored into a five-bit field of the state word.
  EXPECT_EQ(item.state() >> 26 & 0x1F, 5u);
  EXPECT_TRUE(item.acceptsButton(TlGraphicsItem::MiddleButton));
  EXPECT_FALSE(item.acceptsButton(TlGraphicsItem::RightButton));
}

// Registered names such as opacity set the real member and leave the free-form map empty; unknown
// names go into the map.
TEST(TlGraphicsItem, PropertiesGoThroughTheRegistryOrTheItemsMap) {
  TlGraphicsItem item;
  TlVariant half;
  half.setDouble(0.5);
  EXPECT_TRUE(item.setProperty(text("opacity"), half));
  EXPECT_EQ(item.opacity(), 0.5);
  EXPECT_TRUE(item.properties().empty());
  EXPECT_TRUE(item.hasProperty(text("opacity")));
  EXPECT_EQ(item.property(text("opacity")).toDouble(), 0.5);

  TlVariant seven;
  seven.setInt(7);
  EXPECT_FALSE(item.hasProperty(text("flash")));
  item.addProperty(text("flash"), seven);
  TlVariant eight;
  eight.setInt(8);
  // addProperty does not overwrite an existing entry; setProperty does.
  item.addProperty(text("flash"), eight);  // add keeps the first value
  EXPECT_EQ(item.property(text("flash")).toInt(), 7);
  item.setProperty(text("flash"), eight);
  EXPECT_EQ(item.property(text("flash")).toInt(), 8);
  EXPECT_TRUE(item.registerProperties());
}

TEST(TlGraphicsItem, ObjectPathJoinsTheNamesWithDots) {
  TlGraphicsItem root;
  root.setName(text("window"));
  TlGraphicsItem* page = new TlGraphicsItem(&root);
  page->setName(text("page"));
  TlGraphicsItem* button = new TlGraphicsItem(page);
  button->setName(text("ok"));
  EXPECT_EQ(utf8(button->objectPath()), "window.page.ok");
}

// Each case builds on those before it, so order matters: after a->b and b->c, c->a would close a
// cycle, and a->c then replaces b as a's proxy.
TEST(TlGraphicsItem, FocusProxyRefusals) {
  TlGraphicsScene scene;
  TlGraphicsScene other;
  TlGraphicsItem* a = new TlGraphicsItem(nullptr, &scene);
  TlGraphicsItem* b = new TlGraphicsItem(nullptr, &scene);
  TlGraphicsItem* c = new TlGraphicsItem(nullptr, &scene);
  TlGraphicsItem* foreign = new TlGraphicsItem(nullptr, &other);
  struct Case {
    TlGraphicsItem* item;
    TlGraphicsItem* proxy;
    bool accepted;
  } cases[] = {
      {a, a, false},        // itself
      {a, foreign, false},  // another scene
      {a, b, true},
      {b, c, true},
      {c, a, false},  // c -> a -> b -> c would be a circle
      {a, c, true},   // a new proxy replaces the old one
  };
  for (const Case& k : cases) EXPECT_EQ(k.item->setFocusProxy(k.proxy), k.accepted);
  EXPECT_EQ(a->focusProxy(), c);
  EXPECT_EQ(a->focusTarget(), c);
  // Deleting a proxy target clears every proxy that points at it, here both a's and b's.
  delete c;  // proxies pointing at it are cleared
  EXPECT_EQ(a->focusProxy(), nullptr);
  EXPECT_EQ(b->focusProxy(), nullptr);
  delete a;
  delete b;
  delete foreign;
}

}  // namespace
