// TlGraphicsView ('TGVW'): shows a scene in a native window. It creates its
// TlWindow on the first show, receives that window's events (and hands them
// to the event dispatcher: view handler first, then the scene), and paints
// the scene into the window's back buffer when asked.
//
// Update modes (setUpdateMode): 0 the whole viewport on any change; 1 and 2
// keep the dirty rectangles (2 falls back to one bounding rectangle above
// 49); 3 never repaint on scene changes; 4 (default) repaint the bounding
// rectangle of the dirty rectangles. The damage of a scene flush is painted
// during the flush when the window is a layered one, otherwise on the
// WM_PAINT it invalidates for.
//
// Units: the scene is in logical units; view coordinates (the viewport,
// exposed and dirty rectangles, event positions) are the window's device
// pixels. The mapping between them is the view transform followed by the
// window's display scale (deviceTransform); nothing else multiplies.
//
// Ownership: an ownership node; owns its event handler and its TlWindow
// (a child node). The scene is not owned (a scene that owns its views
// deletes the view instead). The view must outlive nothing it does not own.
// Thread: the UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/scene/tl_scene_view_link.h"
#include "toolkit/scene/tl_transform.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_device_scale.h"

class TlEventHandler;
class TlGraphicsScene;
class TlPainter;
class TlSceneEvent;
class TlWindow;

class TlGraphicsView : public TlRttiObject, public TlObjectNode, public TlSceneViewLink {
  TL_OBJECT(TlGraphicsView)

 public:
  enum UpdateMode { FullUpdate = 0, MinimalUpdate = 1, SmartUpdate = 2, NoUpdate = 3, BoundingRectUpdate = 4 };
  static constexpr int kSmartUpdateLimit = 49;

  explicit TlGraphicsView(TlObjectNode* parent = nullptr);
  ~TlGraphicsView() override;

  // Registers with |scene| (and leaves the previous one).
  void setScene(TlGraphicsScene* scene);
  TlGraphicsScene* scene() const { return scene_; }
  // Takes ownership; the previous handler is deleted.
  void setEventHandler(TlEventHandler* handler);
  TlEventHandler* eventHandler() const { return handler_; }

  // Creates the window on first use, then shows it (TlWindow::show).
  void show(int command, const Rect* rect = nullptr);
  TlWindow* window() const { return window_; }

  // Paints the scene area under |exposed| (view pixels; the empty Rect =
  // the whole viewport) with |painter|; the caller has cleared that area
  // (the window's back buffer does). A pending update rectangle that
  // differs is painted as well (and cleared here).
  void drawViewPort(TlPainter& painter, const Rect& exposed);

  // TlSceneViewLink: the scene's coalesced dirty rectangles.
  void updateScene(const std::vector<RectF>& dirtySceneRects) override;
  void sceneDetached(TlGraphicsScene* scene) override;
  // TlSceneViewLink, for the event layer: the view handler's filters, then
  // its handleEvent.
  TlGraphicsScene* viewScene() override { return scene_; }
  void offerToViewHandler(TlSceneEvent* event) override;
  PointF mapViewToScene(const PointF& viewPos) override { return mapToScene(viewPos); }

  PointF mapToScene(const PointF& viewPos) const;
  PointF mapFromScene(const PointF& scenePos) const;
  RectF mapRectToScene(const RectF& viewRect) const;
  RectF mapRectFromScene(const RectF& sceneRect) const;
  // Client pixels of the window to view pixels (the viewport's origin).
  Point mapFromClient(Point client) const;

  // The window's display scale (1 while there is no window).
  TlDeviceScale deviceScale() const;
  // Scene to view pixels: the view transform, then the display scale.
  TlTransform deviceTransform() const;

  void setUpdateMode(int mode) { updateMode_ = mode; }
  int updateMode() const { return updateMode_; }
  // The view transform (scene to view); identity by default.
  void setTransform(const TlTransform& transform);
  const TlTransform& transform() const { return transform_; }
  // The viewport in client pixels; the empty Rect = the whole client area.
  void setViewport(const Rect& viewport) { viewport_ = viewport; }
  Rect viewport() const;
  void setBackground(TlColor colour, bool fill = true) {
    background_ = colour;
    fillBackground_ = fill;
  }
  void setUpdatesSuspended(bool suspended) { suspended_ = suspended; }
  const Rect& pendingUpdateRect() const { return pendingUpdate_; }

  // Sends |event| through the event dispatcher with this view.
  void sendEvent(TlSceneEvent* event);

 private:
  void invalidateWindow(const Rect& r);
  // The scene's damage: painted at once where the window allows it
  // (TlWindowAdapter::repaintNow), otherwise invalidated.
  void repaintWindow(const Rect& r);
  void deviceScaleChanged(TlDeviceScale scale);

  TlGraphicsScene* scene_ = nullptr;
  TlEventHandler* handler_ = nullptr;
  TlWindow* window_ = nullptr;
  Rect viewport_;
  TlTransform transform_;
  bool transformIsIdentity_ = true;
  int updateMode_ = BoundingRectUpdate;
  TlColor background_;
  bool fillBackground_ = false;
  Rect pendingUpdate_;
  std::vector<Rect> pendingList_;
  bool suspended_ = false;
};
