// TlAccessibleTree: what a window's scene shows a person, as accessible
// nodes - the part of the item tree that can be perceived or operated.
//
// Which items become nodes (visible ones only; an invisible or fully
// transparent item hides its subtree, and so does an ignored one):
//   check box          check button, name = caption, checked state
//   scroll bar         scroll bar, value = position in percent, named by
//                      its orientation ("垂直滚动条", "水平滚动条")
//   push button        push button (or the role the program gave), name =
//                      the program's name, else the caption
//   progress bar       progress bar, value = percent of its range
//   scroll area        pane, with the nodes of its content and bars inside
//   label, text item   static text, name = the text (empty texts are left out)
//   an item the program gave a role (a dialog): that role, its nodes inside;
//                      a dialog the program marked as an alert says so
// Nodes above are leaves except panes and program-given roles; every other
// item is looked through, its nodes going to the nearest node above it.
// Names are trimmed of blanks at both ends.
//
// Siblings are in visual (reading) order: rows from top to bottom - a node
// joins the current row while its top is above the middle of the row's
// first node - and left to right within a row.
//
// States: unavailable for a disabled item (or one under a disabled item)
// and for an operable node covered at its centre by another item that
// takes the mouse there (a message panel over the window, a blocker over a
// button); focused when the scene's focus item is the node's item or inside
// it; focusable when the item takes focus; checked; offscreen when nothing
// of it shows (clipped away by a scrolling area or outside the window).
//
// A node's id is its item's serial: stable while the item lives, never 0.
// Rectangles are in the window's client pixels, clipped to the ancestors
// that clip their children and to the client area.
//
// The tree is a snapshot: its item pointers are only valid until the scene
// changes. Build it again for each question. No Win32 here.
// Thread: the UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/accessibility/tl_accessible_role.h"
#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_transform.h"

class TlGraphicsItem;
class TlGraphicsScene;

struct TlAccessibleNode {
  std::uint32_t id = 0;
  TlAccessibleRole role = TlAccessibleRole::None;
  TlString name;
  TlString value;
  std::uint32_t states = 0;
  bool alert = false;  // a dialog that tells rather than asks
  RectF rect;
  int parent = -1;  // index of the parent node; -1: the window itself
  std::vector<int> children;
  TlGraphicsItem* item = nullptr;
};

enum class TlAccessibleDirection { Next, Previous, FirstChild, LastChild };

class TlAccessibleTree {
 public:
  TlAccessibleTree() = default;

  // |sceneToClient| maps scene coordinates to the window's client pixels;
  // |client| is the client area (nodes are clipped to it).
  static TlAccessibleTree build(TlGraphicsScene* scene, const TlTransform& sceneToClient, const RectF& client);

  const std::vector<TlAccessibleNode>& nodes() const { return nodes_; }
  // Indexes of the nodes directly under the window, in visual order.
  const std::vector<int>& topLevel() const { return topLevel_; }
  // The children of node |index| (-1: the window's).
  const std::vector<int>& childrenOf(int index) const;
  // -1 when no node has |id|.
  int indexOf(std::uint32_t id) const;
  // The deepest node whose rectangle holds |clientPoint|, preferring the
  // one stacked on top; -1: none.
  int hitTest(const PointF& clientPoint) const;
  // From node |from| (-1: the window): the next or previous sibling in
  // visual order, or the first or last child. -1: none.
  int navigate(int from, TlAccessibleDirection direction) const;
  // The focused node; -1: none.
  int focused() const;

 private:
  std::vector<TlAccessibleNode> nodes_;
  std::vector<int> topLevel_;
};

// What a living item that is not (or no longer) a node would be - role,
// name, value - with the invisible state, so that a client following a
// hide event still learns what went. No location, no children.
TlAccessibleNode tlAccessibleHiddenNode(TlGraphicsItem* item);
