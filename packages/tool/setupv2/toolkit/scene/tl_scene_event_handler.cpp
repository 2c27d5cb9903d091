/*
 * Routes scene-level events to one virtual per event kind. The default handler then derives
 * presses, clicks and drags from raw mouse input. The scene's pressed, drag and drag-over role
 * slots, together with dragMoved_, carry state from a mouse down through the moves to the mouse
 * up, so the code expects that order. Events the handler creates go out through the scene's
 * sendEvent or sendEventToItem, and their receivers may delete items along the way.
 */
#include "toolkit/scene/tl_scene_event_handler.h"

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_event_search.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_rect_ops.h"

TL_DEFINE_CLASS(TlSceneEventHandler, TlEventHandler, tlTypeCode("SEHR"))
TL_REGISTER_CLASS(TlSceneEventHandler)
TL_DEFINE_CLASS(TlDefaultSceneEventHandler, TlSceneEventHandler, tlTypeCode("DSEH"))
TL_REGISTER_CLASS(TlDefaultSceneEventHandler)

namespace {

template <class E>
E* as(TlEvent* event) {
  return tlObjectCast<E>(event);
}

TlGraphicsItem* asItem(TlRttiObject* object) { return tlObjectCast<TlGraphicsItem>(object); }

PointF scenePointOf(const TlMouseEvent* event) {
  return PointF{static_cast<double>(event->scenePos.x), static_cast<double>(event->scenePos.y)};
}

}  // namespace

void TlSceneEventHandler::handleEvent(TlEvent* event) {
  if (event == nullptr) return;
  if (as<TlMouseClickedEvent>(event) != nullptr) return;  // not a raw press or release
  // The casts are tried in this order and the first match wins, so an event reaches at most one
  // operation; kinds not listed are ignored.
  if (auto* e = as<TlMouseDownEvent>(event)) return mouseDown(e);
  if (auto* e = as<TlMouseUpEvent>(event)) return mouseUp(e);
  if (auto* e = as<TlMouseWheelEvent>(event)) return mouseWheel(e);
  if (auto* e = as<TlMouseMoveEvent>(event)) return mouseMove(e);
  if (auto* e = as<TlKeyDownEvent>(event)) return keyDown(e);
  if (auto* e = as<TlKeyUpEvent>(event)) return keyUp(e);
  if (auto* e = as<TlCharEvent>(event)) return charInput(e);
  if (auto* e = as<TlHoverEnterEvent>(event)) return hoverEnter(e);
  if (auto* e = as<TlHoverGainEvent>(event)) return hoverGain(e);
  if (auto* e = as<TlHoverLeaveEvent>(event)) return hoverLeave(e);
  if (auto* e = as<TlEventAcceptedEvent>(event)) return eventAccepted(e);
  if (auto* e = as<TlResizeEvent>(event)) return resize(e);
}

void TlDefaultSceneEventHandler::mouseDown(TlMouseDownEvent* event) {
  TlGraphicsScene* s = scene();
  if (s == nullptr) return;
  // Dropping the implicit grabs before the search keeps a grab left by an earlier press from
  // choosing this press's target; explicit grabs stay.
  s->releaseImplicitGrabs();
  // Reset on every press, so whether a release clicks depends only on the moves since this press.
  dragMoved_ = false;
  TlGraphicsItem* target = asItem(event->findTarget(s));
  // Set even when the target is null, which clears any pressed item left over from before.
  s->setRoleItem(TlGraphicsScene::RolePressedItem, target);
  if (target == nullptr) return;
  if (target->hasFlag(TlGraphicsItem::ItemIsMovable)) {
    TlGuardedPtr<TlGraphicsItem> guard(target);
    TlDragStartEvent drag(target);
    drag.initFrom(event);
    s->sendEventToItem(target, &drag);
    // The drag item is whoever accepted the start event, which need not be the target; when nobody
    // accepts, the slot is cleared.
    TlGraphicsItem* dragger = drag.isAccepted() ? asItem(drag.acceptedBy()) : nullptr;
    s->setRoleItem(TlGraphicsScene::RoleDragItem, dragger);
  } else if (target->acceptsButton(static_cast<std::uint32_t>(event->button)) && target->grabsMouseOnPress()) {
    // Reached only for non-movable targets. The true marks the grab as implicit, so the release or
    // the next press drops it.
    s->grabMouse(target, true);
  }
}

void TlDefaultSceneEventHandler::eventAccepted(TlEventAcceptedEvent* event) {
  TlGraphicsScene* s = scene();
  if (s == nullptr || event->acceptedEvent == nullptr) return;
  if (as<TlMouseDownEvent>(event->acceptedEvent) != nullptr) {
    // The item that actually accepted the mouse down replaces the search target as the pressed
    // item, and the release is then judged against it.
    s->setRoleItem(TlGraphicsScene::RolePressedItem, asItem(event->acceptedEvent->acceptedBy()));
  }
}

