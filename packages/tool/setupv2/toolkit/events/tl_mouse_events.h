// Mouse events. Positions are 32-bit integers: screen, window client, view
// (filled by the window procedure), scene (mapFromView) and item
// (mapToItem) coordinates.
//
// Target search (findTarget), run once per event (`searched`):
//  - a preset target wins;
//  - mouse search: the scene's mouse grabber; otherwise the items at the
//    scene position, topmost first, the first for which acceptsItem is
//    true, stopping after an item that blocks items below even when it did
//    not accept;
//  - move search (TlMouseMoveEvent): the grabber; else the scene's drag
//    item; else the mouse search;
//  - wheel search (TlMouseWheelEvent): the grabber; else the focus item;
//  - TlDragDropEvent: the mouse search without the grabber;
//  - TlMouseClickedEvent: the clicked item.
// acceptsItem: the item accepts `button` (wheel: the item is focusable;
// drop: see TlDragDropEvent).
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/events/tl_event.h"

class TlMouseEvent : public TlSceneEvent {
  TL_OBJECT(TlMouseEvent)

 public:
  enum Button : std::int32_t { kNoButton = 0, kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

  TlMouseEvent() = default;
  ~TlMouseEvent() override = default;

  void mapFromView(TlRttiObject* view) override;
  void mapToItem(TlRttiObject* item) override;
  TlRttiObject* findTarget(TlRttiObject* scene) override;
  bool acceptsItem(TlRttiObject* item) override;

  Point screenPos;
  Point clientPos;
  Point viewPos;
  Point scenePos;
  Point itemPos;
  std::int32_t button = kNoButton;
  bool searched = false;
  bool nonClient = false;
  std::int32_t hitTest = 0;  // non-client events: the message's hit-test code

 protected:
  // The mouse search; |useGrabber| false for drops.
  TlRttiObject* mouseSearch(TlRttiObject* scene, bool useGrabber);
};

class TlSceneMouseEvent : public TlMouseEvent {
  TL_OBJECT(TlSceneMouseEvent)
};

class TlMouseDownEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseDownEvent)
};

class TlMouseUpEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseUpEvent)
};

class TlMouseDbClickEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseDbClickEvent)
};

class TlMouseHoverEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseHoverEvent)
};

class TlMouseLeaveEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseLeaveEvent)
};

class TlMouseMoveEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseMoveEvent)

 public:
  TlRttiObject* findTarget(TlRttiObject* scene) override;

  // View position minus the view position of the window's previous mouse
  // event.
  Point delta;
};

class TlMouseWheelEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseWheelEvent)

 public:
  TlRttiObject* findTarget(TlRttiObject* scene) override;
  bool acceptsItem(TlRttiObject* item) override;

  // Signed; multiples of 120 per notch.
  double wheelDelta = 0;
};

class TlMouseClickedEvent : public TlMouseEvent {
  TL_OBJECT(TlMouseClickedEvent)

 public:
  TlMouseClickedEvent() = default;
  explicit TlMouseClickedEvent(TlRttiObject* item) : clickedItem(item) {}
  TlRttiObject* findTarget(TlRttiObject* scene) override;

  TlGuardedPtr<TlRttiObject> clickedItem;
};

class TlDragMoveEvent;

// Sent into the scene when a drag ends, so that a drop target can accept.
class TlDragDropEvent : public TlMouseEvent {
  TL_OBJECT(TlDragDropEvent)

 public:
  TlDragDropEvent() = default;
  explicit TlDragDropEvent(TlRttiObject* dragged) : draggedItem(dragged) {}
  TlRttiObject* findTarget(TlRttiObject* scene) override;
  // Not the dragged item, accepts drops, visible and enabled.
  bool acceptsItem(TlRttiObject* item) override;

  // Slot 8: positions, button, view and dragged item of another drop event.
  virtual void copyFrom(const TlDragDropEvent& other);
  // Slot 9: view, positions and button of a drag-move event.
  virtual void copyFromDragMove(const TlDragMoveEvent& move);

  TlGuardedPtr<TlRttiObject> draggedItem;
};
