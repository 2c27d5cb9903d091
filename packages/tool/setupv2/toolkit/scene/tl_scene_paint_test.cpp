// The paint walk: order, skipping, opacity layers and clipping, seen
// through a painter that records the protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_scene_test_support.h"

using tl_scene_test::LogItem;
using tl_scene_test::RecordingPainter;

namespace {

// Tests for the scene's paint walk: one fixture builds LogItems into a single scene and renders it
// through a RecordingPainter into a shared log. Each test creates items with item(), then reads
// either only the "paint" lines through painted() or every recorded protocol line through
// protocol(). Both helpers clear the log before rendering, so each call reflects exactly one
// render. The cache tests build their own caching painter and call render directly.
class ScenePaint : public ::testing::Test {
 protected:
  ~ScenePaint() override {
    for (TlGraphicsItem* item : scene.topLevelItems()) delete item;
  }
  // With a parent, the item becomes that parent's child and its geometry is in the parent's
  // coordinates; without one, it is created in the fixture's scene as a top-level item. By default
  // it is 10 by 10 at the origin.
  LogItem* item(const char* name, TlGraphicsItem* parent = nullptr, RectF geometry = RectF{0, 0, 10, 10}) {
    LogItem* i = parent != nullptr ? new LogItem(&log, name, parent) : new LogItem(&log, name, nullptr, &scene);
    i->setGeometry(geometry.x, geometry.y, geometry.width, geometry.height);
    return i;
  }
  // Only the paint lines, in order.
  std::vector<std::string> painted(const RectF& exposed = RectF{}) {
    // Clearing first keeps lines from an earlier render out of the result.
    log.clear();
    RecordingPainter painter(&log);
    // An empty exposed rectangle is passed by default, and under it every test here sees all of
    // its items painted.
    scene.render(painter, exposed);
    // depth() counts saves minus restores, so any value other than 0 means the walk left state
    // pushed.
    EXPECT_EQ(painter.depth(), 0) << "save and restore must pair up";
    std::vector<std::string> out;
    for (const std::string& line : log) {
      // The match is a substring, so prefixed lines such as "layer:paint" and "cache:paint" are
      // kept while "drawLayer" and "transform" lines are dropped.
      if (line.find("paint ") != std::string::npos) out.push_back(line);
    }
    return out;
  }
  // Unlike painted(), this returns every line (transforms, clips, layers) and does not check that
  // saves and restores pair up.
  std::vector<std::string> protocol() {
    log.clear();
    RecordingPainter painter(&log);
    scene.render(painter, RectF{});
    return log;
  }

  TlGraphicsScene scene;
  std::vector<std::string> log;
};

TEST_F(ScenePaint, ParentsBeforeChildrenSiblingsByZThenInsertion) {
  LogItem* back = item("back");
  item("back.child", back);
  LogItem* front = item("front");
  LogItem* f1 = item("front.1", front);
  item("front.2", front);
  EXPECT_EQ(painted(), (std::vector<std::string>{"paint back opacity=1", "paint back.child opacity=1",
                                                 "paint front opacity=1", "paint front.1 opacity=1",
                                                 "paint front.2 opacity=1"}));
  // Raising one sibling swaps it with the other; raising a top-level item
  // moves its whole subtree up.
  f1->setZValue(1);
  // With f1 at z 1 it now sorts after front.2 at z 0, and back at z 2 sorts after front at z 0,
  // with back.child still right after its parent.
  back->setZValue(2);
  EXPECT_EQ(painted(), (std::vector<std::string>{"paint front opacity=1", "paint front.2 opacity=1",
                                                 "paint front.1 opacity=1", "paint back opacity=1",
                                                 "paint back.child opacity=1"}));
}

TEST_F(ScenePaint, HiddenItemsTakeTheirSubtreeAlongButContentlessOnesDoNot) {
  LogItem* hidden = item("hidden");
  item("hidden.child", hidden);
  // Hiding the parent also removes hidden.child from the output.
  hidden->setVisible(false);
  LogItem* frame = item("frame");
  // ItemHasNoContents suppresses only frame's own paint call; frame.child still paints.
  frame->setFlag(TlGraphicsItem::ItemHasNoContents, true);
  item("frame.child", frame);
  EXPECT_EQ(painted(), (std::vector<std::string>{"paint frame.child opacity=1"}));
}

TEST_F(ScenePaint, OpacityMultipliesAndGoesThroughALayer) {
  LogItem* parent = item("parent", nullptr, RectF{0, 0, 40, 30});
  parent->setOpacity(0.5);
  // The 10.5 width shows the rounding: the layer is made 11 pixels wide, while drawLayer still
  // targets the exact 10.5.
  LogItem* child = item("child", parent, RectF{5, 5, 10.5, 20});
  child->setOpacity(0.5);
  std::vector<std::string> p = protocol();
  // Each translucent item paints into a layer of its own size that is then
  // drawn with its effective opacity; the child is not inside the parent's
  // layer, it gets its own with 0.25.
  std::vector<std::string> expected{
      "transform 0 0",   "layer 40x30", "layer:transform -0 -0", "layer:paint parent opacity=0.5",
      "drawLayer 0 0 40 30 0.5",
      "transform 5 5",   "layer 11x20", "layer:transform -0 -0", "layer:paint child opacity=0.25",
      "drawLayer 0 0 10.5 20 0.25"};
  // The child's 0.25 is 0.5 times 0.5: the parent's opacity multiplied into the child's own.
  EXPECT_EQ(p, expected);
}

TEST_F(ScenePaint, ZeroOpacitySkipsTheSubtreeAndFullOpacityNeedsNoLayer) {
  LogItem* gone = item("gone");
  item("gone.child", gone);
  // At opacity 0 neither gone nor gone.child paints, and no layer is created for them.
  gone->setOpacity(0);
  item("solid");
  std::vector<std::string> p = protocol();
  // rfind(..., 0) == 0 is a starts-with test, so it counts "layer WxH" and "layer:" lines but not
  // "drawLayer".
  EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const std::string& l) { return l.rfind("layer", 0) == 0; }), 0);
  EXPECT_EQ(painted(), (std::vector<std::string>{"paint solid opacity=1"}));
}

