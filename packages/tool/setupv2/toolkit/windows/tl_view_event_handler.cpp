/*
 * Routes view events through registered filters before the default handling, and paints and tracks
 * hover for a graphics view. offer walks a snapshot of the filters and stops at the first that
 * accepts; otherwise the virtual handleEvent runs. The default handler turns a paint event's dirty
 * rectangle into an inclusive Rect for drawViewPort, and a mouse move into a scene position.
 * updateHover then picks the item under the pointer and exchanges leave and enter events. A timer
 * polls the cursor, so leaving the window without a message is still noticed.
 */
#include "toolkit/windows/tl_view_event_handler.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_window.h"

TL_DEFINE_CLASS(TlViewEventHandler, TlEventHandler, tlTypeCode("VEHR"))
TL_REGISTER_CLASS(TlViewEventHandler)
TL_DEFINE_CLASS(TlDefaultViewEventHandler, TlViewEventHandler, tlTypeCode("DVEH"))
TL_REGISTER_CLASS(TlDefaultViewEventHandler)

void TlViewEventHandler::addFilter(TlViewEventFilter* filter) {
  // Null and duplicate filters are ignored, so a filter runs at most once per event.
  if (filter && std::find(filters_.begin(), filters_.end(), filter) == filters_.end()) filters_.push_back(filter);
}

void TlViewEventHandler::removeFilter(TlViewEventFilter* filter) {
  // Removes every occurrence; a filter not in the list leaves it unchanged.
  filters_.erase(std::remove(filters_.begin(), filters_.end(), filter), filters_.end());
}

void TlViewEventHandler::offer(TlSceneEvent* event) {
  // A filter may add or remove filters: walk a copy.
  const std::vector<TlViewEventFilter*> filters = filters_;
  for (TlViewEventFilter* filter : filters) {
    // A filter removed by an earlier filter during this walk is skipped even though the snapshot
    // still holds it; filters added during the walk wait for the next event.
    if (std::find(filters_.begin(), filters_.end(), filter) == filters_.end()) continue;
    filter->filterViewEvent(view_, event);
    if (event->isAccepted()) return;
  }
  handleEvent(event);
}

TlDefaultViewEventHandler::TlDefaultViewEventHandler(TlGraphicsView* view) : TlViewEventHandler(view) {
  hoverTimer_.timeout.connect(this, &TlDefaultViewEventHandler::onHoverTimer);
}

TlDefaultViewEventHandler::~TlDefaultViewEventHandler() { hoverTimer_.stop(); }

void TlDefaultViewEventHandler::handleEvent(TlEvent* event) {
  TlGraphicsView* v = view();
  if (!v) return;
  if (auto* paint = tlObjectCast<TlPaintEvent>(event)) {
    if (!paint->painter) return;
    Rect exposed;
    // A dirty rectangle with no area leaves exposed default-constructed, the value the adapter
    // uses for a whole-window paint. Otherwise edges become inclusive: x 10, width 20 gives left
    // 10, right 29.
    if (paint->dirtyRect.width > 0 && paint->dirtyRect.height > 0) {
      exposed.left = static_cast<std::int32_t>(paint->dirtyRect.x);
      exposed.top = static_cast<std::int32_t>(paint->dirtyRect.y);
      exposed.right = exposed.left + static_cast<std::int32_t>(paint->dirtyRect.width) - 1;
      exposed.bottom = exposed.top + static_cast<std::int32_t>(paint->dirtyRect.height) - 1;
    }
    v->drawViewPort(*paint->painter, exposed);
    if (debugFrame_) {
      // With no dirty width the frame outlines the whole viewport, whose right and bottom are
      // inclusive, hence the +1.
      const RectF r = paint->dirtyRect.width > 0
                          ? paint->dirtyRect
                          : RectF{0, 0, double(v->viewport().right + 1), double(v->viewport().bottom + 1)};
      // The frame is drawn in untransformed device coordinates, inset by one pixel on each side.
      paint->painter->resetTransform();
      paint->painter->drawRect(RectF{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, TlColor(254, 1, 1, 128));
    }
    paint->accept();
    return;
  }
  if (auto* move = tlObjectCast<TlMouseMoveEvent>(event)) {
    pointer_ = v->mapToScene(PointF{double(move->viewPos.x), double(move->viewPos.y)});
    // A non-client move clears pointerKnown_, so updateHover drops the hover item and the timer is
    // not restarted.
    pointerKnown_ = !move->nonClient;
    updateHover();
    if (pointerKnown_) hoverTimer_.start(kHoverIntervalMs);
    return;
  }
}

void TlDefaultViewEventHandler::onHoverTimer() {
  TlGraphicsView* v = view();
  // With no native window there is nothing to poll; the timer stays stopped until a mouse move
  // starts it again.
  if (!v || !v->window() || !v->window()->handle()) {
    hoverTimer_.stop();
    return;
  }
  // The pointer may have left the window without a message saying so.
  POINT p;
  ::GetCursorPos(&p);
  HWND window = v->window()->handle();
  RECT wr;
  ::GetWindowRect(window, &wr);
  // The test uses the whole window rectangle. Inside it, the cursor goes from client to view to
  // scene coordinates, just as a mouse move does.
  if (!::PtInRect(&wr, p)) {
    pointerKnown_ = false;
  } else {
    ::ScreenToClient(window, &p);
    const Point viewPos = v->mapFromClient(Point{p.x, p.y});
    pointer_ = v->mapToScene(PointF{double(viewPos.x), double(viewPos.y)});
    pointerKnown_ = true;
  }
  updateHover();
  if (!pointerKnown_) hoverTimer_.stop();
}

void TlDefaultViewEventHandler::updateHover() {
  TlGraphicsView* v = view();
  TlGraphicsScene* scene = v ? v->scene() : nullptr;
  TlGraphicsItem* now = nullptr;
  if (scene && pointerKnown_) {
    // Items are tried in the order itemsAt returns them. The first visible, enabled item that
    // accepts hover wins. An item flagged ItemBlocksItemsBelow ends the search even if it takes no
    // hover.
    for (TlGraphicsItem* item : scene->itemsAt(pointer_)) {
      if (item->hasFlag(TlGraphicsItem::ItemAcceptsHover) && item->isVisible() && item->isEnabled()) {
        now = item;
        break;
      }
      if (item->hasFlag(TlGraphicsItem::ItemBlocksItemsBelow)) break;
    }
  }
  TlGraphicsItem* before = hover_.get();
  if (now == before) return;
  hover_.reset(now);
  // GetTickCount milliseconds, which wrap after about 49.7 days.
  lastHoverChange_ = ::GetTickCount();
  if (before && scene) {
    TlHoverLeaveEvent leave(before);
    scene->sendEventToItem(before, &leave);
  }
  // Reading the guarded pointer again, rather than using now, means an item deleted by the leave
  // handler gets no enter event.
  TlGraphicsItem* entered = hover_.get();  // the leave may have deleted it
  if (entered && scene) {
    TlHoverEnterEvent enter(entered);
    scene->sendEventToItem(entered, &enter);
  }
}

TlGraphicsItem* TlDefaultViewEventHandler::hoverItem() const { return hover_.get(); }
