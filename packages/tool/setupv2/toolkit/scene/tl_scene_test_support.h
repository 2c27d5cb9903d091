// Test helpers for items, scenes and layout: a painter that records the
// paint protocol, a view that records flushed rectangles, an item that
// logs its painting, and a catcher for diagnostic lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/scene/tl_scene_view_link.h"

namespace tl_scene_test {

// Diagnostic lines while it lives, as UTF-8 for readable assertions.
class DiagnosticCatcher {
 public:
  DiagnosticCatcher();
  ~DiagnosticCatcher();
  const std::vector<std::string>& lines() const;
  void clear();
};

std::string utf8(const TlString& text);
TlString text(const char* ascii);

// Records every protocol call as one line ("save", "clipRect 0 0 10 10 2",
// "transform 1 0 0 1 5 5", "layer 10x20", "drawLayer 0 0 10 20 0.25", ...).
// A layer records into the same log with a "layer:" prefix.
class RecordingPainter : public TlScenePainter {
 public:
  explicit RecordingPainter(std::vector<std::string>* log = nullptr, std::string prefix = "");
  TlPainter* painter() override { return nullptr; }
  void save() override;
  void restore() override;
  void setTransform(const TlTransform& transform) override;
  void setClipRect(const RectF& rect, ClipMode mode) override;
  void setClipRegion(const TlRegion& region, ClipMode mode) override;
  void resetClip() override;
  std::unique_ptr<TlScenePainter> createLayer(int width, int height) override;
  void drawLayer(TlScenePainter& layer, const RectF& target, double opacity) override;
  // With |caches| on, keeps item caches as a window's painter does and
  // records "cache <bounds>" when it draws one anew (the item's paint lines
  // follow, prefixed "cache:") and "drawCached <bounds> <opacity>" for every
  // composition; off (the default) it keeps none.
  bool drawCached(std::unique_ptr<TlPaintCache>* cache, const RectF& bounds, double opacity,
                  CachePlacement placement, const std::function<void(TlScenePainter&)>& paint) override;

  const std::vector<std::string>& log() const { return *log_; }
  const std::string& prefix() const { return prefix_; }
  int depth() const { return depth_; }
  bool failLayers = false;
  bool caches = false;

 private:
  void add(const std::string& line);
  std::vector<std::string> own_;
  std::vector<std::string>* log_;
  std::string prefix_;
  int depth_ = 0;
};

// An item that logs "paint <name> opacity=<o>" (and the painter's
// prefix) into a shared list when painted.
class LogItem : public TlGraphicsItem {
 public:
  LogItem(std::vector<std::string>* log, const char* name, TlGraphicsItem* parent = nullptr,
          TlGraphicsScene* scene = nullptr);
  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  std::vector<std::string>* log_;
};

class RecordingView : public TlSceneViewLink {
 public:
  void updateScene(const std::vector<RectF>& rects) override { flushes.push_back(rects); }
  void sceneDetached(TlGraphicsScene*) override { detached = true; }
  TlGraphicsScene* viewScene() override { return scene; }
  void offerToViewHandler(TlSceneEvent*) override {}
  PointF mapViewToScene(const PointF& p) override { return p; }

  std::vector<std::vector<RectF>> flushes;
  bool detached = false;
  TlGraphicsScene* scene = nullptr;
};

// A change listener that records what it is told.
class ListenerLog : public TlItemChangeListener {
 public:
  struct Entry {
    std::uint32_t mask;
    TlGraphicsItem* item;
    TlVariant newValue;
    TlVariant oldValue;
  };
  void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant& newValue,
                    const TlVariant& oldValue) override {
    entries.push_back(Entry{maskBit, item, newValue, oldValue});
  }
  int count(std::uint32_t mask) const;
  std::vector<Entry> entries;
};

}  // namespace tl_scene_test
