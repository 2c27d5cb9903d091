/*
 * Turns a scene's item tree into a flat snapshot of accessible nodes and answers questions about
 * it by index. build walks the top-level items from bottom to top. Each visible item goes through
 * classify, and items without a role pass their children up to the nearest node. Each node records
 * its states and a client-pixel rectangle. Once every rectangle is known, each sibling list is put
 * into reading order and focus is left only on the innermost focused node. The query methods read
 * nodes_ and topLevel_, and tlAccessibleHiddenNode describes a single item outside the tree using
 * the same classification.
 */
#include "toolkit/accessibility/tl_accessible_tree.h"

#include <algorithm>
#include <cmath>

#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_rect_ops.h"
#include "toolkit/scene/tl_widget_item.h"
#include "toolkit/widgets/tl_check_box.h"
#include "toolkit/widgets/tl_label.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_scroll_bar.h"

namespace {

// Opacity at or below this counts as invisible, and walk skips the whole subtree.
constexpr double kInvisibleOpacity = 1e-12;

// Also counts U+3000, the ideographic space, as blank.
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0x3000; }

// Trims blanks from both ends. For "  第一行  " begin stops at 2 and end at length-2, keeping the
// four middle characters; an all-blank text gives an empty string.
TlString trimmed(const TlString& text) {
  const WChar* s = text.utf16();
  std::int32_t begin = 0;
  std::int32_t end = text.length();
  while (begin < end && isBlank(static_cast<wchar_t>(s[begin]))) ++begin;
  while (end > begin && isBlank(static_cast<wchar_t>(s[end - 1]))) --end;
  return text.mid(begin, end - begin);
}

// Position in the range as a rounded percent. For value 0.5 in 0..1, floor(50 + 0.5) gives "50%",
// and 0.666 gives 67. A span of zero or less yields "0%", and values outside the range clamp to 0%
// or 100%.
TlString percent(double value, double minimum, double maximum) {
  const double span = maximum - minimum;
  double fraction = span > 1e-12 ? (value - minimum) / span : 0.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  return TlString::number(static_cast<std::int32_t>(std::floor(fraction * 100.0 + 0.5))) + TlString(L"%");
}

// Empty when the button has no text item or it is hidden, so such a button is named only by a
// program-given name.
TlString captionOf(const TlPushButton* button) {
  const TlGraphicsSimpleTextItem* text = button->textItem();
  return text != nullptr && text->isVisible() ? text->text() : TlString();
}

// What classify decides for one item: container marks a node whose descendants become its
// children, and alert is set only for dialogs.
struct Kind {
  TlAccessibleRole role = TlAccessibleRole::None;
  bool container = false;  // its nodes go inside it
  TlString name;
  TlString value;
  std::uint32_t states = 0;
  bool alert = false;
};

// What |item| is as a node; role None: looked through.
Kind classify(TlGraphicsItem* item) {
  // Tests run in a fixed order and the first match wins. A check box is tried before push button
  // because captionOf takes it as a push button.
  Kind kind;
  const TlAccessibleRole given = tlAccessibleRoleOverride(item);
  if (auto* box = tlObjectCast<TlCheckBox>(item)) {
    kind.role = TlAccessibleRole::CheckButton;
    kind.name = captionOf(box);
    if (box->isChecked()) kind.states |= TlAccessibleState::Checked;
  } else if (auto* bar = tlObjectCast<TlScrollBar>(item)) {
    kind.role = TlAccessibleRole::ScrollBar;
    kind.name = TlString(bar->orientation() == TlScrollBar::Vertical ? L"垂直滚动条" : L"水平滚动条");
    kind.value = percent(bar->value(), bar->minimum(), bar->maximum());
  } else if (auto* button = tlObjectCast<TlPushButton>(item)) {
    kind.role = TlAccessibleRole::PushButton;
    kind.name = captionOf(button);
  } else if (auto* progress = tlObjectCast<TlProgressBar>(item)) {
    kind.role = TlAccessibleRole::ProgressBar;
    kind.value = percent(progress->value(), progress->minimum(), progress->maximum());
    kind.states |= TlAccessibleState::ReadOnly;
  } else if (tlObjectCast<TlScrollArea>(item) != nullptr) {
    kind.role = TlAccessibleRole::Pane;
    kind.container = true;
  } else if (auto* label = tlObjectCast<TlLabel>(item)) {
    if (label->textItem() != nullptr) kind.name = label->textItem()->text();
    kind.role = TlAccessibleRole::StaticText;
    kind.states |= TlAccessibleState::ReadOnly;
  } else if (auto* text = tlObjectCast<TlGraphicsSimpleTextItem>(item)) {
    kind.name = text->text();
    kind.role = TlAccessibleRole::StaticText;
    kind.states |= TlAccessibleState::ReadOnly;
  }
  if (given != TlAccessibleRole::None) {
    // A program-given role on a plain item makes a container (a dialog);
    // on a widget it only renames the role (a button that is a link).
    if (kind.role == TlAccessibleRole::None) kind.container = true;
    kind.role = given;
  }
  // A program-given name replaces the caption or text, and trimming applies to either.
  const TlString programName = tlAccessibleName(item);
  if (!programName.isEmpty()) kind.name = programName;
  kind.name = trimmed(kind.name);
  // A nameless static text becomes None, so walk looks through it.
  if (kind.role == TlAccessibleRole::StaticText && kind.name.isEmpty()) kind.role = TlAccessibleRole::None;
  if (kind.role == TlAccessibleRole::Link) kind.states |= TlAccessibleState::Linked;
  kind.alert = kind.role == TlAccessibleRole::Dialog && tlAccessibleAlert(item);
  return kind;
}

