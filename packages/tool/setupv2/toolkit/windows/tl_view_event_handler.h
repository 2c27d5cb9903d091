// View event handlers: the first stop of every event that comes through a
// view (before the scene's handler).
//
// TlViewEventHandler ('VEHR') runs its filters (in the order added) and
// then handleEvent; a filter that accepts the event ends it. Filters are
// not owned and must remove themselves before they die.
// TlDefaultViewEventHandler ('DVEH') answers TlPaintEvent with
// drawViewPort (and accepts it) and tracks hover: a 30 ms TlTimer, running
// while the pointer is over the view, re-evaluates the item under the
// pointer; the new one gets TlHoverEnterEvent, the previous one
// TlHoverLeaveEvent.
//
// Ownership: owned by its view (TlGraphicsView::setEventHandler).
// Thread: the UI thread only.
#pragma once

#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/object/tl_event_handler.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer.h"

class TlGraphicsItem;
class TlGraphicsView;
class TlSceneEvent;

class TlViewEventFilter {
 public:
  // Runs before the view's handler; accept the event to stop it there.
  virtual void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) = 0;

 protected:
  ~TlViewEventFilter() = default;
};

class TlViewEventHandler : public TlEventHandler {
  TL_OBJECT(TlViewEventHandler)

 public:
  explicit TlViewEventHandler(TlGraphicsView* view = nullptr) : view_(view) {}
  ~TlViewEventHandler() override = default;

  void setView(TlGraphicsView* view) { view_ = view; }
  TlGraphicsView* view() const { return view_; }

  void addFilter(TlViewEventFilter* filter);
  void removeFilter(TlViewEventFilter* filter);
  // Filters, then handleEvent unless a filter accepted.
  void offer(TlSceneEvent* event);

 private:
  TlGraphicsView* view_;
  std::vector<TlViewEventFilter*> filters_;
};

class TlDefaultViewEventHandler : public TlViewEventHandler {
  TL_OBJECT(TlDefaultViewEventHandler)

 public:
  static constexpr int kHoverIntervalMs = 30;

  explicit TlDefaultViewEventHandler(TlGraphicsView* view = nullptr);
  ~TlDefaultViewEventHandler() override;

  void handleEvent(TlEvent* event) override;
  // Draws a 1-pixel frame inside every painted area (debugging aid).
  void setDebugFrame(bool on) { debugFrame_ = on; }
  TlGraphicsItem* hoverItem() const;
  unsigned lastHoverChange() const { return lastHoverChange_; }

 private:
  void onHoverTimer();
  void updateHover();

  TlTimer hoverTimer_;
  TlGuardedPtr<TlGraphicsItem> hover_;
  PointF pointer_;     // scene position of the last mouse move
  bool pointerKnown_ = false;
  unsigned lastHoverChange_ = 0;
  bool debugFrame_ = false;
};