TEST_F(ScenePaint, WithoutALayerTheItemPaintsDirectly) {
  LogItem* a = item("a");
  a->setOpacity(0.5);
  log.clear();
  RecordingPainter painter(&log);
  // With this set, createLayer logs its request and then returns null, so the walk must fall back
  // to painting the item itself.
  painter.failLayers = true;
  scene.render(painter, RectF{});
  // The item still receives its 0.5 opacity in the paint option, and its paint line comes last,
  // after the failed layer request.
  EXPECT_EQ(log.back(), "paint a opacity=0.5");
}

TEST_F(ScenePaint, OwnClipDoesNotReachTheChildrenButAChildrenClipDoes) {
  // The 0.4 offset and the 10.6 width make the recorded clip 11 wide rather than 10.6, and the
  // expected log pins that down.
  LogItem* clipsSelf = item("self", nullptr, RectF{0.4, 0, 10.6, 10});
  clipsSelf->setFlag(TlGraphicsItem::ItemClipsToShape, true);
  item("self.child", clipsSelf);
  std::vector<std::string> p = protocol();
  std::vector<std::string> expected{"transform 0.4 0", "save", "clipRect 0 0 11 10 2", "paint self opacity=1",
                                    "restore", "transform 0.4 0", "paint self.child opacity=1"};
  // The item's own clip (mode 2, ClipIntersect) is restored before the child is visited, so the
  // child paints unclipped.
  EXPECT_EQ(p, expected);

  clipsSelf->setFlag(TlGraphicsItem::ItemClipsToShape, false);
  clipsSelf->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, true);
  TlRegion round;
  round.addRoundedRect(RectF{0, 0, 10, 10}, 4, 4);
  clipsSelf->setShape(&round);
  p = protocol();
  // A children clip wraps the whole child walk in save and restore; the region is recorded by its
  // bounding box, and the child's transform is set again after the clip.
  expected = {"transform 0.4 0", "paint self opacity=1", "save", "transform 0.4 0", "clipRegion 0 0 10 10 2",
              "transform 0.4 0", "paint self.child opacity=1", "restore"};
  EXPECT_EQ(p, expected);
}

TEST_F(ScenePaint, OnlyWhatMeetsTheExposedAreaPaints) {
  item("left", nullptr, RectF{0, 0, 10, 10});
  item("right", nullptr, RectF{100, 0, 10, 10});
  // left spans 0 to 10 and misses the exposed 95 to 105; right spans 100 to 110 and meets it.
  EXPECT_EQ(painted(RectF{95, 0, 10, 10}), (std::vector<std::string>{"paint right opacity=1"}));

  // A widget-like container outside the exposed area: children are
  // skipped as a whole with flag 0x200000, visited without it.
  LogItem* box = item("box", nullptr, RectF{200, 0, 10, 10});
  // At -200 inside box at 200, the child lies at scene 0 to 10, within the exposed 0 to 20, while
  // box itself lies outside it.
  item("box.child", box, RectF{-200, 0, 10, 10});
  box->setFlag(TlGraphicsItem::ItemChildrenInOwnRect, true);
  EXPECT_EQ(painted(RectF{0, 0, 20, 20}), (std::vector<std::string>{"paint left opacity=1"}));
  box->setFlag(TlGraphicsItem::ItemChildrenInOwnRect, false);
  EXPECT_EQ(painted(RectF{0, 0, 20, 20}),
            (std::vector<std::string>{"paint left opacity=1", "paint box.child opacity=1"}));
}

