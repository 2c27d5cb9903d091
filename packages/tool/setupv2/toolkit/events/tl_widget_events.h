// Events that widgets raise themselves; they carry a preset target and
// accept every item. The meaning of the values is the sender's.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/events/tl_event.h"

class TlWidgetEvent : public TlSceneEvent {
  TL_OBJECT(TlWidgetEvent)
};

class TlTextEditEvent : public TlWidgetEvent {
  TL_OBJECT(TlTextEditEvent)

 public:
  enum Operation : std::int32_t { kInserted = 1, kRemoved = 2 };
  std::int32_t operation = 0;
  std::uint16_t character = 0;
};

class TlMessageBoxEvent : public TlWidgetEvent {
  TL_OBJECT(TlMessageBoxEvent)

 public:
  std::int32_t value = 0;
};

class TlCheckBoxEvent : public TlWidgetEvent {
  TL_OBJECT(TlCheckBoxEvent)

 public:
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
};
