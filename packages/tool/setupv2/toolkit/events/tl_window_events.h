// Window events: raised by a window's procedure for its frame window item,
// and the painting and bookkeeping events of the view.
//
// TlWinEventBase and its subclasses find the scene's root window item (role
// slot 6) when it is a TlFrameWindow; TlNcHitTestEvent searches like a mouse
// event at its own scene position. Window handles are native handles (an
// HWND on Windows) carried as pointers; message parameters are carried
// pointer-sized.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/events/tl_event.h"

class TlPainter;

using TlNativeWindow = void*;
using TlMessageParam = std::uintptr_t;
using TlMessageLParam = std::intptr_t;
using TlMessageResult = std::intptr_t;

class TlWinEventBase : public TlSceneEvent {
  TL_OBJECT(TlWinEventBase)

 public:
  // The scene's root window item when it is a TlFrameWindow, else null.
  TlRttiObject* findTarget(TlRttiObject* scene) override;
};

// Offered to the frame window item, then down to its children, topmost
// first, until one accepts (flag kDeliverDown is set by the constructor).
class TlResizeEvent : public TlWinEventBase {
  TL_OBJECT(TlResizeEvent)

 public:
  TlResizeEvent() { setFlag(kDeliverDown, true); }
  // The item is visible.
  bool acceptsItem(TlRttiObject* item) override;

  TlNativeWindow window = nullptr;
  std::int32_t resizeKind = 0;  // 0 restored, 1 minimised, 2 maximised, 3, 4 as sent
  SizeF windowSize;
  SizeF clientSize;  // from the message
  Point windowPos;   // window rectangle
  Size windowRectSize;
};

class TlMoveEvent : public TlWinEventBase {
  TL_OBJECT(TlMoveEvent)

 public:
  // x, y from the message; width and height of the window rectangle.
  Rect rect;
};

class TlWinOnShowEvent : public TlWinEventBase {
  TL_OBJECT(TlWinOnShowEvent)

 public:
  TlNativeWindow window = nullptr;
  TlGuardedPtr<TlRttiObject> windowObject;
  std::int32_t shown = 0;
};

class TlWinEvent : public TlWinEventBase {
  TL_OBJECT(TlWinEvent)

 public:
  TlNativeWindow window = nullptr;
};

class TlNcHitTestEvent : public TlWinEvent {
  TL_OBJECT(TlNcHitTestEvent)

 public:
  enum : std::int32_t { kCaption = 2 };

  void mapFromView(TlRttiObject* view) override;
  void mapToItem(TlRttiObject* item) override;
  TlRttiObject* findTarget(TlRttiObject* scene) override;
  // The item is a TlWidgetItem.
  bool acceptsItem(TlRttiObject* item) override;

  Point windowPos;  // window rectangle
  Size windowSize;
  Point screenPos;
  Point clientPos;
  Point viewPos;
  Point scenePos;
  Point itemPos;
  std::int32_t result = kCaption;  // the hit-test code the procedure returns
  bool searched = false;
};

class TlWinCommandEventBase : public TlWinEventBase {
  TL_OBJECT(TlWinCommandEventBase)

 public:
  TlMessageParam wParam = 0;
  TlMessageLParam lParam = 0;
  TlMessageResult result = 1;
};

class TlWinCommandEvent : public TlWinCommandEventBase {
  TL_OBJECT(TlWinCommandEvent)
};

class TlWinSysCommandEvent : public TlWinCommandEventBase {
  TL_OBJECT(TlWinSysCommandEvent)
};

class TlWindowEvent : public TlWinEventBase {
  TL_OBJECT(TlWindowEvent)

 public:
  TlNativeWindow window = nullptr;
  std::uint32_t message = 0;
  TlMessageParam wParam = 0;
  TlMessageLParam lParam = 0;
  TlMessageResult result = 0;
};

// Paint and erase events carry a preset target (or none: the view's
// handler paints) and accept every item.
class TlPaintEvent : public TlSceneEvent {
  TL_OBJECT(TlPaintEvent)

 public:
  TlGuardedPtr<TlRttiObject> windowObject;
  RectF dirtyRect;  // all zero: everything
  TlPainter* painter = nullptr;  // not owned
};

class TlEraseBkgndEvent : public TlSceneEvent {
  TL_OBJECT(TlEraseBkgndEvent)

 public:
  TlGuardedPtr<TlRttiObject> windowObject;
  RectF rect;  // stays zero
};

// The pointer came back from the non-client area into the client area.
class TlMouseNcToClientEvent : public TlSceneEvent {
  TL_OBJECT(TlMouseNcToClientEvent)
};

class TlUpdateHoverEvent : public TlSceneEvent {
  TL_OBJECT(TlUpdateHoverEvent)

 public:
  TlUpdateHoverEvent() = default;
  explicit TlUpdateHoverEvent(TlRttiObject* item) : item(item) {}

  // The item whose hover state is to be re-evaluated.
  TlGuardedPtr<TlRttiObject> item;
};
