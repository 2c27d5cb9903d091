// Drag events: sent by the scene's default handler to a movable item. The
// dragged item is the preset target; acceptsItem: the item is movable.
//
// initFrom (slot 8) fills the positions from a mouse event: it makes the
// mouse event compute its scene position (through its view), takes over
// that event's view, and copies its positions and button.
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/events/tl_mouse_events.h"

class TlSceneDragEvent : public TlSceneEvent {
  TL_OBJECT(TlSceneDragEvent)

 public:
  TlSceneDragEvent() = default;
  explicit TlSceneDragEvent(TlRttiObject* dragged) { setTarget(dragged); }

  bool acceptsItem(TlRttiObject* item) override;
  virtual void initFrom(TlMouseEvent* mouse);

  // Zero until filled from a mouse event.
  Point screenPos;
  Point viewPos;
  Point scenePos;
  Point itemPos;
  std::int32_t button = 0;
};

class TlDragStartEvent : public TlSceneDragEvent {
  TL_OBJECT(TlDragStartEvent)

 public:
  using TlSceneDragEvent::TlSceneDragEvent;
  TlDragStartEvent() = default;
};

class TlDragEndEvent : public TlSceneDragEvent {
  TL_OBJECT(TlDragEndEvent)

 public:
  using TlSceneDragEvent::TlSceneDragEvent;
  TlDragEndEvent() = default;
};

class TlDragMoveEvent : public TlSceneDragEvent {
  TL_OBJECT(TlDragMoveEvent)

 public:
  using TlSceneDragEvent::TlSceneDragEvent;
  TlDragMoveEvent() = default;

  // Given by the sender: the mouse movement and the scene position.
  Point movement;
  Point position;
};
