// TlEventHandler: the root of the event handler classes ('EHER').
//
// Operations in slot order after the TlRttiObject ones: handleEvent, which
// does nothing here. The item, scene and view handler families derive from
// it and say what they accept (an accepted event stops its delivery).
//
// Ownership: a handler belongs to whatever installed it (an item, a scene,
// a view) and is deleted by it. handleEvent may delete other objects but
// never the handler itself or its owner while it runs; use deleteLater.
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/object/tl_rtti_object.h"

class TlEvent;

class TlEventHandler : public TlRttiObject {
  TL_OBJECT(TlEventHandler)

 public:
  TlEventHandler() = default;
  ~TlEventHandler() override = default;

  virtual void handleEvent(TlEvent* event);
};
