// What changed between two snapshots of a window's accessible tree, as the
// events a screen reader listens to. The numbers are the WinEvent
// constants (EVENT_OBJECT_*), written out so this needs no Win32 header.
//
// Order: nodes gone (hide), nodes new (show) - only the outermost of a
// subtree that came or went together - then one reorder of the window when
// anything came or went, then the end of each dialog that went and the
// start of each dialog that came (followed by an alert for a dialog marked
// as one), then name, value and state changes of the nodes in both, and
// last the focus when it moved to another node. A question that appears
// inside a window is thus announced as a dialog of its own, and the focus
// moved to its button follows it.
// No Win32 here. Thread: any (pure values).
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/accessibility/tl_accessible_tree.h"

enum class TlAccessibleEventKind : std::uint32_t {
  Alert = 0x0002,
  DialogStart = 0x0010,
  DialogEnd = 0x0011,
  Show = 0x8002,
  Hide = 0x8003,
  Reorder = 0x8004,
  Focus = 0x8005,
  StateChange = 0x800A,
  NameChange = 0x800C,
  ValueChange = 0x800E,
};

struct TlAccessibleEvent {
  TlAccessibleEventKind kind;
  std::uint32_t id;  // 0: the window itself
  bool operator==(const TlAccessibleEvent& o) const { return kind == o.kind && id == o.id; }
};

// The part of a node that events report on; kept between changes.
struct TlAccessibleNodeState {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
  TlAccessibleRole role = TlAccessibleRole::None;
  TlString name;
  TlString value;
  std::uint32_t states = 0;
  bool alert = false;
};

std::vector<TlAccessibleNodeState> tlAccessibleSnapshot(const TlAccessibleTree& tree);

std::vector<TlAccessibleEvent> tlAccessibleChanges(const std::vector<TlAccessibleNodeState>& before,
                                                   const std::vector<TlAccessibleNodeState>& after);
