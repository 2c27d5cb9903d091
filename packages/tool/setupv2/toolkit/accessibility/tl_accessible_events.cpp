/*
 * Turns two flat snapshots of an accessible tree into the WinEvents that describe how they differ.
 * tlAccessibleSnapshot copies each node's reported fields and replaces the parent's index with the
 * parent's id, so snapshots taken from separate builds can be matched by id. tlAccessibleChanges
 * then emits events in a fixed order: hides and shows, a reorder, dialog ends and starts with
 * alerts, then name, value and state changes of nodes present in both, and last the focus.
 */
#include "toolkit/accessibility/tl_accessible_events.h"

#include <map>

namespace {

using Index = std::map<std::uint32_t, const TlAccessibleNodeState*>;

// The map points into |nodes|, so it stays valid only while that vector is unchanged. When two
// nodes share an id, the later one is kept.
Index indexById(const std::vector<TlAccessibleNodeState>& nodes) {
  Index index;
  for (const TlAccessibleNodeState& node : nodes) index[node.id] = &node;
  return index;
}

// Returns the id of the first focused node in order, or 0 when no node has focus.
std::uint32_t focusedId(const std::vector<TlAccessibleNodeState>& nodes) {
  for (const TlAccessibleNodeState& node : nodes)
    if ((node.states & TlAccessibleState::Focused) != 0) return node.id;
  return 0;
}

}  // namespace

std::vector<TlAccessibleNodeState> tlAccessibleSnapshot(const TlAccessibleTree& tree) {
  std::vector<TlAccessibleNodeState> snapshot;
  const std::vector<TlAccessibleNode>& nodes = tree.nodes();
  snapshot.reserve(nodes.size());
  for (const TlAccessibleNode& node : nodes) {
    TlAccessibleNodeState state;
    state.id = node.id;
    // A root node gets 0 as its parent id.
    state.parentId = node.parent >= 0 ? nodes[static_cast<std::size_t>(node.parent)].id : 0;
    state.role = node.role;
    state.name = node.name;
    state.value = node.value;
    state.states = node.states;
    state.alert = node.alert;
    snapshot.push_back(state);
  }
  return snapshot;
}

std::vector<TlAccessibleEvent> tlAccessibleChanges(const std::vector<TlAccessibleNodeState>& before,
                                                   const std::vector<TlAccessibleNodeState>& after) {
  const Index old = indexById(before);
  const Index now = indexById(after);
  std::vector<TlAccessibleEvent> events;
  bool reordered = false;
  for (const TlAccessibleNodeState& node : before) {
    if (now.count(node.id) != 0) continue;
    reordered = true;
    // Only the top of a removed subtree is announced, because its children go with it. For
    // example, removing node 5 together with its children 6 and 7 gives one Hide, for 5.
    if (node.parentId == 0 || now.count(node.parentId) != 0)
      events.push_back({TlAccessibleEventKind::Hide, node.id});
  }
  for (const TlAccessibleNodeState& node : after) {
    if (old.count(node.id) != 0) continue;
    reordered = true;
    if (node.parentId == 0 || old.count(node.parentId) != 0)
      events.push_back({TlAccessibleEventKind::Show, node.id});
  }
  // Any node added or removed adds one Reorder, with id 0, for the window as a whole.
  if (reordered) events.push_back({TlAccessibleEventKind::Reorder, 0});
  for (const TlAccessibleNodeState& node : before) {
    if (node.role == TlAccessibleRole::Dialog && now.count(node.id) == 0)
      events.push_back({TlAccessibleEventKind::DialogEnd, node.id});
  }
  for (const TlAccessibleNodeState& node : after) {
    if (node.role != TlAccessibleRole::Dialog || old.count(node.id) != 0) continue;
    events.push_back({TlAccessibleEventKind::DialogStart, node.id});
    if (node.alert) events.push_back({TlAccessibleEventKind::Alert, node.id});
  }
  // Focus moves are reported only by the Focus event, so the focused bit is masked out of the
  // state comparison.
  const std::uint32_t kStatesReported = ~TlAccessibleState::Focused;
  for (const TlAccessibleNodeState& node : after) {
    const auto was = old.find(node.id);
    if (was == old.end()) continue;
    if (was->second->name != node.name) events.push_back({TlAccessibleEventKind::NameChange, node.id});
    if (was->second->value != node.value) events.push_back({TlAccessibleEventKind::ValueChange, node.id});
    if ((was->second->states & kStatesReported) != (node.states & kStatesReported))
      events.push_back({TlAccessibleEventKind::StateChange, node.id});
  }
  const std::uint32_t focus = focusedId(after);
  // Focus that moves to no node at all sends no event.
  if (focus != 0 && focus != focusedId(before)) events.push_back({TlAccessibleEventKind::Focus, focus});
  return events;
}
