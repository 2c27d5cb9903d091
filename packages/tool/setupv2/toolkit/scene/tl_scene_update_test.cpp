// Repaint scheduling: what update(), moves and removals invalidate, and
// how the scene coalesces and flushes dirty rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/object/tl_timer_window.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_scene_test_support.h"

using tl_scene_test::RecordingView;

namespace {

// Fixture with a 400x300 scene and one recording view. Members are destroyed in reverse order, so
// the view goes before the scene; the destructor body therefore detaches the view while both still
// exist.
class SceneUpdate : public ::testing::Test {
 protected:
  SceneUpdate() {
    scene.setSceneRect(RectF{0, 0, 400, 300});
    scene.addView(&view);
    // Flushing here and clearing the record keeps anything the setup scheduled out of the flushes
    // that the tests count.
    scene.flushUpdates();
    view.flushes.clear();
  }
  // Items are deleted first. The view is then removed so the scene's own destructor does not call
  // sceneDetached on a view that has already been destroyed.
  ~SceneUpdate() override {
    for (TlGraphicsItem* item : scene.topLevelItems()) delete item;
    scene.removeView(&view);
  }
  // The rectangles of the one flush the test expects.
  std::vector<RectF> flush() {
    scene.flushUpdates();
    // Anything other than exactly one flush is a failure. Returning an empty list then also fails
    // the caller's comparison, instead of reading an element that does not exist.
    if (view.flushes.size() != 1) {
      ADD_FAILURE() << "expected one flush, got " << view.flushes.size();
      return {};
    }
    std::vector<RectF> rects = view.flushes[0];
    // Clearing lets a test call flush() again and expect exactly one new flush.
    view.flushes.clear();
    return rects;
  }
  TlGraphicsItem* item(double x, double y, double w, double h, TlGraphicsItem* parent = nullptr) {
    // A top-level item is handed the scene directly; a child reaches the scene through its parent.
    // x and y end up as the scene position, as item(10, 10, 20, 20) later flushes {10, 10, 20,
    // 20}.
    TlGraphicsItem* i = parent != nullptr ? new TlGraphicsItem(parent) : new TlGraphicsItem(nullptr, &scene);
    i->setGeometry(x, y, w, h);
    return i;
  }

  // Declared before view, so it outlives it; see the destructor.
  TlGraphicsScene scene;
  RecordingView view;
};

// An item that is not in any scene sets none of its update bits and does not start this scene's
// timer.
TEST_F(SceneUpdate, AnItemWithoutASceneSchedulesNothing) {
  TlGraphicsItem loose;
  loose.setRect(RectF{0, 0, 10, 10});
  loose.update();
  EXPECT_EQ(loose.state() & TlGraphicsItem::StateUpdateBits, 0u);
  EXPECT_FALSE(scene.updateTimerActive());
}

TEST_F(SceneUpdate, WholeItemUpdatesAreScheduledOnceAndFlushedOnce) {
  TlGraphicsItem* a = item(10, 10, 20, 20);
  // Adding the item already schedules a repaint, so it is flushed away before the update() calls
  // are tested.
  scene.flushUpdates();
  view.flushes.clear();

  a->update();
  a->update();
  EXPECT_EQ(scene.pendingItems(), std::vector<TlGraphicsItem*>{a});
  EXPECT_NE(a->state() & TlGraphicsItem::StateUpdatePending, 0u);
  EXPECT_NE(a->state() & TlGraphicsItem::StateWholeItemUpdate, 0u);
  EXPECT_TRUE(scene.updateTimerActive());
  // Two update() calls give one pending entry and one rectangle, the item's place in the scene;
  // the flush clears the bits, the pending list and the timer.
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{10, 10, 20, 20}}));
  EXPECT_EQ(a->state() & TlGraphicsItem::StateUpdateBits, 0u);
  EXPECT_TRUE(scene.pendingItems().empty());
  EXPECT_FALSE(scene.updateTimerActive());
  scene.flushUpdates();  // nothing dirty: the views are not bothered
  EXPECT_TRUE(view.flushes.empty());
}

