// TlEvent, TlSceneEvent and TlEventAcceptedEvent: the roots of the event
// classes.
//
// Events are short-lived values: their creator builds them (usually on the
// stack), hands them to TlEventDispatcher::sendEvent and destroys them after
// it returns. Handlers that need an event later copy it; a copy keeps the
// four low flag bits and the guarded pointers.
//
// Items, scenes and views appear here as TlRttiObject pointers: this layer
// knows them only through TlEventSceneAccess (tl_event_scene_access.h);
// code that knows the classes casts (tlObjectCast or static_cast).
//
// Virtual operations of a scene event in slot order: classInfo, deleting
// destructor, type, mapFromView, mapToItem, findTarget, resolveTarget,
// acceptsItem (and two drag-and-drop operations on the drag classes).
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_rtti_object.h"

class TlEvent : public TlRttiObject {
  TL_OBJECT(TlEvent)

 public:
  enum Flag : std::uint16_t {
    kAccepted = 0x1,       // consumed: delivery stops
    kDeliverDown = 0x2,    // after the target, its children instead of its parents
    kExtraFlag2 = 0x4,     // copied with the event, not interpreted here
    kExtraFlag3 = 0x8,
  };

  TlEvent() = default;
  TlEvent(const TlEvent& other) : TlRttiObject(other), flags_(other.flags_ & 0xF) {}
  TlEvent& operator=(const TlEvent& other) {
    flags_ = other.flags_ & 0xF;
    return *this;
  }
  ~TlEvent() override = default;

  // The record of the concrete class: the key of TlEventSignalDispatch.
  virtual const TlClassInfo* type() const { return classInfo(); }

  void accept() { flags_ |= kAccepted; }
  void ignore() { flags_ &= static_cast<std::uint16_t>(~kAccepted); }
  bool isAccepted() const { return (flags_ & kAccepted) != 0; }

  std::uint16_t flags() const { return flags_; }
  void setFlag(std::uint16_t flag, bool on) {
    flags_ = on ? static_cast<std::uint16_t>(flags_ | flag) : static_cast<std::uint16_t>(flags_ & ~flag);
  }
  bool testFlag(std::uint16_t flag) const { return (flags_ & flag) != 0; }

 private:
  std::uint16_t flags_ = 0;
};

// The base of every event that is dispatched.
class TlSceneEvent : public TlEvent {
  TL_OBJECT(TlSceneEvent)

 public:
  TlSceneEvent() = default;
  ~TlSceneEvent() override = default;

  // Slot 3: view position to scene position (mouse-like events).
  virtual void mapFromView(TlRttiObject* view);
  // Slot 4: scene position to the item's coordinates (mouse-like events).
  virtual void mapToItem(TlRttiObject* item);
  // Slot 5: the item the event is for in |scene|; here the preset target.
  virtual TlRttiObject* findTarget(TlRttiObject* scene);
  // Slot 6: mapFromView(view), then findTarget(the view's scene).
  virtual TlRttiObject* resolveTarget(TlRttiObject* view);
  // Slot 7: whether |item|'s handler may be given the event; here true.
  virtual bool acceptsItem(TlRttiObject* item);

  TlRttiObject* target() const { return target_.object(); }
  void setTarget(TlRttiObject* item) { target_.reset(item); }
  TlRttiObject* acceptedBy() const { return acceptedBy_.object(); }
  void setAcceptedBy(TlRttiObject* item) { acceptedBy_.reset(item); }
  TlRttiObject* view() const { return view_.object(); }
  void setView(TlRttiObject* view) { view_.reset(view); }

  std::int32_t bubbleDepth = 0;
  std::int32_t tunnelDepth = 0;

 private:
  TlGuardedPtr<TlRttiObject> target_;
  TlGuardedPtr<TlRttiObject> acceptedBy_;
  TlGuardedPtr<TlRttiObject> view_;
};

// Given to the scene's handler when an item accepted |accepted| (so the
// scene can react, e.g. for focus). Never offered to items.
class TlEventAcceptedEvent : public TlSceneEvent {
  TL_OBJECT(TlEventAcceptedEvent)

 public:
  TlEventAcceptedEvent() = default;
  explicit TlEventAcceptedEvent(TlSceneEvent* accepted) : acceptedEvent(accepted) {}
  bool acceptsItem(TlRttiObject* item) override;

  // Not owned; valid while the dispatch that made this event runs.
  TlSceneEvent* acceptedEvent = nullptr;
};
