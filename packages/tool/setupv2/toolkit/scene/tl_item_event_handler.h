// The event handlers that give items their default behaviour.
//
// TlItemEventHandler ('IEHR'): the item handler root. It knows its owning
// item, its routes (1: receives events bubbling from children, 2: events
// tunnelling from parents), whether it is enabled (mirrors the item's
// enabled bit; a disabled handler is skipped by delivery and ignores
// everything), and per event class a list of filter functions that run
// before handleEvent, in the order added, until one accepts.
//
// TlDefaultItemEventHandler ('DIEH'): handleEvent dispatches by event class
// to one virtual operation per kind (slot order below). Hover and focus
// changes repaint the whole item; the others do nothing.
//
// Ownership: the item owns its handler (TlGraphicsItem::setEventHandler);
// the handler does not own the item. A handler must not delete its item
// while it handles an event (use deleteLater).
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolkit/object/tl_event_handler.h"

class TlGraphicsItem;
class TlSceneEvent;
class TlMouseEvent;
class TlMouseDownEvent;
class TlMouseUpEvent;
class TlMouseWheelEvent;
class TlMouseMoveEvent;
class TlMouseDbClickEvent;
class TlMouseClickedEvent;
class TlKeyDownEvent;
class TlKeyUpEvent;
class TlCharEvent;
class TlHoverEnterEvent;
class TlHoverLeaveEvent;
class TlFocusInEvent;
class TlFocusOutEvent;
class TlDragStartEvent;
class TlDragMoveEvent;
class TlDragEndEvent;

// Called with (owner, event); returns true to accept (stops the filters
// and handleEvent).
using TlItemEventFilter = bool (*)(TlGraphicsItem* owner, TlSceneEvent* event);

class TlItemEventHandler : public TlEventHandler {
  TL_OBJECT(TlItemEventHandler)

 public:
  enum HandlerFlag : std::uint32_t { FromChildren = 0x1, FromParents = 0x2, Enabled = 0x4 };

  explicit TlItemEventHandler(TlGraphicsItem* owner = nullptr);
  ~TlItemEventHandler() override = default;

  TlGraphicsItem* owner() const { return owner_; }
  void setOwner(TlGraphicsItem* owner) { owner_ = owner; }
  std::uint32_t handlerFlags() const { return flags_; }
  void setHandlerFlag(std::uint32_t flag, bool on);
  bool isEnabled() const { return (flags_ & Enabled) != 0; }
  void setEnabled(bool enabled) { setHandlerFlag(Enabled, enabled); }

  // |eventClass| is the concrete class record the event's type() returns.
  void addFilter(const TlClassInfo* eventClass, TlItemEventFilter filter);
  bool hasFilters() const { return !filters_.empty(); }
  // Runs the filters for the event's type; true when one accepted (the
  // event is then accepted too).
  bool runFilters(TlSceneEvent* event);

 private:
  TlGraphicsItem* owner_;
  std::uint32_t flags_ = Enabled;
  std::map<const TlClassInfo*, std::vector<TlItemEventFilter>> filters_;
};

class TlDefaultItemEventHandler : public TlItemEventHandler {
  TL_OBJECT(TlDefaultItemEventHandler)

 public:
  explicit TlDefaultItemEventHandler(TlGraphicsItem* owner = nullptr) : TlItemEventHandler(owner) {}

  void handleEvent(TlEvent* event) override;  // 2

  virtual void mouseDown(TlMouseDownEvent* event);             // 3
  virtual void mouseUp(TlMouseUpEvent* event);                 // 4
  virtual void mouseWheel(TlMouseWheelEvent* event);           // 5
  virtual void mouseMove(TlMouseMoveEvent* event);             // 6
  virtual void mouseDoubleClick(TlMouseDbClickEvent* event);   // 7
  virtual void mouseClicked(TlMouseClickedEvent* event);       // 8
  virtual void keyDown(TlKeyDownEvent* event);                 // 9
  virtual void keyUp(TlKeyUpEvent* event);                     // 10
  virtual void charInput(TlCharEvent* event);                  // 11
  virtual void hoverEnter(TlHoverEnterEvent* event);           // 12
  virtual void hoverLeave(TlHoverLeaveEvent* event);           // 13
  virtual void focusIn(TlFocusInEvent* event);                 // 14
  virtual void focusOut(TlFocusOutEvent* event);               // 15
  virtual void dragStart(TlDragStartEvent* event);             // 16
  virtual void dragMove(TlDragMoveEvent* event);               // 17
  virtual void dragEnd(TlDragEndEvent* event);                 // 18

 protected:
  void repaintOwner();
};
