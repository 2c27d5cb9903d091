// The scene's event handlers.
//
// TlSceneEventHandler ('SEHR'): handleEvent dispatches by event class to
// one virtual operation per kind (slot order below); all do nothing here.
//
// TlDefaultSceneEventHandler ('DSEH') turns raw mouse events into presses,
// clicks and drags. Event order for one press and release on an item P:
//   mouse down: implicit grabs released; P (the mouse search's target)
//     becomes the pressed item; a movable P gets TlDragStartEvent first
//     and whoever accepts it becomes the drag item, otherwise P grabs the
//     mouse implicitly when it accepts the button and grabs on press;
//     then the item delivery of the mouse down itself (the item that
//     accepts it becomes the pressed item).
//   mouse move: with a drag item, TlDragMoveEvent to it (the move counts
//     as a drag when it moved at all).
//   mouse up: TlMouseClickedEvent into the scene when the release is on P,
//     inside P's bounding rectangle and no drag moved; when released on
//     another item, P gets a copy of the TlMouseUpEvent and the release
//     itself is accepted (no other item sees it); then TlDragEndEvent to
//     the drag item and TlDragDropEvent into the scene; implicit grabs
//     released; TlUpdateHoverEvent through the view (for P). Only after
//     the handler has run does the release reach P's own handler.
// There is no distance or time threshold for a click.
//
// Ownership: the scene owns its handler (TlGraphicsScene::setEventHandler).
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/object/tl_event_handler.h"

class TlGraphicsScene;
class TlMouseDownEvent;
class TlMouseUpEvent;
class TlMouseWheelEvent;
class TlMouseMoveEvent;
class TlKeyDownEvent;
class TlKeyUpEvent;
class TlCharEvent;
class TlHoverEnterEvent;
class TlHoverGainEvent;
class TlHoverLeaveEvent;
class TlEventAcceptedEvent;
class TlResizeEvent;

class TlSceneEventHandler : public TlEventHandler {
  TL_OBJECT(TlSceneEventHandler)

 public:
  TlSceneEventHandler() = default;
  ~TlSceneEventHandler() override = default;

  TlGraphicsScene* scene() const { return scene_; }
  // Set by TlGraphicsScene::setEventHandler.
  void setScene(TlGraphicsScene* scene) { scene_ = scene; }

  void handleEvent(TlEvent* event) override;  // 2

  virtual void mouseDown(TlMouseDownEvent*) {}         // 3
  virtual void mouseUp(TlMouseUpEvent*) {}             // 4
  virtual void mouseWheel(TlMouseWheelEvent*) {}       // 5
  virtual void mouseMove(TlMouseMoveEvent*) {}         // 6
  virtual void keyDown(TlKeyDownEvent*) {}             // 7
  virtual void keyUp(TlKeyUpEvent*) {}                 // 8
  virtual void charInput(TlCharEvent*) {}              // 9
  virtual void hoverEnter(TlHoverEnterEvent*) {}       // 10
  virtual void hoverGain(TlHoverGainEvent*) {}         // 11
  virtual void hoverLeave(TlHoverLeaveEvent*) {}       // 12
  virtual void eventAccepted(TlEventAcceptedEvent*) {} // 13
  virtual void resize(TlResizeEvent*) {}               // 14

 private:
  TlGraphicsScene* scene_ = nullptr;
};

class TlDefaultSceneEventHandler : public TlSceneEventHandler {
  TL_OBJECT(TlDefaultSceneEventHandler)

 public:
  TlDefaultSceneEventHandler() = default;

  void mouseDown(TlMouseDownEvent* event) override;
  void mouseUp(TlMouseUpEvent* event) override;
  void mouseMove(TlMouseMoveEvent* event) override;
  void eventAccepted(TlEventAcceptedEvent* event) override;

  // Whether a drag moved since the last press.
  bool dragMoved() const { return dragMoved_; }

 private:
  bool dragMoved_ = false;
};