// True when the item or any of its ancestors is disabled.
bool disabledHere(const TlGraphicsItem* item) {
  for (const TlGraphicsItem* i = item; i != nullptr; i = i->parentItem())
    if (!i->isEnabled()) return true;
  return false;
}

// Whether the mouse at the centre of |item| would reach another item first.
bool coveredAtCentre(TlGraphicsItem* item, TlGraphicsScene* scene) {
  // The first item at the centre that is visible and takes the left button decides. A skipped item
  // flagged ItemBlocksItemsBelow ends the search as not covered. The item is covered when that
  // item is neither it nor related to it by ancestry; an empty rectangle is never covered.
  const RectF r = item->sceneBoundingRect();
  if (tlIsEmpty(r)) return false;
  const PointF centre{r.x + r.width / 2, r.y + r.height / 2};
  for (TlGraphicsItem* hit : scene->itemsAt(centre)) {
    if (!hit->isVisible() || !hit->acceptsButton(TlGraphicsItem::LeftButton)) {
      if (hit->hasFlag(TlGraphicsItem::ItemBlocksItemsBelow)) return false;
      continue;
    }
    return !(hit == item || item->isAncestorOf(hit) || hit->isAncestorOf(item));
  }
  return false;
}

// The bounding rectangle cut by every ancestor that clips its children or keeps them in its own
// rect.
RectF visibleSceneRect(const TlGraphicsItem* item) {
  RectF r = item->sceneBoundingRect();
  for (const TlGraphicsItem* a = item->parentItem(); a != nullptr; a = a->parentItem()) {
    if (a->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape) || a->hasFlag(TlGraphicsItem::ItemChildrenInOwnRect))
      r = tlIntersected(r, a->sceneBoundingRect());
  }
  return r;
}

// Appends nodes to the tree's vector and links them by index. Indexes rather than pointers are
// used because emplace_back may reallocate the vector.
class Builder {
 public:
  Builder(TlGraphicsScene* scene, const TlTransform& toClient, const RectF& client,
          std::vector<TlAccessibleNode>& nodes)
      : scene_(scene), toClient_(toClient), client_(client), nodes_(nodes) {}

