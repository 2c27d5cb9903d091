/*
 * Lets only items with the movable flag receive drag events during an item search. initFrom copies
 * a mouse event's view, positions and button.
 */
#include "toolkit/events/tl_drag_events.h"

#include "toolkit/events/tl_event_search.h"

TL_DEFINE_CLASS(TlSceneDragEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlDragStartEvent, TlSceneDragEvent, 0)
TL_DEFINE_CLASS(TlDragEndEvent, TlSceneDragEvent, 0)
TL_DEFINE_CLASS(TlDragMoveEvent, TlSceneDragEvent, 0)

bool TlSceneDragEvent::acceptsItem(TlRttiObject* item) {
  return (tlItemFlags(item) & tl_item_bits::kMovable) != 0;
}

void TlSceneDragEvent::initFrom(TlMouseEvent* mouse) {
  // A null mouse event leaves every field at zero.
  if (mouse == nullptr) return;
  mouse->mapFromView(mouse->view());
  setView(mouse->view());
  screenPos = mouse->screenPos;
  viewPos = mouse->viewPos;
  scenePos = mouse->scenePos;
  itemPos = mouse->itemPos;
  button = mouse->button;
}
