// Counts the events of one class that a widget's signal dispatch emits.
#pragma once

#include <vector>

#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/scene/tl_widget_item.h"

namespace tl_widget_test {

class EventCounter : public TlRttiObject {
 public:
  EventCounter(TlWidgetItem* widget, const TlClassInfo* eventClass) {
    widget->signalDispatch()->connect(eventClass, this, &EventCounter::onEvent);
  }
  void onEvent(TlRttiObject*, TlEvent* event) { events.push_back(event); }
  std::size_t count() const { return events.size(); }
  // Valid only inside the emission; kept for the last event's values.
  std::vector<TlEvent*> events;
};

}  // namespace tl_widget_test
