/*
 * Keeps one heap-allocated signal per exact event class, in a map keyed by TlClassInfo. signalFor
 * looks up an entry and creates it only when asked. dispatch emits the entry that matches the
 * event's type(), with the owning item as sender, and afterwards reads only the event.
 */
#include "toolkit/events/tl_event_signal_dispatch.h"

#include "toolkit/events/tl_event.h"

TL_DEFINE_CLASS(TlEventSignalDispatch, TlRttiObject, tlTypeCode("ESDH"))

TlEventSignalDispatch::~TlEventSignalDispatch() {
  // The dispatch owns every signal it created, so each map value is deleted here before the map
  // itself goes away.
  for (auto& entry : signals_) delete entry.second;
}

TlEventSignalDispatch::EventSignal* TlEventSignalDispatch::signalFor(const TlClassInfo* eventClass, bool create) {
  if (eventClass == nullptr) return nullptr;
  auto it = signals_.find(eventClass);
  if (it != signals_.end()) return it->second;
  if (!create) return nullptr;
  EventSignal* signal = new EventSignal();
  signals_.emplace(eventClass, signal);
  return signal;
}

bool TlEventSignalDispatch::dispatch(TlEvent* event) {
  if (event == nullptr) return false;
  // The lookup uses the exact runtime class, so an entry for a base class never matches a subclass
  // event.
  auto it = signals_.find(event->type());
  if (it == signals_.end()) return false;
  // A slot may delete this dispatch (and the signal): nothing of it is
  // touched after the emission.
  it->second->emit(item_, event);
  return event->isAccepted();
}
