// Keyboard, character, hover and focus events.
//
// Key and character events: keyboard search (the scene's keyboard grabber;
// else the preset target; else the focus item); acceptsItem: the item
// holds focus or is the scene's focus item. Modifier bits are read by the
// builder (the window procedure reads GetKeyState when it builds them).
//
// Hover events carry a preset target; acceptsItem: the item accepts hover.
// Focus events carry a preset target and a reason (8 unless the sender sets
// another); acceptsItem: the item is focusable.
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/events/tl_event.h"

class TlKeyEvent : public TlSceneEvent {
  TL_OBJECT(TlKeyEvent)

 public:
  enum Modifier : std::uint32_t { kShift = 0x1, kCtrl = 0x2, kAlt = 0x4 };

  TlKeyEvent() = default;
  TlKeyEvent(std::int32_t keyCode, std::int32_t data, std::uint32_t modifierBits)
      : key(keyCode), keyData(data), modifiers(modifierBits) {}

  TlRttiObject* findTarget(TlRttiObject* scene) override;
  bool acceptsItem(TlRttiObject* item) override;

  std::int32_t key = 0;      // the virtual-key code
  std::int32_t keyData = 0;  // the message's second parameter
  std::uint32_t modifiers = 0;
};

class TlKeyDownEvent : public TlKeyEvent {
  TL_OBJECT(TlKeyDownEvent)

 public:
  using TlKeyEvent::TlKeyEvent;
  TlKeyDownEvent() = default;
};

class TlKeyUpEvent : public TlKeyEvent {
  TL_OBJECT(TlKeyUpEvent)

 public:
  using TlKeyEvent::TlKeyEvent;
  TlKeyUpEvent() = default;
};

class TlCharEvent : public TlSceneEvent {
  TL_OBJECT(TlCharEvent)

 public:
  TlCharEvent() = default;
  TlCharEvent(std::int32_t ch, std::int32_t data) : character(ch), keyData(data) {}

  TlRttiObject* findTarget(TlRttiObject* scene) override;
  bool acceptsItem(TlRttiObject* item) override;

  std::int32_t character = 0;  // the message's first parameter
  std::int32_t keyData = 0;
};

class TlHoverEvent : public TlSceneEvent {
  TL_OBJECT(TlHoverEvent)

 public:
  TlHoverEvent() = default;
  explicit TlHoverEvent(TlRttiObject* item) { setTarget(item); }
  bool acceptsItem(TlRttiObject* item) override;
};

class TlHoverEnterEvent : public TlHoverEvent {
  TL_OBJECT(TlHoverEnterEvent)

 public:
  using TlHoverEvent::TlHoverEvent;
  TlHoverEnterEvent() = default;
};

class TlHoverLeaveEvent : public TlHoverEvent {
  TL_OBJECT(TlHoverLeaveEvent)

 public:
  using TlHoverEvent::TlHoverEvent;
  TlHoverLeaveEvent() = default;
};

class TlHoverGainEvent : public TlHoverEvent {
  TL_OBJECT(TlHoverGainEvent)

 public:
  using TlHoverEvent::TlHoverEvent;
  TlHoverGainEvent() = default;
};

class TlFocusEvent : public TlSceneEvent {
  TL_OBJECT(TlFocusEvent)

 public:
  TlFocusEvent() = default;
  explicit TlFocusEvent(TlRttiObject* item, std::int32_t why = 8) : reason(why) { setTarget(item); }
  bool acceptsItem(TlRttiObject* item) override;

  std::int32_t reason = 8;
};

class TlFocusInEvent : public TlFocusEvent {
  TL_OBJECT(TlFocusInEvent)

 public:
  using TlFocusEvent::TlFocusEvent;
  TlFocusInEvent() = default;
};

class TlFocusOutEvent : public TlFocusEvent {
  TL_OBJECT(TlFocusOutEvent)

 public:
  using TlFocusEvent::TlFocusEvent;
  TlFocusOutEvent() = default;
};

class TlFocusGainEvent : public TlFocusEvent {
  TL_OBJECT(TlFocusGainEvent)

 public:
  using TlFocusEvent::TlFocusEvent;
  TlFocusGainEvent() = default;
};
