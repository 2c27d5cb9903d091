/*
 * Lines a positioner's children up one after another along one axis and keeps that layout current.
 * layout() rebuilds entries_ from sortedChildren(), listening to each child it has not seen before
 * and dropping any that left. It then walks the shown entries, placing each at a running offset
 * and summing the length along the axis and the largest extent across it. Child notifications
 * (itemNotified), child add and remove changes (itemChanged) and the setters all lead back to
 * layout(). The layingOut_ flag keeps it from re-entering while it moves children.
 */
#include "toolkit/layout/tl_positioner.h"

#include <algorithm>
#include <unordered_set>

#include "toolkit/layout/tl_anchors.h"
#include "toolkit/scene/tl_item_diagnostic.h"
#include "toolkit/scene/tl_rect_ops.h"

TL_DEFINE_CLASS(TlBasePositioner, TlGraphicsItem, tlTypeCode("GBPR"))
TL_REGISTER_CLASS(TlBasePositioner)
TL_DEFINE_CLASS(TlRowPositioner, TlBasePositioner, tlTypeCode("GRPR"))
TL_REGISTER_CLASS(TlRowPositioner)
TL_DEFINE_CLASS(TlColumnPositioner, TlBasePositioner, tlTypeCode("GCPR"))
TL_REGISTER_CLASS(TlColumnPositioner)

namespace {
// Every child is listened to with this mask; a destroyed notice only forgets the child, and the
// other three bits each lay out again.
constexpr std::uint32_t kChildMask = TlListenSceneGeometry | TlListenVisibility | TlListenDestroyed | TlListenPosition;
}

TlBasePositioner::TlBasePositioner(TlGraphicsItem* parent) : TlBasePositioner(parent, NoDirection) {}

TlBasePositioner::TlBasePositioner(TlGraphicsItem* parent, std::int32_t direction)
    : TlGraphicsItem(parent), direction_(direction) {
  setFlag(ItemHasNoContents, true);
}

TlBasePositioner::~TlBasePositioner() {
  // The item destructor deletes the children after this part is gone:
  // they must not call back into it.
  for (const Entry& e : entries_) e.item->removeChangeListener(this);
  entries_.clear();
  // Any layout() reached from the children's own destruction now returns at once, because the flag
  // is never cleared again.
  layingOut_ = true;
}

void TlBasePositioner::setSpacing(double spacing) {
  // An unchanged value returns without laying out; any other value lays out at once, including one
  // that makes the content length negative.
  if (spacing == spacing_) return;
  spacing_ = spacing;
  layout();
}

void TlBasePositioner::setApplyImplicitSize(bool width, bool height) {
  applyWidth_ = width;
  applyHeight_ = height;
  // Lays out even when neither flag changed, so the implicit size is always refreshed after this
  // call.
  layout();
}

void TlBasePositioner::forget(TlGraphicsItem* item) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == item; });
  // An item that is not tracked is ignored, so a child already forgotten on its destroyed notice
  // is not unhooked a second time when its child-removed change arrives.
  if (it == entries_.end()) return;
  entries_.erase(it);
  item->removeChangeListener(this);
}

void TlBasePositioner::itemChanged(std::int32_t change, const TlVariant& newValue, const TlVariant& oldValue) {
  TlGraphicsItem::itemChanged(change, newValue, oldValue);
  if (change == TlItemChildRemoved) {
    // For this change the new value carries the leaving child's pointer.
    forget(static_cast<TlGraphicsItem*>(newValue.toPointer()));
    layout();
  } else if (change == TlItemChildAdded) {
    layout();
  }
}

void TlBasePositioner::itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant&,
                                    const TlVariant&) {
  if (maskBit == TlListenDestroyed) {
    forget(item);
    return;  // the child-removed change follows and lays out
  }
  layout();
}

