// TlEventDispatcher: the process-wide delivery of events (created on first
// use, lives until exit).
//
// sendEvent(view, event), the single entry for window procedures and for
// code that synthesises events:
//  1. the event's view is set;
//  2. the view's handler sees it first; accepted -> stop;
//  3. mapFromView(view);
//  4. the view's scene's handler; accepted -> stop;
//  5. findTarget(scene); with a target: mapToItem(target), then delivery
//     downwards (flag kDeliverDown) or upwards.
// Upwards (deliverToItem): when the item has a handler, acceptsItem(item)
// is true and either bubbleDepth is 0 or the handler receives from
// children, the handler gets the event. Accepted: acceptedBy is set, a
// TlEventAcceptedEvent wrapping it goes to the item's scene's handler, and
// delivery stops. Otherwise the parent item is tried with bubbleDepth + 1.
// Downwards: the same for the item itself (tunnelDepth, receives from
// parents); not accepted: its children, topmost first, recursively, until
// one accepts.
//
// An item destroyed during delivery ends it (the event's guarded pointers
// read null). Without a view, without a scene access installed, or for a
// null event nothing happens. The caller keeps ownership of the event.
//
// Thread rules: UI thread only; not locked.
#pragma once

#include <cstdint>

class TlRttiObject;
class TlSceneEvent;
class TlEventSceneAccess;

class TlEventDispatcher {
 public:
  static TlEventDispatcher& instance();

  // Not owned; null uninstalls. The scene library installs its access.
  void setSceneAccess(TlEventSceneAccess* access) { access_ = access; }
  TlEventSceneAccess* sceneAccess() const { return access_; }

  void sendEvent(TlRttiObject* view, TlSceneEvent* event);
  // Steps 4 and 5 only, for events a scene raises itself.
  void sendEventToScene(TlRttiObject* scene, TlSceneEvent* event);
  // Upward or downward delivery (by the event's flag) starting at |item|.
  void deliverToItem(TlRttiObject* item, TlSceneEvent* event);

  // How deep the upward and downward deliveries are nested right now.
  std::int32_t bubbleNesting() const { return bubbleNesting_; }
  std::int32_t tunnelNesting() const { return tunnelNesting_; }

 private:
  void deliverUp(TlRttiObject* item, TlSceneEvent* event);
  void deliverDown(TlRttiObject* item, TlSceneEvent* event);
  // Gives the event to |item|'s handler when the rules allow; true when the
  // event is accepted afterwards.
  bool offerToItem(TlRttiObject* item, TlSceneEvent* event, std::int32_t depth, std::int32_t route);

  TlEventSceneAccess* access_ = nullptr;
  std::int32_t bubbleNesting_ = 0;
  std::int32_t tunnelNesting_ = 0;
};
