// TlSceneViewLink: how a scene reaches the views that show it.
//
// The view (window layer) derives from it and registers with
// TlGraphicsScene::addView. The scene calls updateScene once per flush of
// its coalesced dirty rectangles (scene coordinates), and sceneDetached
// when it goes away or drops the view; a scene that owns its views deletes
// them through this interface instead.
//
// The event layer reaches the view through the same interface: the
// scene's event access finds it from the view object with dynamic_cast.
//
// Thread rules: UI thread only.
#pragma once

#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlGraphicsScene;
class TlSceneEvent;

class TlSceneViewLink {
 public:
  virtual ~TlSceneViewLink() = default;
  virtual void updateScene(const std::vector<RectF>& dirtySceneRects) = 0;
  // The scene no longer knows this view; it must not be used any more.
  virtual void sceneDetached(TlGraphicsScene* scene) = 0;

  // For event delivery: the scene shown (may be null), the view's own
  // handler (filters, then handleEvent; nothing without one), and the
  // mapping of view positions into the scene.
  virtual TlGraphicsScene* viewScene() = 0;
  virtual void offerToViewHandler(TlSceneEvent* event) = 0;
  virtual PointF mapViewToScene(const PointF& viewPos) = 0;
};