  // Adds the nodes under |item| (itself included) to |parent|'s list.
  void walk(TlGraphicsItem* item, int parent, std::vector<int>& into) {
    // An invisible, fully transparent or ignored item hides its whole subtree.
    if (!item->isVisible() || item->opacity() <= kInvisibleOpacity || tlAccessibleIgnored(item)) return;
    Kind kind = classify(item);
    if (kind.role == TlAccessibleRole::None) {
      // A looked-through item's children join the same parent list as the item would have.
      for (TlGraphicsItem* child : item->sortedChildren()) walk(child, parent, into);
      return;
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    {
      TlAccessibleNode& node = nodes_.back();
      node.id = item->serial();
      node.role = kind.role;
      node.alert = kind.alert;
      node.name = kind.name;
      node.value = kind.value;
      node.parent = parent;
      node.item = item;
      node.states = kind.states | statesOf(item, kind.role);
      RectF shown = tlIntersected(toClient_.mapRect(visibleSceneRect(item)), client_);
      // Nothing shows: the node is marked offscreen and keeps its unclipped top-left position with
      // zero size, so hitTest skips it.
      if (tlIsEmpty(shown)) {
        node.states |= TlAccessibleState::Offscreen;
        const RectF whole = toClient_.mapRect(item->sceneBoundingRect());
        shown = RectF{whole.x, whole.y, 0, 0};
      }
      node.rect = shown;
    }
    into.push_back(index);
    if (!kind.container) return;
    std::vector<int> children;
    for (TlGraphicsItem* child : item->sortedChildren()) walk(child, index, children);
    nodes_[static_cast<std::size_t>(index)].children = std::move(children);
  }

  void sortVisually(std::vector<int>& list) const {
    // Rows go top to bottom. A node joins a row while its top is above the middle of the row's
    // first node, and nodes in a row are ordered by x. Example: ok (top 98, height 20, middle 108)
    // and check (top 100) share a row, so check at x 20 comes before ok at x 200. Stable sorts
    // keep the stacking order on ties.
    std::vector<int> byTop(list);
    std::stable_sort(byTop.begin(), byTop.end(), [this](int a, int b) { return rectOf(a).y < rectOf(b).y; });
    list.clear();
    std::size_t rowStart = 0;
    while (rowStart < byTop.size()) {
      const RectF& first = rectOf(byTop[rowStart]);
      const double rowMiddle = first.y + first.height / 2;
      std::size_t rowEnd = rowStart + 1;
      while (rowEnd < byTop.size() && rectOf(byTop[rowEnd]).y < rowMiddle) ++rowEnd;
      std::vector<int> row(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                           byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
      std::stable_sort(row.begin(), row.end(), [this](int a, int b) { return rectOf(a).x < rectOf(b).x; });
      list.insert(list.end(), row.begin(), row.end());
      rowStart = rowEnd;
    }
  }

  // Runs only after walk has finished, since ordering needs every rectangle.
  void sortAll(std::vector<int>& topLevel) {
    sortVisually(topLevel);
    for (TlAccessibleNode& node : nodes_) sortVisually(node.children);
  }

 private:
  const RectF& rectOf(int index) const { return nodes_[static_cast<std::size_t>(index)].rect; }

  std::uint32_t statesOf(TlGraphicsItem* item, TlAccessibleRole role) const {
    // Unavailable comes from a disabled item or ancestor, or from an operable role covered at its
    // centre. Focusable requires both the flag and an operable role. Focused is set on every node
    // whose item is or contains the focus item, and build later narrows it.
    std::uint32_t states = 0;
    if (disabledHere(item) || (tlAccessibleRoleIsOperable(role) && coveredAtCentre(item, scene_)))
      states |= TlAccessibleState::Unavailable;
    if (item->hasFlag(TlGraphicsItem::ItemIsFocusable) && tlAccessibleRoleIsOperable(role))
      states |= TlAccessibleState::Focusable;
    TlGraphicsItem* focus = scene_->focusItem();
    if (focus != nullptr && (focus == item || item->isAncestorOf(focus))) states |= TlAccessibleState::Focused;
    return states;
  }

  TlGraphicsScene* scene_;
  TlTransform toClient_;
  RectF client_;
  std::vector<TlAccessibleNode>& nodes_;
};

const std::vector<int>& noChildren() {
  // A static empty list, so childrenOf can return a reference for an out-of-range index.
  static const std::vector<int> none;
  return none;
}

}  // namespace

TlAccessibleTree TlAccessibleTree::build(TlGraphicsScene* scene, const TlTransform& sceneToClient,
                                         const RectF& client) {
  TlAccessibleTree tree;
  // A null scene gives an empty tree.
  if (scene == nullptr) return tree;
  Builder builder(scene, sceneToClient, client, tree.nodes_);
  // Topmost-first order reversed puts the bottom item first, so sibling lists start in stacking
  // order before the visual sort.
  std::vector<TlGraphicsItem*> tops = scene->topLevelItems();
  TlGraphicsItem::sortTopmostFirst(tops);
  std::reverse(tops.begin(), tops.end());
  for (TlGraphicsItem* top : tops) builder.walk(top, -1, tree.topLevel_);
  builder.sortAll(tree.topLevel_);
  // A node's focus is also on the nodes around it (a dialog holding the
  // focused button): keep it on the innermost one only.
  for (TlAccessibleNode& node : tree.nodes_) {
    if ((node.states & TlAccessibleState::Focused) == 0) continue;
    // Clearing focus on any node with a focused child leaves it only on the innermost node,
    // because a parent's children are checked before they themselves are changed.
    for (int child : node.children)
      if ((tree.nodes_[static_cast<std::size_t>(child)].states & TlAccessibleState::Focused) != 0)
        node.states &= ~TlAccessibleState::Focused;
  }
  return tree;
}

const std::vector<int>& TlAccessibleTree::childrenOf(int index) const {
  // Any negative index means the window, whose children are the top-level nodes.
  if (index < 0) return topLevel_;
  if (static_cast<std::size_t>(index) >= nodes_.size()) return noChildren();
  return nodes_[static_cast<std::size_t>(index)].children;
}

int TlAccessibleTree::indexOf(std::uint32_t id) const {
  // Id 0 is answered -1 at once; any other id is found by a linear scan.
  if (id == 0) return -1;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == id) return static_cast<int>(i);
  return -1;
}