// Creating an item starts the update timer. Firing every timer through the timer window gives
// exactly one flush and stops the timer.
TEST_F(SceneUpdate, TheTimerDrivesTheFlush) {
  TlGraphicsItem* a = item(0, 0, 5, 5);
  ASSERT_TRUE(scene.updateTimerActive());
  TlTimerWindow::instance().fireAll();
  ASSERT_EQ(view.flushes.size(), 1u);
  EXPECT_FALSE(scene.updateTimerActive());
  (void)a;
}

TEST_F(SceneUpdate, PartialUpdatesMapToTheSceneAndCoalesce) {
  TlGraphicsItem* a = item(100, 100, 50, 50);
  scene.flushUpdates();
  view.flushes.clear();
  // Partial rectangles are in item coordinates: {0, 0, 10, 10} on an item at (100, 100) becomes
  // {100, 100, 10, 10} in the scene.
  a->update(RectF{0, 0, 10, 10});
  a->update(RectF{2, 2, 3, 3});  // inside the first: not listed again
  a->update(RectF{30, 30, 5, 5});
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{100, 100, 10, 10}, RectF{130, 130, 5, 5}}));
  a->update(RectF{0, 0, 1, 1});
  a->update(RectF{20, 20, 1, 1});
  // A rectangle that covers rectangles already listed replaces them, so one rectangle is left.
  a->update(RectF{0, 0, 40, 40});  // covers both: replaces them
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{100, 100, 40, 40}}));
}

// Fills the dirty list to kMaxDirtyRects squares of 2x2 at x = 0, 5, 10, and so on.
TEST_F(SceneUpdate, ManyPiecesCollapseIntoTheirBoundingRectangle) {
  for (std::size_t i = 0; i < TlGraphicsScene::kMaxDirtyRects; ++i) {
    scene.invalidate(RectF{static_cast<double>(i * 5), 0, 2, 2});
  }
  EXPECT_EQ(scene.dirtyRects().size(), TlGraphicsScene::kMaxDirtyRects);
  scene.invalidate(RectF{0, 100, 2, 2});
  // The square one past the limit collapses everything into the bounding rectangle. The width is 5
  // * (kMaxDirtyRects - 1) + 2, and 317 matches a limit of 64. The height runs from 0 to 100 + 2 =
  // 102.
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{0, 0, 317, 102}}));
}

TEST_F(SceneUpdate, InvalidateOutsideTheSceneIsDroppedAndEmptyMeansEverything) {
  scene.invalidate(RectF{500, 500, 10, 10});
  EXPECT_TRUE(scene.dirtyRects().empty());
  // The rectangle outside the scene is dropped but the timer still starts; the flush that follows
  // then calls no view at all.
  EXPECT_TRUE(scene.updateTimerActive());
  scene.flushUpdates();
  EXPECT_TRUE(view.flushes.empty());

  // An empty rectangle stands for the whole scene rectangle.
  scene.invalidate(RectF{});
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{0, 0, 400, 300}}));
}

// The child at (30, 0) of size 10x10 spans x 40 to 50 in the scene. The subtree's bounds are
// therefore {10, 10, 40, 20}, and both the old and the new place are repainted.
TEST_F(SceneUpdate, AMoveRepaintsTheOldAndTheNewPlaceOfTheWholeSubtree) {
  TlGraphicsItem* a = item(10, 10, 20, 20);
  item(30, 0, 10, 10, a);  // sticks out to the right of a
  scene.flushUpdates();
  view.flushes.clear();

  a->setPos(100, 100);
  std::vector<RectF> rects = flush();
  EXPECT_EQ(rects, (std::vector<RectF>{RectF{10, 10, 40, 20}, RectF{100, 100, 40, 20}}));

  // After a flush the next move announces its old place again.
  a->setPos(200, 100);
  // The old place is now where the previous move put the subtree, not where it was created.
  rects = flush();
  EXPECT_EQ(rects.front(), (RectF{100, 100, 40, 20}));
}

