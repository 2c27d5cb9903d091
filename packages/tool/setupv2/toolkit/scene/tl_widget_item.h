// TlWidgetItem ('WTIM'): the base of every control, and its handler
// TlWidgetEventHandler ('TLEH').
//
// A widget is focusable, accepts hover, blocks the items below it from
// point searches, has no contents of its own (its children draw it), draws
// its children only where its rectangle is exposed, accepts the left
// button and grabs the mouse implicitly when pressed. Its widget kind is
// read only by the frame window's hit test: 0 an ordinary control, 1 a
// surface that drags its window, 2 a layer the hit test looks through.
//
// Visual state (pressed, hovered, focused) is kept on the widget; the
// handler sets it from events and the widget's background picture (a
// frame item child, when the widget has one) shows it.
//
// TlWidgetEventHandler: every event goes first to the widget's signal
// dispatch (slots connected per event class); when that leaves it
// unaccepted, the default item dispatch runs with these overrides:
// press sets pressed and accepts; release clears it and accepts; hover
// enter repaints, sets hovered and - for a movable widget that is not a
// frame window - saves the cursor and shows the hand, then accepts; hover
// leave undoes that; focus in/out repaint and set/clear focused; a drag
// start is accepted (so a movable widget becomes the drag item), a drag
// move moves the widget by the movement; click and drag end are accepted.
//
// Ownership: the widget owns its handler, the handler its signal dispatch.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_item_event_handler.h"

class TlEventSignalDispatch;
class TlWidgetEventHandler;

class TlWidgetItem : public TlGraphicsItem {
  TL_OBJECT(TlWidgetItem)

 public:
  enum WidgetKind : std::int32_t { OrdinaryControl = 0, WindowSurface = 1, TransparentLayer = 2 };
  enum VisualState : std::uint32_t { Pressed = 0x1, Hovered = 0x2, Focused = 0x4 };

  explicit TlWidgetItem(TlGraphicsItem* parent = nullptr, TlGraphicsScene* scene = nullptr);
  ~TlWidgetItem() override = default;

  // Slot 15: the handler's signal dispatch, made on first use (null when
  // the widget's handler is not a widget handler).
  virtual TlEventSignalDispatch* signalDispatch();

  // Puts |handler| in place of the widget handler and hands it the old
  // handler's signal dispatch, so that every slot already connected on the
  // widget (its own pressed offset, a user's click) keeps working.
  void replaceWidgetEventHandler(TlWidgetEventHandler* handler);

  void setWidgetKind(std::int32_t kind) { widgetKind_ = kind; }
  std::int32_t widgetKind() const { return widgetKind_; }

  std::uint32_t visualState() const { return visualState_; }
  // Repaints when the state changes.
  virtual void setVisualState(std::uint32_t bit, bool on);

 private:
  std::int32_t widgetKind_ = OrdinaryControl;
  std::uint32_t visualState_ = 0;
};

class TlWidgetEventHandler : public TlDefaultItemEventHandler {
  TL_OBJECT(TlWidgetEventHandler)

 public:
  explicit TlWidgetEventHandler(TlWidgetItem* widget = nullptr);
  ~TlWidgetEventHandler() override;

  TlWidgetItem* widget() const;
  // Made on first use.
  TlEventSignalDispatch* signalDispatch();
  // Takes |other|'s dispatch (with its connections), dropping its own.
  void takeSignalDispatch(TlWidgetEventHandler* other);

  void handleEvent(TlEvent* event) override;
  void mouseDown(TlMouseDownEvent* event) override;
  void mouseUp(TlMouseUpEvent* event) override;
  void mouseClicked(TlMouseClickedEvent* event) override;
  void hoverEnter(TlHoverEnterEvent* event) override;
  void hoverLeave(TlHoverLeaveEvent* event) override;
  void focusIn(TlFocusInEvent* event) override;
  void focusOut(TlFocusOutEvent* event) override;
  void dragStart(TlDragStartEvent* event) override;
  void dragMove(TlDragMoveEvent* event) override;
  void dragEnd(TlDragEndEvent* event) override;

 private:
  bool showsHandCursor() const;

  TlEventSignalDispatch* dispatch_ = nullptr;
};