int TlAccessibleTree::hitTest(const PointF& clientPoint) const {
  // Descends one level at a time. At each level it keeps the containing, non-offscreen node
  // stacked highest according to isAbove, then searches that node's children. It returns the last
  // node found, or -1 when no top-level node contains the point.
  int found = -1;
  const std::vector<int>* level = &topLevel_;
  for (;;) {
    int best = -1;
    for (int index : *level) {
      const TlAccessibleNode& node = nodes_[static_cast<std::size_t>(index)];
      if ((node.states & TlAccessibleState::Offscreen) != 0 || !tlContains(node.rect, clientPoint)) continue;
      if (best < 0 || TlGraphicsItem::isAbove(node.item, nodes_[static_cast<std::size_t>(best)].item)) best = index;
    }
    if (best < 0) return found;
    found = best;
    level = &nodes_[static_cast<std::size_t>(best)].children;
  }
}

int TlAccessibleTree::navigate(int from, TlAccessibleDirection direction) const {
  // From -1 these give the ends of the top-level list, and an out-of-range index gives -1.
  if (direction == TlAccessibleDirection::FirstChild || direction == TlAccessibleDirection::LastChild) {
    const std::vector<int>& children = childrenOf(from);
    if (children.empty() || (from >= 0 && static_cast<std::size_t>(from) >= nodes_.size())) return -1;
    return direction == TlAccessibleDirection::FirstChild ? children.front() : children.back();
  }
  // Next and Previous need a real node: the window itself has no siblings.
  if (from < 0 || static_cast<std::size_t>(from) >= nodes_.size()) return -1;
  const std::vector<int>& siblings = childrenOf(nodes_[static_cast<std::size_t>(from)].parent);
  const auto at = std::find(siblings.begin(), siblings.end(), from);
  if (at == siblings.end()) return -1;
  if (direction == TlAccessibleDirection::Next) return at + 1 == siblings.end() ? -1 : *(at + 1);
  return at == siblings.begin() ? -1 : *(at - 1);
}

int TlAccessibleTree::focused() const {
  // Returns the first node in index order that still carries the focused state.
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if ((nodes_[i].states & TlAccessibleState::Focused) != 0) return static_cast<int>(i);
  return -1;
}

TlAccessibleNode tlAccessibleHiddenNode(TlGraphicsItem* item) {
  // Not part of any tree: parent -1, no rectangle and no children. Unavailable comes only from
  // being disabled here, not from being covered.
  TlAccessibleNode node;
  if (item == nullptr) return node;
  const Kind kind = classify(item);
  node.id = item->serial();
  node.role = kind.role;
  node.alert = kind.alert;
  node.name = kind.name;
  node.value = kind.value;
  node.states = kind.states | TlAccessibleState::Invisible;
  if (disabledHere(item)) node.states |= TlAccessibleState::Unavailable;
  node.item = item;
  return node;
}