TEST_F(SceneUpdate, HidingRemovingAndDeletingRepaintWhereTheItemWas) {
  TlGraphicsItem* a = item(10, 10, 20, 20);
  TlGraphicsItem* b = item(50, 50, 5, 5);
  scene.flushUpdates();
  view.flushes.clear();

  a->setVisible(false);
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{10, 10, 20, 20}}));

  b->update();
  // Removing an item with an update pending takes it off the pending list and clears its bits, yet
  // its former area is still repainted.
  scene.removeItem(b);
  EXPECT_TRUE(scene.pendingItems().empty());
  EXPECT_EQ(b->state() & TlGraphicsItem::StateUpdateBits, 0u);
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{50, 50, 5, 5}}));
  // b has left the scene, so the fixture's destructor would not reach it; the test deletes it
  // itself.
  delete b;

  // Showing a again schedules a repaint; that flush is cleared so only the update made just before
  // deletion is measured.
  a->setVisible(true);
  scene.flushUpdates();
  view.flushes.clear();
  a->update();
  delete a;  // leaves the pending list before it is gone
  EXPECT_TRUE(scene.pendingItems().empty());
  EXPECT_EQ(flush(), (std::vector<RectF>{RectF{10, 10, 20, 20}}));
}

// Once removeView has run, later flushes skip that view, so its count stays at 1.
TEST_F(SceneUpdate, AViewThatLeavesIsNotCalledAgain) {
  RecordingView second;
  scene.addView(&second);
  item(0, 0, 5, 5);
  scene.flushUpdates();
  EXPECT_EQ(second.flushes.size(), 1u);
  scene.removeView(&second);
  item(10, 0, 5, 5);
  scene.flushUpdates();
  EXPECT_EQ(second.flushes.size(), 1u);
}

// These two classes set a flag when destroyed, so the test can see what the scene deleted.
class OwnedView : public RecordingView {
 public:
  explicit OwnedView(bool* gone) : gone_(gone) {}
  ~OwnedView() override { *gone_ = true; }

 private:
  bool* gone_;
};

class ChildNode : public TlObjectNode {
 public:
  ChildNode(TlObjectNode* parent, bool* gone) : TlObjectNode(parent), gone_(gone) {}
  ~ChildNode() override { *gone_ = true; }

 private:
  bool* gone_;
};

// With setOwnsViews(true), destroying the scene deletes the views it holds and the object nodes
// parented to it.
TEST(TlGraphicsSceneLife, AnOwningSceneDeletesItsViewsAndChildNodes) {
  bool viewGone = false, nodeGone = false;
  {
    TlGraphicsScene scene;
    scene.setOwnsViews(true);
    scene.addView(new OwnedView(&viewGone));
    new ChildNode(&scene, &nodeGone);
  }
  EXPECT_TRUE(viewGone);
  EXPECT_TRUE(nodeGone);
}

// A scene that does not own its views calls sceneDetached on them when destroyed. The item and its
// child outlive the scene with a null scene pointer, so the test deletes the root itself.
TEST(TlGraphicsSceneLife, DestroyingTheSceneFreesItemsAndDetachesViews) {
  RecordingView view;
  TlGraphicsItem* item = nullptr;
  {
    TlGraphicsScene scene;
    scene.addView(&view);
    item = new TlGraphicsItem(nullptr, &scene);
    new TlGraphicsItem(item);
  }
  EXPECT_TRUE(view.detached);
  EXPECT_EQ(item->scene(), nullptr);
  EXPECT_EQ(item->children().front()->scene(), nullptr);
  delete item;
}

}  // namespace