void TlBasePositioner::warnAboutAnchors(TlGraphicsItem* child) {
  // Only the first offending child found by a layout is reported; later layouts stay silent for
  // the life of the positioner.
  if (anchorWarningGiven_) return;
  TlAnchors* a = child->anchorsIfAny();
  if (a == nullptr) return;
  // Only a column checks the vertical lines; any other direction that reaches here (Horizontal or
  // BothDirections) is checked against the horizontal lines and gets the Row message.
  const bool column = direction_ == Vertical;
  const std::uint32_t lines = column ? (TlAnchorTop | TlAnchorBottom | TlAnchorVerticalCenter)
                                     : (TlAnchorLeft | TlAnchorRight | TlAnchorHorizontalCenter);
  if ((a->anchoredLines() & lines) == 0 && a->fill() == nullptr && a->centerIn() == nullptr) return;
  anchorWarningGiven_ = true;
  TlString line = name();
  // An unnamed positioner gets the bare message; a named one such as "buttons" gets "buttons
  // Cannot specify ...".
  if (!line.isEmpty()) line += WChar(' ');
  line += TlString(column ? KW("Cannot specify top, bottom, verticalCenter, fill or centerIn anchors for items inside Column")
                          : KW("Cannot specify left, right, horizontalCenter, fill or centerIn anchors for items inside Row"));
  tlItemDiagnostic(line);
}

void TlBasePositioner::layout() {
  // Guards against re-entry from the children's listeners while children are being moved, and
  // skips any layout during destruction.
  if (layingOut_ || (state() & StateBeingDestroyed) != 0) return;
  layingOut_ = true;

  const std::vector<TlGraphicsItem*>& children = sortedChildren();
  std::unordered_set<TlGraphicsItem*> known;
  for (const Entry& e : entries_) known.insert(e.item);
  std::vector<Entry> ordered;
  ordered.reserve(children.size());
  for (TlGraphicsItem* child : children) {
    // A child is new when it was not in the previous entries; erasing it from known leaves only
    // the children that have gone once the loop ends.
    Entry entry{child, known.erase(child) == 0, false};
    if (entry.isNew) child->addChangeListener(this, kChildMask);
    // A hidden child, or one whose width or height is about zero, is not placed and adds nothing
    // to either extent.
    entry.shown = child->isVisible() && !tlFuzzyIsNull(child->width()) && !tlFuzzyIsNull(child->height());
    ordered.push_back(entry);
  }
  // Whatever is left is no longer a child.
  for (TlGraphicsItem* gone : known) gone->removeChangeListener(this);
  entries_ = ordered;

  const bool column = direction_ == Vertical;
  double along = 0, across = 0;
  // Moving a child below may reorder nothing, but it may change the
  // entries' children (listeners run): walk a copy.
  std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) {
    if (!e.shown) continue;
    // A plain base positioner has no direction and gives no warning, but it still computes its
    // implicit size.
    if (direction_ != NoDirection) warnAboutAnchors(e.item);
    if (column) {
      // A new entry is always written; an old one only when its offset drifted, as when a child is
      // moved away and is put back.
      if ((direction_ & Vertical) != 0 && (e.isNew || e.item->y() != along)) e.item->setY(along);
      across = std::max(across, e.item->width());
      // Spacing follows every shown child, including the last, which is taken back below. With
      // spacing 5 and widths 10 and 20: offsets 0 and 15, along ends at 40, length 35.
      along += e.item->height() + spacing_;
    } else {
      if ((direction_ & Horizontal) != 0 && (e.isNew || e.item->x() != along)) e.item->setX(along);
      across = std::max(across, e.item->height());
      along += e.item->width() + spacing_;
    }
  }
  // Clears the flag on the stored entries, not on the walked copy, so the next layout treats these
  // children as known.
  for (Entry& e : entries_) e.isNew = false;
  // With no shown child along stays 0, so the length is minus one spacing.
  const double length = along - spacing_;
  implicitWidth_ = column ? across : length;
  implicitHeight_ = column ? length : across;
  if (applyWidth_) setWidth(implicitWidth_);
  if (applyHeight_) setHeight(implicitHeight_);
  layingOut_ = false;
}
