// TlEventSignalDispatch ('ESDH'): per-widget signals keyed by event class.
//
// Owned by an item's widget event handler and made on first request. For
// each concrete event class (its TlClassInfo, the event's type()) it owns
// one signal whose slots take (sender item, event). dispatch(event) emits
// the signal of the event's type with (owning item, event) and answers
// whether the event is accepted afterwards; false when no signal exists.
// Exact types only: a slot for TlMouseEvent does not see TlMouseDownEvent.
//
// Slots may delete the dispatch's owner (the emission is guarded); the
// dispatch then answers from the event alone.
//
// Thread rules: UI thread only.
#pragma once

#include <map>

#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_signal.h"

class TlEvent;

class TlEventSignalDispatch : public TlRttiObject {
  TL_OBJECT(TlEventSignalDispatch)

 public:
  using EventSignal = TlSignal<TlRttiObject*, TlEvent*>;

  TlEventSignalDispatch() = default;
  explicit TlEventSignalDispatch(TlRttiObject* owningItem) : item_(owningItem) {}
  ~TlEventSignalDispatch() override;

  template <class R>
  void connect(const TlClassInfo* eventClass, R* receiver, void (R::*method)(TlRttiObject*, TlEvent*)) {
    if (EventSignal* s = signalFor(eventClass, true)) s->connect(receiver, method);
  }
  // Null when none exists (and |create| is false).
  EventSignal* signalFor(const TlClassInfo* eventClass, bool create);

  bool dispatch(TlEvent* event);

  TlRttiObject* owningItem() const { return item_; }
  void setOwningItem(TlRttiObject* item) { item_ = item; }

 private:
  TlRttiObject* item_ = nullptr;  // not owned
  std::map<const TlClassInfo*, EventSignal*> signals_;
};
