// Point and area queries, and when the point-query cache is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_graphics_scene_index.h"
#include "toolkit/scene/tl_region.h"

namespace {

using Items = std::vector<TlGraphicsItem*>;

// Tests for point and area queries on three plain items: back at 0,0 and front at 50,50, each 100
// by 100, plus child at 10,10 inside back. front is added after back, so it sits above back and
// its subtree. Queries list hits topmost first. Other tests check when the scene's point-query
// cache stays valid and what happens when items are removed, re-added or moved to another scene.
class SceneQuery : public ::testing::Test {
 protected:
  SceneQuery() {
    back = add(nullptr, 0, 0, 100, 100);
    front = add(nullptr, 50, 50, 100, 100);
    child = add(back, 10, 10, 20, 20);
  }
  ~SceneQuery() override {
    for (TlGraphicsItem* item : scene.topLevelItems()) delete item;
  }
  TlGraphicsItem* add(TlGraphicsItem* parent, double x, double y, double w, double h) {
    TlGraphicsItem* i = parent != nullptr ? new TlGraphicsItem(parent) : new TlGraphicsItem(nullptr, &scene);
    i->setGeometry(x, y, w, h);
    return i;
  }

  TlGraphicsScene scene;
  TlGraphicsItem* back;
  TlGraphicsItem* front;
  TlGraphicsItem* child;
};

TEST_F(SceneQuery, TopmostFirst) {
  EXPECT_EQ(scene.itemsAt(PointF{15, 15}), (Items{child, back}));
  EXPECT_EQ(scene.itemsAt(PointF{60, 60}), (Items{front, back}));
  EXPECT_EQ(scene.itemsAt(PointF{149, 149}), (Items{front}));
  EXPECT_TRUE(scene.itemsAt(PointF{150, 150}).empty());  // right and bottom edges are outside
  back->setZValue(1);
  // At z 1, back now sorts above front, which is still at z 0.
  EXPECT_EQ(scene.itemsAt(PointF{60, 60}), (Items{back, front}));
  // front starts at 50, so it does not meet 0..20. The area query keeps the same topmost-first
  // order as point queries.
  EXPECT_EQ(scene.itemsIn(RectF{0, 0, 20, 20}), (Items{child, back}));
}

TEST_F(SceneQuery, HiddenShapedAndClippedAway) {
  back->setVisible(false);
  EXPECT_EQ(scene.itemsAt(PointF{15, 15}), Items{});  // the child is hidden with its parent
  back->setVisible(true);

  TlRegion round;
  round.addRoundedRect(RectF{0, 0, 100, 100}, 40, 40);
  front->setShape(&round);
  // Shapes are in item coordinates: scene 51,51 is front's 1,1, cut away by the radius-40 corner.
  // Scene 100,100 is front's centre, and it lies just past back's exclusive edge.
  EXPECT_EQ(scene.itemsAt(PointF{51, 51}), (Items{back}));  // front's rounded corner
  EXPECT_EQ(scene.itemsAt(PointF{100, 100}), (Items{front}));

  TlGraphicsItem* outside = add(back, 90, 90, 50, 50);  // reaches beyond back
  // outside covers scene 90 to 140, beyond back's 100 edge. At 120,120 front is topmost, so
  // outside comes second.
  EXPECT_EQ(scene.itemsAt(PointF{120, 120})[1], outside);
  back->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, true);
  // Clipping back's children to back's shape removes outside from the hit, which lies beyond back.
  EXPECT_EQ(scene.itemsAt(PointF{120, 120}), (Items{front}));
}

TEST_F(SceneQuery, TheCacheLastsUntilSomethingRelevantChanges) {
  TlGraphicsItem* spare = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"move", [&] { child->setPos(11, 11); }},
      {"resize", [&] { child->setRect(RectF{0, 0, 21, 21}); }},
      {"z value", [&] { child->setZValue(3); }},
      {"visibility", [&] { front->setVisible(false); }},
      {"flags", [&] { front->setFlag(TlGraphicsItem::ItemBlocksItemsBelow, true); }},
      {"buttons", [&] { front->setAcceptedMouseButtons(TlGraphicsItem::RightButton); }},
      {"shape", [&] {
         TlRegion r(RectF{0, 0, 5, 5});
         front->setShape(&r);
       }},
      {"add", [&] { spare = add(nullptr, 0, 0, 5, 5); }},
      {"remove", [&] {
         scene.removeItem(spare);
         delete spare;
       }},
      {"reparent", [&] { child->setParentItem(front); }},
  };
  // Each pass primes the cache with a query before its change. The cases depend on order: "remove"
  // deletes the item that "add" made.
  for (const Case& c : cases) {
    scene.itemsAt(PointF{15, 15});
    EXPECT_TRUE(scene.pointCacheValid()) << c.what;
    c.change();
    EXPECT_FALSE(scene.pointCacheValid()) << c.what;
  }
  // A repaint request alone keeps it.
  scene.itemsAt(PointF{15, 15});
  back->update();
  EXPECT_TRUE(scene.pointCacheValid());
}

TEST_F(SceneQuery, RemovalLeavesTheIndexAndTheSubtree) {
  // Removing back also takes child out, so only front remains listed.
  scene.removeItem(back);
  EXPECT_EQ(back->scene(), nullptr);
  EXPECT_EQ(child->scene(), nullptr);
  EXPECT_EQ(scene.items().size(), 1u);
  EXPECT_EQ(scene.itemsAt(PointF{15, 15}), Items{});
  // Re-adding back brings child back with it.
  scene.addItem(back);
  EXPECT_EQ(child->scene(), &scene);
  EXPECT_EQ(scene.items().size(), 3u);
  // Added again, it is now the latest top-level item: above front.
  EXPECT_EQ(scene.itemsAt(PointF{60, 60}), (Items{back, front}));
}

TEST_F(SceneQuery, AddingToAnotherSceneTakesTheItemOver) {
  TlGraphicsScene other;
  other.addItem(child);  // a child of an item of this scene: unparented
  EXPECT_EQ(child->parentItem(), nullptr);
  EXPECT_EQ(child->scene(), &other);
  // This scene keeps back and front after child leaves.
  EXPECT_EQ(scene.items().size(), 2u);
  EXPECT_EQ(other.itemsAt(PointF{15, 15}), (Items{child}));
  // child now belongs to other and is not among this scene's top-level items, so the fixture would
  // not delete it.
  delete child;
}

}  // namespace
