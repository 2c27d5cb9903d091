// Changes between two snapshots as the events a screen reader hears.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/accessibility/tl_accessible_events.h"
#include "toolkit/core/wide.h"

namespace {

using Kind = TlAccessibleEventKind;

// Builds a push-button node for the cases. With the defaults it has parent 0, an empty name and
// value, and no states, which puts it at top level directly under the window.
TlAccessibleNodeState node(std::uint32_t id, std::uint32_t parent = 0, const WChar* name = KW(""),
                           const WChar* value = KW(""), std::uint32_t states = 0) {
  TlAccessibleNodeState n;
  n.id = id;
  n.parentId = parent;
  n.role = TlAccessibleRole::PushButton;
  n.name = TlString(name);
  n.value = TlString(value);
  n.states = states;
  return n;
}

// A top-level dialog node. With alert true it is a notice, and its DialogStart must be followed by
// an Alert event.
TlAccessibleNodeState dialog(std::uint32_t id, bool alert = false) {
  TlAccessibleNodeState n = node(id);
  n.role = TlAccessibleRole::Dialog;
  n.alert = alert;
  return n;
}

// Each case gives the exact event list expected, so both content and order are checked. In the
// page change, node 1 goes, 3 comes and 2 stays, which gives Hide 1, Show 3, then a single Reorder
// for the window (id 0).
TEST(AccessibleEvents, ChangesBecomeEventsInOrder) {
  using Nodes = std::vector<TlAccessibleNodeState>;
  // In the focus cases, focus moving from node 1 to node 2 yields only Focus 2, with no
  // StateChange for either node. Focus that leaves every node yields nothing.
  const std::uint32_t kFocused = TlAccessibleState::Focused;
  struct Case {
    const char* what;
    Nodes before;
    Nodes after;
    std::vector<TlAccessibleEvent> events;
  } cases[] = {
      {"nothing changed", {node(1, 0, KW("a"))}, {node(1, 0, KW("a"))}, {}},
      {"a page change: old nodes go, new ones come",
       {node(1), node(2)},
       {node(3), node(2)},
       {{Kind::Hide, 1}, {Kind::Show, 3}, {Kind::Reorder, 0}}},
      {"a dialog comes: only the dialog is shown, not each of its nodes",
       {node(1)},
       {node(1), node(10), node(11, 10), node(12, 10)},
       {{Kind::Show, 10}, {Kind::Reorder, 0}}},
      {"a dialog goes with its nodes",
       {node(1), node(10), node(11, 10)},
       {node(1)},
       {{Kind::Hide, 10}, {Kind::Reorder, 0}}},
      {"a node comes into a dialog that stays",
       {node(10), node(11, 10)},
       {node(10), node(11, 10), node(12, 10)},
       {{Kind::Show, 12}, {Kind::Reorder, 0}}},
      {"progress text and value",
       {node(5, 0, KW("正在解压 a")), node(6, 0, KW(""), KW("10%"))},
       {node(5, 0, KW("正在解压 b")), node(6, 0, KW(""), KW("11%"))},
       {{Kind::NameChange, 5}, {Kind::ValueChange, 6}}},
      {"a check box cleared",
       {node(7, 0, KW("c"), KW(""), TlAccessibleState::Checked)},
       {node(7, 0, KW("c"), KW(""), 0)},
       {{Kind::StateChange, 7}}},
      {"focus moves: a focus event, no state change",
       {node(1, 0, KW(""), KW(""), kFocused), node(2)},
       {node(1), node(2, 0, KW(""), KW(""), kFocused)},
       {{Kind::Focus, 2}}},
      {"a question comes: its dialog starts, then the focus moves to its button",
       {node(1)},
       {node(1), dialog(10), node(11, 10, KW("确定"), KW(""), kFocused)},
       {{Kind::Show, 10}, {Kind::Reorder, 0}, {Kind::DialogStart, 10}, {Kind::Focus, 11}}},
      {"a notice comes: an alert follows its start",
       {node(1)},
       {node(1), dialog(10, true), node(11, 10)},
       {{Kind::Show, 10}, {Kind::Reorder, 0}, {Kind::DialogStart, 10}, {Kind::Alert, 10}}},
      {"a question goes: its dialog ends",
       {node(1), dialog(10), node(11, 10)},
       {node(1)},
       {{Kind::Hide, 10}, {Kind::Reorder, 0}, {Kind::DialogEnd, 10}}},
      {"focus lost to nothing: no event", {node(1, 0, KW(""), KW(""), kFocused)}, {node(1)}, {}},
  };
  // EXPECT_EQ compares the vectors through TlAccessibleEvent::operator==, which checks kind and
  // id. The case's text names the case that failed.
  for (const Case& c : cases) {
    EXPECT_EQ(tlAccessibleChanges(c.before, c.after), c.events) << c.what;
  }
}

}  // namespace
