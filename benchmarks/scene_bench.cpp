// Micro-benchmark of the item scene and the anchor layout.
//
// First how full re-layouts and hit tests scale: 100, 1,000 and 10,000
// anchored items, as one chain (each item's left edge on the previous
// one's right edge) and as a tree (every item spans its parent's width
// with margins and sits below its previous sibling; four children per
// item). A re-layout is one change at the root that moves or resizes every
// item; a hit test is itemsAt at a random point (cache miss). Each size is
// printed with its time relative to 100 items next to n / 100 and
// n log n / (100 log 100), so growth faster than n log n shows at a glance.
//
// Then single workloads: building and tearing down item trees, point
// queries with and without the cache, the paint walk, repaint coalescing,
// moving subtrees, nested fills and row layouts.
//
// Every figure is the best of three runs, as time per operation. It checks
// nothing.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/layout/tl_anchors.h"
#include "toolkit/layout/tl_positioner.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/scene/tl_scene_view_link.h"

namespace {

double nowUs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

// Best of three: microseconds per operation.
double bestOf3(int operations, const std::function<void()>& run) {
  double best = 1e300;
  for (int round = 0; round < 3; ++round) {
    double start = nowUs();
    run();
    double elapsed = (nowUs() - start) / operations;
    if (elapsed < best) best = elapsed;
  }
  return best;
}

void row(const char* workload, int size, double usPerOp, const char* unit) {
  std::printf("%-34s %7d %12.3f us/%s\n", workload, size, usPerOp, unit);
}

// Counts what the walk asks for; draws nothing.
class NullPainter : public TlScenePainter {
 public:
  TlPainter* painter() override { return nullptr; }
  void save() override { ++calls; }
  void restore() override { ++calls; }
  void setTransform(const TlTransform&) override { ++calls; }
  void setClipRect(const RectF&, ClipMode) override { ++calls; }
  void setClipRegion(const TlRegion&, ClipMode) override { ++calls; }
  void resetClip() override { ++calls; }
  std::unique_ptr<TlScenePainter> createLayer(int, int) override {
    ++calls;
    return std::unique_ptr<TlScenePainter>(new NullPainter());
  }
  void drawLayer(TlScenePainter&, const RectF&, double) override { ++calls; }
  long calls = 0;
};

class PaintedItem : public TlGraphicsItem {
 public:
  using TlGraphicsItem::TlGraphicsItem;
  void paint(TlScenePainter&, const TlPaintOption&) override { ++painted; }
  static long painted;
};
long PaintedItem::painted = 0;

class CountingView : public TlSceneViewLink {
 public:
  void updateScene(const std::vector<RectF>& rects) override { lastCount = rects.size(); }
  void sceneDetached(TlGraphicsScene*) override {}
  TlGraphicsScene* viewScene() override { return nullptr; }
  void offerToViewHandler(TlSceneEvent*) override {}
  PointF mapViewToScene(const PointF& p) override { return p; }
  std::size_t lastCount = 0;
};

std::uint32_t nextRandom(std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

// A window-like tree: a root, |panels| panels, |perPanel| items each,
// laid out on a grid inside a 1000 x 800 scene.
TlGraphicsItem* buildTree(TlGraphicsScene& scene, int panels, int perPanel) {
  TlGraphicsItem* root = new PaintedItem(nullptr, &scene);
  root->setGeometry(0, 0, 1000, 800);
  for (int p = 0; p < panels; ++p) {
    TlGraphicsItem* panel = new PaintedItem(root);
    panel->setGeometry((p % 10) * 100, (p / 10) * 80, 100, 80);
    for (int i = 0; i < perPanel; ++i) {
      TlGraphicsItem* item = new PaintedItem(panel);
      item->setGeometry((i % 10) * 10, (i / 10) * 8, 10, 8);
    }
  }
  return root;
}

// |count| items anchored one after another inside a scene.
struct Chain {
  explicit Chain(int count) {
    scene.setSceneRect(RectF{0, 0, 10.0 * count + 100, 100});
    root = new TlGraphicsItem(nullptr, &scene);
    root->setGeometry(0, 0, 10.0 * count + 100, 100);
    TlGraphicsItem* previous = nullptr;
    for (int i = 0; i < count; ++i) {
      TlGraphicsItem* item = new TlGraphicsItem(root);
      item->resize(10, 20 + i % 7);
      if (previous != nullptr) item->anchors()->setLeft(TlAnchorRef{previous, TlAnchorRight});
      item->anchors()->setVerticalCenter(TlAnchorRef{root, TlAnchorVerticalCenter});
      previous = item;
      if (first == nullptr) first = item;
    }
    scene.flushUpdates();
  }
  ~Chain() { delete root; }
  // Every item moves.
  void relayout() {
    first->setWidth(first->width() == 10 ? 11 : 10);
    scene.flushUpdates();
  }
  TlGraphicsScene scene;
  TlGraphicsItem* root = nullptr;
  TlGraphicsItem* first = nullptr;
};

// |count| items in a tree, four children per item, laid out by anchors.
struct Tree {
  explicit Tree(int count) {
    scene.setSceneRect(RectF{0, 0, 4000, 4000});
    root = new TlGraphicsItem(nullptr, &scene);
    root->setGeometry(0, 0, 4000, 4000);
    std::vector<TlGraphicsItem*> level{root};
    int made = 1;
    while (made < count) {
      std::vector<TlGraphicsItem*> next;
      for (TlGraphicsItem* parent : level) {
        TlGraphicsItem* previous = nullptr;
        for (int k = 0; k < 4 && made < count; ++k, ++made) {
          TlGraphicsItem* item = new TlGraphicsItem(parent);
          item->setHeight(parent->height() / 5);
          TlAnchors* a = item->anchors();
          a->setMargins(1);
          a->setLeft(TlAnchorRef{parent, TlAnchorLeft});
          a->setRight(TlAnchorRef{parent, TlAnchorRight});
          a->setTop(previous != nullptr ? TlAnchorRef{previous, TlAnchorBottom} : TlAnchorRef{parent, TlAnchorTop});
          previous = item;
          next.push_back(item);
        }
      }
      level.swap(next);
    }
    scene.flushUpdates();
  }
  ~Tree() { delete root; }
  // Every item's width changes.
  void relayout() {
    root->setWidth(root->width() == 4000 ? 3999 : 4000);
    scene.flushUpdates();
  }
  TlGraphicsScene scene;
  TlGraphicsItem* root = nullptr;
};

template <class Layout>
void scaling(const char* name) {
  double relayout100 = 0, hit100 = 0;
  std::printf("%-6s %7s %14s %14s %9s %9s %9s %11s\n", name, "items", "re-layout", "hit test", "t/t100",
              "hit/h100", "n/100", "nlogn/100");
  for (int n : {100, 1000, 10000}) {
    Layout layout(n);
    const int relayouts = n >= 10000 ? 5 : 50;
    double relayout = bestOf3(relayouts, [&] {
      for (int i = 0; i < relayouts; ++i) layout.relayout();
    });
    const RectF area = layout.scene.sceneRect();
    std::uint32_t seed = 11;
    const int queries = n >= 10000 ? 100 : 1000;
    double hit = bestOf3(queries, [&] {
      for (int i = 0; i < queries; ++i) {
        PointF p{area.width * (nextRandom(seed) % 10000) / 10000.0, area.height * (nextRandom(seed) % 10000) / 10000.0};
        layout.scene.itemsAt(p);
      }
    });
    if (n == 100) {
      relayout100 = relayout;
      hit100 = hit;
    }
    const double nRatio = n / 100.0;
    const double nlognRatio = (n * std::log(static_cast<double>(n))) / (100 * std::log(100.0));
    std::printf("%-6s %7d %11.1f us %11.2f us %9.1f %9.1f %9.1f %11.1f\n", "", n, relayout, hit,
                relayout / relayout100, hit / hit100, nRatio, nlognRatio);
  }
}

}  // namespace

int main() {
  // A window's hover timer keeps the timer window alive in a real program;
  // without one, every repaint cycle would create and destroy that window,
  // and the figures would measure Wine's window creation.
  TlTimer keepAlive;
  keepAlive.start(60 * 60 * 1000);

  std::printf("== scaling: full re-layout and hit test ==\n");
  scaling<Chain>("chain");
  scaling<Tree>("tree");

  std::printf("\n== single workloads ==\n");
  std::printf("%-34s %7s %15s\n", "workload", "items", "time");

  for (int perPanel : {10, 50}) {
    const int items = 1 + 100 + 100 * perPanel;
    row("build and delete a tree", items, bestOf3(1, [&] {
          TlGraphicsScene scene;
          delete buildTree(scene, 100, perPanel);
        }) / items, "item");

    TlGraphicsScene scene;
    scene.setSceneRect(RectF{0, 0, 1000, 800});
    TlGraphicsItem* root = buildTree(scene, 100, perPanel);
    scene.flushUpdates();

    std::uint32_t seed = 7;
    row("itemsAt, cache miss", items, bestOf3(2000, [&] {
          for (int i = 0; i < 2000; ++i) {
            PointF p{static_cast<double>(nextRandom(seed) % 1000), static_cast<double>(nextRandom(seed) % 800)};
            scene.itemsAt(p);
          }
        }), "query");
    row("itemsAt, same point (cached)", items, bestOf3(200000, [&] {
          for (int i = 0; i < 200000; ++i) scene.itemsAt(PointF{55, 45});
        }), "query");

    NullPainter painter;
    row("render, everything exposed", items, bestOf3(200, [&] {
          for (int i = 0; i < 200; ++i) scene.render(painter, RectF{});
        }), "frame");
    row("render, one panel exposed", items, bestOf3(200, [&] {
          for (int i = 0; i < 200; ++i) scene.render(painter, RectF{100, 80, 100, 80});
        }), "frame");

    CountingView view;
    scene.addView(&view);
    const std::vector<TlGraphicsItem*>& all = scene.items();
    row("update() x10000 + flush", items, bestOf3(10000, [&] {
          for (int i = 0; i < 10000; ++i) all[nextRandom(seed) % all.size()]->update();
          scene.flushUpdates();
        }), "update");
    std::printf("%-34s %7d %12zu rects\n", "  rectangles handed to the view", items, view.lastCount);

    TlGraphicsItem* panel = root->children()[55];
    row("move a panel (subtree)", perPanel + 1, bestOf3(5000, [&] {
          for (int i = 0; i < 5000; ++i) panel->setPos(500 + (i % 7), 400 + (i % 5));
          scene.flushUpdates();
        }), "move");
    scene.removeView(&view);
    delete root;
  }

  for (int count : {50, 200}) {
    TlGraphicsItem parent;
    parent.setGeometry(0, 0, 10000, 100);
    std::vector<TlGraphicsItem*> chain;
    for (int i = 0; i < count; ++i) {
      TlGraphicsItem* item = new TlGraphicsItem(&parent);
      item->resize(20, 20);
      if (!chain.empty()) item->anchors()->setLeft(TlAnchorRef{chain.back(), TlAnchorRight});
      chain.push_back(item);
    }
    double w = 20;
    row("anchor chain: resize the first", count, bestOf3(500, [&] {
          for (int i = 0; i < 500; ++i) chain.front()->setWidth(w = (w == 20 ? 21 : 20));
        }), "resize");
  }

  for (int depth : {5, 20}) {
    TlGraphicsItem root;
    root.setGeometry(0, 0, 800, 600);
    TlGraphicsItem* outer = &root;
    for (int d = 0; d < depth; ++d) {
      TlGraphicsItem* inner = new TlGraphicsItem(outer);
      inner->anchors()->setMargins(2);
      inner->anchors()->setFill(outer);
      outer = inner;
    }
    double w = 800;
    row("nested fill: resize the root", depth, bestOf3(2000, [&] {
          for (int i = 0; i < 2000; ++i) root.resize(w = (w == 800 ? 801 : 800), 600);
        }), "resize");
  }

  for (int count : {20, 200}) {
    TlRowPositioner positioner;
    for (int i = 0; i < count; ++i) {
      TlGraphicsItem* item = new TlGraphicsItem(&positioner);
      item->resize(10 + i % 7, 10);
    }
    double s = 0;
    row("row: change the spacing", count, bestOf3(500, [&] {
          for (int i = 0; i < 500; ++i) positioner.setSpacing(s = (s == 0 ? 1 : 0));
        }), "layout");
  }
  std::printf("\npaint calls seen: %ld\n", PaintedItem::painted);
  return 0;
}