void TlDefaultSceneEventHandler::mouseMove(TlMouseMoveEvent* event) {
  TlGraphicsScene* s = scene();
  if (s == nullptr) return;
  TlGraphicsItem* dragItem = s->roleItem(TlGraphicsScene::RoleDragItem);
  // Without a drag, a move only clears the drag-over slot and never sets dragMoved_.
  if (dragItem == nullptr) {
    s->setRoleItem(TlGraphicsScene::RoleDragOverItem, nullptr);
    return;
  }
  s->setRoleItem(TlGraphicsScene::RoleDragOverItem, dragItem);
  TlDragMoveEvent move(dragItem);
  move.initFrom(event);
  move.movement = event->delta;
  // The delta is in view pixels; a scaled view moves the item by what the
  // pointer covered in the scene (the difference of the two rounded scene
  // positions, so that small moves add up instead of rounding away).
  if (TlEventSceneAccess* access = tlEventAccess(); access != nullptr && event->view() != nullptr) {
    // Example: take a view that halves coordinates, with viewPos (24, 26) and delta (4, 6). The
    // earlier view point (20, 20) maps to scene (10, 10) and scenePos is (12, 13), so the movement
    // is (2, 3) rather than (4, 6).
    const Point before = tlRoundPoint(access->mapViewToScene(
        event->view(), PointF{double(event->viewPos.x - event->delta.x), double(event->viewPos.y - event->delta.y)}));
    move.movement = Point{event->scenePos.x - before.x, event->scenePos.y - before.y};
  }
  move.position = event->scenePos;
  // Judged on the view delta, so any pointer move during a drag cancels the click, even when the
  // scene movement rounds to zero.
  if (event->delta.x != 0 || event->delta.y != 0) dragMoved_ = true;
  s->sendEventToItem(dragItem, &move);
}

void TlDefaultSceneEventHandler::mouseUp(TlMouseUpEvent* event) {
  TlGraphicsScene* s = scene();
  if (s == nullptr) return;
  // Every handler below may delete items: hold them through guards.
  TlGuardedPtr<TlGraphicsItem> pressed(s->roleItem(TlGraphicsScene::RolePressedItem));
  if (pressed) {
    TlGraphicsItem* target = asItem(event->findTarget(s));
    if (target == pressed.get()) {
      PointF local = pressed->mapFromScene(scenePointOf(event));
      // The rectangle test matters for an item holding a grab: it can be the target while the
      // pointer is far outside it. The local point is in item coordinates.
      if (tlContains(pressed->boundingRect(), local) && !dragMoved_) {
        TlMouseClickedEvent click(pressed.get());
        click.screenPos = event->screenPos;
        click.clientPos = event->clientPos;
        click.viewPos = event->viewPos;
        click.scenePos = event->scenePos;
        click.button = event->button;
        click.nonClient = event->nonClient;
        click.hitTest = event->hitTest;
        click.setView(event->view());
        // Sent into the scene rather than straight to the item, so the scene's own routing picks
        // the receiver.
        s->sendEvent(&click);
      }
    } else {
      // The copy starts out ignored, so the pressed item's acceptance is judged afresh. Accepting
      // the original keeps it from the item under the pointer.
      TlMouseUpEvent copy(*event);
      copy.ignore();
      s->sendEventToItem(pressed.get(), &copy);
      event->accept();
    }
  }
  // Cleared only while it still names the same item, since a handler run above may already have
  // set another pressed item.
  if (pressed && s->roleItem(TlGraphicsScene::RolePressedItem) == pressed.get())
    s->setRoleItem(TlGraphicsScene::RolePressedItem, nullptr);

  TlGuardedPtr<TlGraphicsItem> dragged(s->roleItem(TlGraphicsScene::RoleDragItem));
  if (dragged) {
    TlDragEndEvent end(dragged.get());
    end.initFrom(event);
    s->sendEventToItem(dragged.get(), &end);
    s->setRoleItem(TlGraphicsScene::RoleDragItem, nullptr);
    // The drag-end handler may delete the item; the guard then reads null and no drop is sent.
    if (dragged) {
      TlDragDropEvent drop(dragged.get());
      drop.screenPos = event->screenPos;
      drop.clientPos = event->clientPos;
      drop.viewPos = event->viewPos;
      drop.scenePos = event->scenePos;
      drop.button = event->button;
      drop.setView(event->view());
      s->sendEvent(&drop);
    }
  }
  // Implicit grabs end with every release; explicit grabs survive it.
  s->releaseImplicitGrabs();
  if (event->view() != nullptr) {
    // Names the pressed item, or null if a handler above deleted it, and goes through the
    // dispatcher to the view.
    TlUpdateHoverEvent hover(pressed.get());
    TlEventDispatcher::instance().sendEvent(event->view(), &hover);
  }
}
