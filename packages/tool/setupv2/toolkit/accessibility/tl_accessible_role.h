// Roles and states of accessible nodes. The numbers are those of Microsoft
// Active Accessibility (ROLE_SYSTEM_*, STATE_SYSTEM_*), written out here so
// that the item-to-node mapping needs no Win32 header.
#pragma once

#include <cstdint>

enum class TlAccessibleRole : std::int32_t {
  None = 0,
  ScrollBar = 0x03,
  Client = 0x0A,
  Pane = 0x10,
  Dialog = 0x12,
  Link = 0x1E,
  StaticText = 0x29,
  EditableText = 0x2A,
  PushButton = 0x2B,
  CheckButton = 0x2C,
  ProgressBar = 0x30,
};

namespace TlAccessibleState {
constexpr std::uint32_t Unavailable = 0x1;
constexpr std::uint32_t Focused = 0x4;
constexpr std::uint32_t Checked = 0x10;
constexpr std::uint32_t ReadOnly = 0x40;
constexpr std::uint32_t Invisible = 0x8000;
constexpr std::uint32_t Offscreen = 0x10000;
constexpr std::uint32_t Focusable = 0x100000;
constexpr std::uint32_t Linked = 0x400000;
}  // namespace TlAccessibleState

// Whether a person can operate a node of |role| (press, check, scroll).
bool tlAccessibleRoleIsOperable(TlAccessibleRole role);
