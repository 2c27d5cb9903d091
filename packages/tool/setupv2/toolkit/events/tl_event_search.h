// Shared pieces of the target searches (internal to the events library).
#pragma once

#include <cmath>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_event_scene_access.h"

inline TlEventSceneAccess* tlEventAccess() { return TlEventDispatcher::instance().sceneAccess(); }

inline Point tlRoundPoint(PointF p) {
  return Point{static_cast<std::int32_t>(std::floor(p.x + 0.5)), static_cast<std::int32_t>(std::floor(p.y + 0.5))};
}

inline PointF tlToPointF(Point p) { return PointF{static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The items at |scenePos|, topmost first: the first that |event| accepts;
// the walk ends after an item that blocks the items below it.
TlRttiObject* tlSearchItemsAt(TlSceneEvent* event, TlRttiObject* scene, Point scenePos);

// Whether |item| is of the class registered under |className| (false while
// no such class is registered).
bool tlItemIsA(const TlRttiObject* item, const char* className);

inline std::uint32_t tlItemFlags(TlRttiObject* item) {
  TlEventSceneAccess* access = tlEventAccess();
  return access != nullptr && item != nullptr ? access->itemFlags(item) : 0;
}
inline std::uint32_t tlItemState(TlRttiObject* item) {
  TlEventSceneAccess* access = tlEventAccess();
  return access != nullptr && item != nullptr ? access->itemState(item) : 0;
}