TEST_F(ScenePaint, ACachedItemIsDrawnAnewOnlyAfterItsOwnChange) {
  const struct {
    const char* change;
    void (*apply)(LogItem* cached, LogItem* other);
    bool drawnAnew;
  } cases[] = {
      {"nothing", [](LogItem*, LogItem*) {}, false},
      {"a move", [](LogItem* c, LogItem*) { c->setPos(PointF{7, 3}); }, false},
      {"an opacity change", [](LogItem* c, LogItem*) { c->setOpacity(0.5); }, false},
      {"another item's update", [](LogItem*, LogItem* o) { o->update(); }, false},
      {"the area repainted for another reason", [](LogItem* c, LogItem*) { c->updateSubtree(); }, false},
      {"its update", [](LogItem* c, LogItem*) { c->update(); }, true},
      {"an update of a part", [](LogItem* c, LogItem*) { c->update(RectF{1, 1, 2, 2}); }, true},
      {"a new size", [](LogItem* c, LogItem*) { c->setGeometry(0, 0, 12, 10); }, true},
      {"being disabled", [](LogItem* c, LogItem*) { c->setEnabled(false); }, true},
      {"its cache dropped", [](LogItem* c, LogItem*) { c->dropPaintCache(); }, true},
  };
  // Each case builds fresh items and a fresh painter and deletes both items at the end, so every
  // case starts with an empty cache.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    LogItem* cached = item("cached");
    cached->setFlag(TlGraphicsItem::ItemCachesPaint, true);
    LogItem* other = item("other", nullptr, RectF{20, 0, 10, 10});
    RecordingPainter painter(&log);
    painter.caches = true;
    log.clear();
    scene.render(painter, RectF{});
    // The first render always fills the cache: "cache", then the item's prefixed paint line, then
    // "drawCached". other has no flag and paints directly.
    EXPECT_EQ(log, (std::vector<std::string>{"transform 0 0", "cache 0 0 10 10", "cache:paint cached opacity=1",
                                             "drawCached 0 0 10 10 1", "transform 20 0", "paint other opacity=1"}));
    c.apply(cached, other);
    log.clear();
    scene.render(painter, RectF{});
    // These cases only ever leave the cached item at opacity 1 or 0.5.
    const std::string opacity = cached->opacity() == 1 ? "1" : "0.5";
    // The width is 12 after the resize case and 10 otherwise.
    const std::string width = std::to_string(static_cast<int>(cached->boundingRect().width));
    // RecordingPainter redraws only when the cache pointer is null, so a "cache:paint" line here
    // means the scene itself dropped the item's cache.
    const bool anew = std::find(log.begin(), log.end(), "cache:paint cached opacity=" + opacity) != log.end();
    EXPECT_EQ(anew, c.drawnAnew);
    // Whatever the change, the item is composed from its cache, with its
    // opacity and without a layer of its own.
    EXPECT_EQ(std::count(log.begin(), log.end(), "drawCached 0 0 " + width + " 10 " + opacity), 1);
    // Even at opacity 0.5 the cached item gets no layer; its opacity goes into drawCached instead.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("layer", 0) == 0; }), 0);
    delete cached;
    delete other;
  }
}

TEST_F(ScenePaint, WithoutTheFlagOrACachingPainterItemsPaintDirectly) {
  LogItem* plain = item("plain");
  LogItem* cached = item("cached", nullptr, RectF{20, 0, 10, 10});
  cached->setFlag(TlGraphicsItem::ItemCachesPaint, true);
  // A painter that keeps no caches paints every item, flagged or not.
  EXPECT_EQ(painted(), (std::vector<std::string>{"paint plain opacity=1", "paint cached opacity=1"}));
  RecordingPainter painter(&log);
  painter.caches = true;
  scene.render(painter, RectF{});
  // Only the flagged item receives a cache from the caching render.
  EXPECT_TRUE(cached->hasPaintCache());
  EXPECT_FALSE(plain->hasPaintCache());
  // Clearing the flag lets the pixels go.
  cached->setFlag(TlGraphicsItem::ItemCachesPaint, false);
  // The cache is dropped as soon as the flag is cleared, before any further render.
  EXPECT_FALSE(cached->hasPaintCache());
  log.clear();
  scene.render(painter, RectF{});
  EXPECT_EQ(std::count(log.begin(), log.end(), "paint cached opacity=1"), 1);
}

}  // namespace
