/*
 * Connects a scene to its native window: it maps between scene units and view pixels through the
 * view transform and the window's display scale, turns the scene's dirty rectangles into
 * invalidations or immediate repaints according to the update mode, and paints the exposed area
 * when the window asks. updateScene and drawViewPort share pendingUpdate_: bounding-rectangle
 * updates grow it, and the next drawViewPort paints it along with the exposed area and then
 * empties it. The window is created on the first show; the destructor leaves the accessibility
 * hook and the scene before deleting the handler and the window.
 */
#include "toolkit/windows/tl_graphics_view.h"

#include <windows.h>

#include <cmath>

#include "toolkit/core/tl_debug.h"
#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/object/tl_event_handler.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_accessibility_hook.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_view_event_handler.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

TL_DEFINE_CLASS(TlGraphicsView, TlRttiObject, tlTypeCode("TGVW"))

namespace {

// Rect edges are inclusive, so left == right is one pixel wide; only a reversed pair of edges
// counts as empty.
bool isEmptyRect(const Rect& r) { return r.right < r.left || r.bottom < r.top; }

// Bounding box that ignores an empty side, so uniting into an empty accumulator gives the other
// rectangle unchanged: empty with (2,3,10,8) gives (2,3,10,8).
Rect unite(const Rect& a, const Rect& b) {
  if (isEmptyRect(a)) return b;
  if (isEmptyRect(b)) return a;
  Rect r;
  r.left = a.left < b.left ? a.left : b.left;
  r.top = a.top < b.top ? a.top : b.top;
  r.right = a.right > b.right ? a.right : b.right;
  r.bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
  return r;
}

// With inclusive edges, rectangles that share only a column (a.right == b.left) still intersect.
bool intersects(const Rect& a, const Rect& b) {
  return !isEmptyRect(a) && !isEmptyRect(b) && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

// The pixels a rectangle of doubles touches (inclusive edges).
Rect toPixels(const RectF& r) {
  Rect out;
  // The negated tests also catch NaN sizes; partly covered pixels count, so x 1.5 and width 2 give
  // columns 1 to 3.
  if (!(r.width > 0) || !(r.height > 0)) return out;
  out.left = static_cast<std::int32_t>(std::floor(r.x));
  out.top = static_cast<std::int32_t>(std::floor(r.y));
  out.right = static_cast<std::int32_t>(std::ceil(r.x + r.width)) - 1;
  out.bottom = static_cast<std::int32_t>(std::ceil(r.y + r.height)) - 1;
  return out;
}

RectF toRectF(const Rect& r) {
  // Converts back from inclusive edges: left 0 and right 9 give a width of 10.
  return RectF{double(r.left), double(r.top), double(r.right - r.left + 1), double(r.bottom - r.top + 1)};
}

TlDebug& operator<<(TlDebug& d, const Rect& r) {
  return d << r.left << r.top << r.right << r.bottom;
}

}  // namespace

TlGraphicsView::TlGraphicsView(TlObjectNode* parent) : TlObjectNode(parent) {}

TlGraphicsView::~TlGraphicsView() {
  if (TlAccessibilityHook* hook = tlAccessibilityHook()) hook->viewDestroyed(this);
  if (scene_) scene_->removeView(this);
  scene_ = nullptr;
  delete handler_;
  handler_ = nullptr;
  // The native window reports to this view until it is gone: destroy it
  // while the view is still whole.
  if (window_) {
    window_->setView(nullptr);
    delete window_;
    window_ = nullptr;
  }
}

void TlGraphicsView::setScene(TlGraphicsScene* scene) {
  // Setting the same scene again returns early, so the scene sees no remove followed by an add.
  if (scene == scene_) return;
  if (scene_) scene_->removeView(this);
  scene_ = scene;
  if (scene_) scene_->addView(this);
}

void TlGraphicsView::sceneDetached(TlGraphicsScene* scene) {
  // Only clears the pointer, without calling removeView on a scene that is going away; a scene
  // other than the current one is ignored.
  if (scene == scene_) scene_ = nullptr;
}

void TlGraphicsView::setEventHandler(TlEventHandler* handler) {
  // Without this check the current handler would be deleted and then kept as a dangling pointer.
  if (handler == handler_) return;
  delete handler_;
  handler_ = handler;
}

void TlGraphicsView::show(int command, const Rect* rect) {
  if (!window_) {
    // The signal is connected once, together with the window's creation.
    window_ = new TlWindow(this, this);
    window_->deviceScaleChanged.connect(this, &TlGraphicsView::deviceScaleChanged);
  }
  window_->show(command, rect);
}

TlDeviceScale TlGraphicsView::deviceScale() const { return window_ ? window_->deviceScale() : TlDeviceScale(); }

TlTransform TlGraphicsView::deviceTransform() const {
  const TlDeviceScale scale = deviceScale();
  // With an identity view transform and factor 1.5, scene (10,20) maps to view pixels (15,30).
  if (scale.isIdentity()) return transform_;
  return transform_ * TlTransform::fromScale(scale.factor(), scale.factor());
}

void TlGraphicsView::deviceScaleChanged(TlDeviceScale) {
  // Every pixel of the old picture is at the wrong size now.
  pendingUpdate_ = Rect();
  invalidateWindow(Rect());
  if (TlAccessibilityHook* hook = tlAccessibilityHook()) hook->viewUpdated(this);
}

Rect TlGraphicsView::viewport() const {
  // An explicit viewport wins; otherwise the client area as an inclusive rectangle, e.g. 800×600
  // gives (0,0,799,599). With no window handle the default Rect is returned.
  if (!isEmptyRect(viewport_)) return viewport_;
  Rect r;
  if (window_ && window_->handle()) {
    RECT client = {};
    ::GetClientRect(window_->handle(), &client);
    r.left = 0;
    r.top = 0;
    r.right = client.right - 1;
    r.bottom = client.bottom - 1;
  }
  return r;
}

void TlGraphicsView::setTransform(const TlTransform& transform) {
  transform_ = transform;
  // Cached so the map functions can skip building and inverting deviceTransform in the common
  // case.
  transformIsIdentity_ = transform.isIdentity();
  invalidateWindow(Rect());
}

PointF TlGraphicsView::mapToScene(const PointF& viewPos) const {
  // The shortcut needs both the view transform and the display scale to be identity.
  if (transformIsIdentity_ && deviceScale().isIdentity()) return viewPos;
  return deviceTransform().inverted().map(viewPos);
}

PointF TlGraphicsView::mapFromScene(const PointF& scenePos) const {
  if (transformIsIdentity_ && deviceScale().isIdentity()) return scenePos;
  return deviceTransform().map(scenePos);
}

RectF TlGraphicsView::mapRectToScene(const RectF& viewRect) const {
  if (transformIsIdentity_ && deviceScale().isIdentity()) return viewRect;
  return deviceTransform().inverted().mapRect(viewRect);
}

RectF TlGraphicsView::mapRectFromScene(const RectF& sceneRect) const {
  if (transformIsIdentity_ && deviceScale().isIdentity()) return sceneRect;
  return deviceTransform().mapRect(sceneRect);
}

Point TlGraphicsView::mapFromClient(Point client) const {
  if (isEmptyRect(viewport_)) return client;
  // Shifts by the viewport's origin: with the viewport at (10,20), client (15,25) becomes view
  // (5,5).
  return Point{client.x - viewport_.left, client.y - viewport_.top};
}

void TlGraphicsView::sendEvent(TlSceneEvent* event) { TlEventDispatcher::instance().sendEvent(this, event); }

void TlGraphicsView::offerToViewHandler(TlSceneEvent* event) {
  // A TlViewEventHandler receives the event through offer, any other handler through handleEvent;
  // with no handler the event is dropped.
  if (auto* viewHandler = tlObjectCast<TlViewEventHandler>(handler_)) {
    viewHandler->offer(event);
  } else if (handler_) {
    handler_->handleEvent(event);
  }
}

void TlGraphicsView::invalidateWindow(const Rect& r) {
  if (!window_ || !window_->adapter()) return;
  window_->adapter()->invalidate(r);
}

void TlGraphicsView::repaintWindow(const Rect& r) {
  if (!window_ || !window_->adapter()) return;
  // If the window cannot paint now, the area is invalidated instead, so the damage is still
  // painted on WM_PAINT.
  if (!window_->adapter()->repaintNow(r)) window_->adapter()->invalidate(r);
}

void TlGraphicsView::updateScene(const std::vector<RectF>& dirtySceneRects) {
  // While suspended or in NoUpdate, the rectangles are discarded rather than added to
  // pendingUpdate_.
  if (suspended_ || updateMode_ == NoUpdate) return;
  // What a person sees changed: what is read to them may have too.
  if (TlAccessibilityHook* hook = tlAccessibilityHook()) hook->viewUpdated(this);
  const Rect port = viewport();
  std::vector<Rect> kept;
  kept.reserve(dirtySceneRects.size());
  for (const RectF& sceneRect : dirtySceneRects) {
    // Each scene rectangle becomes the device pixels it touches; any that miss the viewport are
    // dropped.
    const Rect r = toPixels(mapRectFromScene(sceneRect));
    if (intersects(r, port)) kept.push_back(r);
  }
  if (kept.empty()) return;
  if (updateMode_ == FullUpdate) {
    // Repaints the whole window even when only one small rectangle changed.
    repaintWindow(Rect());
    return;
  }
  if (updateMode_ == BoundingRectUpdate || (updateMode_ == SmartUpdate && kept.size() > kSmartUpdateLimit)) {
    // Accumulates into pendingUpdate_: (0,0,9,9) and (20,20,29,29) give (0,0,29,29), and this
    // grows until drawViewPort empties it.
    for (const Rect& r : kept) pendingUpdate_ = unite(pendingUpdate_, r);
    repaintWindow(pendingUpdate_);
    return;
  }
  // Modes 1 and 2 with few rectangles: each one on its own.
  for (const Rect& r : kept) invalidateWindow(r);
}

void TlGraphicsView::drawViewPort(TlPainter& painter, const Rect& exposedIn) {
  // Without a scene nothing is painted, and pendingUpdate_ is kept for a later paint.
  if (!scene_) return;
  const Rect port = viewport();
  Rect exposed = isEmptyRect(exposedIn) ? port : exposedIn;
  if (!isEmptyRect(pendingUpdate_) && !(pendingUpdate_ == exposed)) {
    TlDebug() << L"TlGraphicsView::drawViewPort hi jack upateRect: " << exposed << L" to " << pendingUpdate_;
    // Both areas are drawn: everything the window cleared must be painted
    // again, and so must the pending area.
    exposed = unite(exposed, pendingUpdate_);
  }
  // The pending area is now part of this paint.
  pendingUpdate_ = Rect();

  // The clip, the clearing and the background are in view pixels: the
  // painter works unscaled for them, then draws the scene in logical units.
  const double scale = painter.deviceScale();
  painter.setDeviceScale(1.0);
  bool saved = false;
  // The clip is set only when the exposed area meets the viewport; saved pairs the restore below
  // with this save.
  if (intersects(exposed, port)) {
    painter.save();
    saved = true;
    painter.setClipRect(toRectF(exposed), TlScenePainter::ClipReplace);
  }
  painter.resetTransform();
  // The window cleared the area it asked for; what the pending rectangle
  // adds must be cleared here, or translucent pixels would blend over their
  // own last picture.
  if (!(exposed == (isEmptyRect(exposedIn) ? port : exposedIn))) painter.clearRect(toRectF(exposed));
  if (fillBackground_) painter.fillRect(toRectF(exposed), background_);
  painter.setDeviceScale(scale);
  // The exposed view pixels are mapped back to scene units, so the scene renders only what lies
  // under them.
  const RectF exposedScene = mapRectToScene(toRectF(exposed));
  if (transformIsIdentity_) {
    scene_->render(painter, exposedScene);
  } else {
    scene_->render(painter, exposedScene, transform_);
  }
  if (saved) painter.restore();
  // Leaves the painter with an identity transform for whatever draws after the scene.
  painter.resetTransform();
}
