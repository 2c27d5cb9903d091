/*
 * Positions and sizes one item from lines of its parent or its siblings: edges, centres and a
 * baseline, or a whole target to fill or to centre in. Setters check each request, keep the target
 * and margin in a slot, and count the item's uses of each target, listening to a target while any
 * use remains; nothing is laid out until setComplete(true). A target's size or position change, or
 * the item's own size change, reaches itemNotified, which picks the kinds of update to run. react
 * runs them nested, or past a nesting limit queues them on a queue shared by every anchors object
 * and drains it when the outermost reaction returns. Fill takes precedence over centerIn, and
 * centerIn over line anchors.
 */
#include "toolkit/layout/tl_anchors.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_item_diagnostic.h"
#include "toolkit/scene/tl_rect_ops.h"

namespace {

constexpr std::uint32_t kHorizontalLines = TlAnchorLeft | TlAnchorRight | TlAnchorHorizontalCenter;
constexpr std::uint32_t kVerticalLines = TlAnchorTop | TlAnchorBottom | TlAnchorVerticalCenter | TlAnchorBaseline;
// A target is watched for its size, its moves, and its destruction, so that its refs can be
// dropped.
constexpr std::uint32_t kListenMask = TlListenSceneGeometry | TlListenDestroyed | TlListenPosition;

// True only for a single bit from the axis set: Left gives true, Left|Right fails the power-of-two
// test, and Top fails the mask.
bool isHorizontal(std::uint32_t line) { return line != 0 && (line & ~kHorizontalLines) == 0 && (line & (line - 1)) == 0; }
bool isVertical(std::uint32_t line) { return line != 0 && (line & ~kVerticalLines) == 0 && (line & (line - 1)) == 0; }

}  // namespace

TlAnchors::TlAnchors(TlGraphicsItem* item) : item_(item) {
  // Its own size matters where its position depends on it.
  item_->addChangeListener(this, TlListenSceneGeometry);
}

// Leaving the queue first keeps a drain in progress from running a destroyed object. item_ must
// still exist here, since its listener is removed last.
TlAnchors::~TlAnchors() {
  leaveQueue();
  for (auto& entry : dependencies_) entry.first->removeChangeListener(this);
  dependencies_.clear();
  item_->removeChangeListener(this);
}

// Only a single line maps to a slot; a combination of lines, or none, gives -1, which setLine
// ignores.
int TlAnchors::slotOf(std::uint32_t line) {
  switch (line) {
    case TlAnchorLeft: return LeftSlot;
    case TlAnchorRight: return RightSlot;
    case TlAnchorTop: return TopSlot;
    case TlAnchorBottom: return BottomSlot;
    case TlAnchorHorizontalCenter: return HorizontalCenterSlot;
    case TlAnchorVerticalCenter: return VerticalCenterSlot;
    case TlAnchorBaseline: return BaselineSlot;
    default: return -1;
  }
}

void TlAnchors::diagnostic(const WChar* message) const {
  TlString line = item_->name();
  if (!line.isEmpty()) line += WChar(' ');
  line += TlString(message);
  tlItemDiagnostic(line);
}

// The self check comes second because an item always shares its own parent and so passes the first
// test.
bool TlAnchors::checkTarget(TlGraphicsItem* target) const {
  if (target != item_->parentItem() && target->parentItem() != item_->parentItem()) {
    diagnostic(KW("Cannot anchor to an item that isn't a parent or sibling."));
    return false;
  }
  if (target == item_) {
    diagnostic(KW("Cannot anchor item to self."));
    return false;
  }
  return true;
}

void TlAnchors::addDependency(TlGraphicsItem* target) {
  if (target == nullptr) return;
  // The count is the number of uses of one target (line slots, fill, centerIn). Left and right
  // both on the parent make it 2 with a single listener.
  if (dependencies_[target]++ == 0) target->addChangeListener(this, kListenMask);
}

void TlAnchors::removeDependency(TlGraphicsItem* target) {
  if (target == nullptr) return;
  auto it = dependencies_.find(target);
  if (it == dependencies_.end()) return;
  if (--it->second <= 0) {
    dependencies_.erase(it);
    // The item itself keeps the listener it registered at construction.
    if (target != item_) target->removeChangeListener(this);
  }
}

void TlAnchors::setLine(std::uint32_t line, const TlAnchorRef& ref) {
  const int slot = slotOf(line);
  if (slot < 0) return;
  // Nothing to do when the same ref is already active, or when an empty slot is cleared again.
  if (refs_[slot] == ref && ((lines_ & line) != 0 || ref.item == nullptr)) return;

  // Clearing needs both a null item and no line; a null item with a line is reported below.
  if (ref.item == nullptr && ref.line == TlAnchorNone) {
    // Clearing: the item stays where it is.
    removeDependency(refs_[slot].item);
    refs_[slot] = TlAnchorRef();
    lines_ &= ~line;
    return;
  }
  if (ref.item == nullptr) {
    diagnostic(KW("Cannot anchor to a null item."));
    return;
  }
  if (isHorizontal(line) && !isHorizontal(ref.line)) {
    diagnostic(KW("Cannot anchor a horizontal edge to a vertical edge."));
    return;
  }
  if (isVertical(line) && !isVertical(ref.line)) {
    diagnostic(KW("Cannot anchor a vertical edge to a horizontal edge."));
    return;
  }
  if (!checkTarget(ref.item)) return;

  // wasSet tells whether the line was active before, so a conflict only removes a bit this call
  // added. Example: with top set, asking for baseline sets the bit, finds baseline together with
  // top, removes baseline again and reports; top keeps working.
  const std::uint32_t wasSet = lines_ & line;
  lines_ |= line;
  const WChar* conflict = nullptr;
  if ((lines_ & kHorizontalLines) == kHorizontalLines) {
    conflict = KW("Cannot specify left, right, and hcenter anchors.");
  } else if ((lines_ & (TlAnchorTop | TlAnchorBottom | TlAnchorVerticalCenter)) ==
             (TlAnchorTop | TlAnchorBottom | TlAnchorVerticalCenter)) {
    conflict = KW("Cannot specify top, bottom, and vcenter anchors.");
  } else if ((lines_ & TlAnchorBaseline) != 0 &&
             (lines_ & (TlAnchorTop | TlAnchorBottom | TlAnchorVerticalCenter)) != 0) {
    conflict = KW("Baseline anchor cannot be used in conjunction with top, bottom, or vcenter anchors.");
  }
  if (conflict != nullptr) {
    if (wasSet == 0) lines_ &= ~line;
    diagnostic(conflict);
    return;
  }

  // The old target's use is released before the new one is counted; for the same target the count
  // drops and rises again.
  removeDependency(refs_[slot].item);
  refs_[slot] = ref;
  addDependency(ref.item);
  // Only the axis of the changed line is laid out.
  if (isHorizontal(line)) {
    updateHorizontal();
  } else {
    updateVertical();
  }
}

// Clearing fill lays the item out by whatever remains: centerIn, else its lines.
void TlAnchors::setFill(TlGraphicsItem* target) {
  if (target == fill_) return;
  if (target != nullptr && !checkTarget(target)) return;
  removeDependency(fill_);
  fill_ = target;
  addDependency(target);
  if (target != nullptr) {
    updateFill();
  } else {
    updateAll();
  }
}

void TlAnchors::setCenterIn(TlGraphicsItem* target) {
  if (target == centerIn_) return;
  if (target != nullptr && !checkTarget(target)) return;
  removeDependency(centerIn_);
  centerIn_ = target;
  addDependency(target);
  if (target != nullptr) {
    updateCenterIn();
  } else {
    updateAll();
  }
}

// The slot index is used as given. Centre offsets go to centerIn when it is set, and other margins
// to fill; otherwise the margin's axis is laid out, with the baseline margin counting as vertical.
void TlAnchors::setMargin(int slot, double value) {
  if (margins_[slot] == value) return;
  margins_[slot] = value;
  if (slot == HorizontalCenterSlot || slot == VerticalCenterSlot) {
    if (centerIn_ != nullptr) {
      updateCenterIn();
      return;
    }
  } else if (fill_ != nullptr) {
    updateFill();
    return;
  }
  if (slot == LeftSlot || slot == RightSlot || slot == HorizontalCenterSlot) {
    updateHorizontal();
  } else {
    updateVertical();
  }
}

// A side follows the common margin only while it is 0 or still equal to the previous common value.
// Example: common 4 and left set to 10; setMargins(6) moves right, top and bottom to 6 and leaves
// left at 10.
void TlAnchors::setMargins(double m) {
  const double previous = margins_[MarginsSlot];
  for (int slot : {LeftSlot, RightSlot, TopSlot, BottomSlot}) {
    if (margins_[slot] == 0 || margins_[slot] == previous) setMargin(slot, m);
  }
  margins_[MarginsSlot] = m;
}

// Layout is held back until complete. Turning it on lays out once; turning it off only stops later
// updates.
void TlAnchors::setComplete(bool complete) {
  if (complete == complete_) return;
  complete_ = complete;
  if (complete) updateAll();
}

// Read from the item's baselineOffset property; 0 when the property is absent.
double TlAnchors::baselineOffsetOf(const TlGraphicsItem* item) {
  static const TlString kName(KW("baselineOffset"));
  return item->properties().count(kName) != 0 ? item->properties().at(kName).toDouble() : 0.0;
}

// The item's position is in its parent's coordinates, so the parent's lines start at 0 while a
// sibling's are offset by its x and y. Example: a sibling at x 20 with width 50 gives right 70 and
// centre 45.
double TlAnchors::linePosition(const TlAnchorRef& ref) const {
  const TlGraphicsItem* t = ref.item;
  const bool parent = t == item_->parentItem();
  const double x = parent ? 0 : t->x();
  const double y = parent ? 0 : t->y();
  switch (ref.line) {
    case TlAnchorLeft: return x;
    case TlAnchorRight: return x + t->width();
    case TlAnchorHorizontalCenter: return x + t->width() / 2;
    case TlAnchorTop: return y;
    case TlAnchorBottom: return y + t->height();
    case TlAnchorVerticalCenter: return y + t->height() / 2;
    case TlAnchorBaseline: return y + baselineOffsetOf(t);
    default: return 0;
  }
}

void TlAnchors::updateHorizontal() {
  if (fill_ != nullptr || centerIn_ != nullptr || !complete_ || (lines_ & kHorizontalLines) == 0) return;
  // The depth allows one nested run of the same object, such as one started by its own width
  // change, and reports a third as a loop.
  if (horizontalDepth_ >= 2) {
    diagnostic(KW("Possible anchor loop detected on horizontal anchor."));
    return;
  }
  ++horizontalDepth_;
  const double lm = margins_[LeftSlot], rm = margins_[RightSlot], hc = margins_[HorizontalCenterSlot];
  // Example: parent 200 wide, left and right on its edges with margins of 10 each: left is 10,
  // width is (200 − 10) − 10 = 180, and x is 10.
  if ((lines_ & TlAnchorLeft) != 0) {
    const double left = linePosition(refs_[LeftSlot]) + lm;
    if ((lines_ & TlAnchorRight) != 0) {
      item_->setWidth((linePosition(refs_[RightSlot]) - rm) - left);
    } else if ((lines_ & TlAnchorHorizontalCenter) != 0) {
      item_->setWidth(2 * ((linePosition(refs_[HorizontalCenterSlot]) + hc) - left));
    }
    item_->setX(left);
  } else if ((lines_ & TlAnchorRight) != 0) {
    const double right = linePosition(refs_[RightSlot]) - rm;
    if ((lines_ & TlAnchorHorizontalCenter) != 0) {
      item_->setWidth(2 * (right - (linePosition(refs_[HorizontalCenterSlot]) + hc)));
    }
    // With right alone, the current width decides x: a right edge at 150 and width 40 give x 110.
    item_->setX(right - item_->width());
  } else {
    // Only the horizontal centre is set here, so x = centre − width / 2 + offset.
    item_->setX(linePosition(refs_[HorizontalCenterSlot]) - item_->width() / 2 + hc);
  }
  --horizontalDepth_;
}

void TlAnchors::updateVertical() {
  if (fill_ != nullptr || centerIn_ != nullptr || !complete_ || (lines_ & kVerticalLines) == 0) return;
  if (verticalDepth_ >= 2) {
    diagnostic(KW("Possible anchor loop detected on vertical anchor."));
    return;
  }
  ++verticalDepth_;
  const double tm = margins_[TopSlot], bm = margins_[BottomSlot], vc = margins_[VerticalCenterSlot];
  if ((lines_ & TlAnchorTop) != 0) {
    const double top = linePosition(refs_[TopSlot]) + tm;
    if ((lines_ & TlAnchorBottom) != 0) {
      item_->setHeight((linePosition(refs_[BottomSlot]) - bm) - top);
    } else if ((lines_ & TlAnchorVerticalCenter) != 0) {
      item_->setHeight(2 * ((linePosition(refs_[VerticalCenterSlot]) + vc) - top));
    }
    item_->setY(top);
  } else if ((lines_ & TlAnchorBottom) != 0) {
    const double bottom = linePosition(refs_[BottomSlot]) - bm;
    if ((lines_ & TlAnchorVerticalCenter) != 0) {
      item_->setHeight(2 * (bottom - (linePosition(refs_[VerticalCenterSlot]) + vc)));
    }
    item_->setY(bottom - item_->height());
  } else if ((lines_ & TlAnchorVerticalCenter) != 0) {
    item_->setY(linePosition(refs_[VerticalCenterSlot]) - item_->height() / 2 + vc);
  } else {
    // Baseline alone lines up the item's own baseline with the target's. Example: a target at y 30
    // with offset 12, an own offset of 10 and margin 0 give y 32.
    item_->setY(linePosition(refs_[BaselineSlot]) - baselineOffsetOf(item_) + margins_[BaselineSlot]);
  }
  --verticalDepth_;
}

void TlAnchors::updateFill() {
  if (fill_ == nullptr || !complete_) return;
  // A single flag rather than a depth, so any re-entry during a fill is reported. Example: filling
  // a parent 300 × 200 with margins of 5 gives position (5, 5) and size 290 × 190.
  if (fillRunning_) {
    diagnostic(KW("Possible anchor loop detected on fill."));
    return;
  }
  fillRunning_ = true;
  const double lm = margins_[LeftSlot], rm = margins_[RightSlot];
  const double tm = margins_[TopSlot], bm = margins_[BottomSlot];
  TlGraphicsItem* t = fill_;
  if (t == item_->parentItem()) {
    item_->setPos(lm, tm);
  } else {
    item_->setPos(t->x() + lm, t->y() + tm);
  }
  // The target may have gone while the move was announced.
  if (fill_ == t) item_->resize(t->width() - lm - rm, t->height() - tm - bm);
  fillRunning_ = false;
}

void TlAnchors::updateCenterIn() {
  if (centerIn_ == nullptr || fill_ != nullptr || !complete_) return;
  if (centerInDepth_ >= 2) {
    diagnostic(KW("Possible anchor loop detected on centerIn."));
    return;
  }
  ++centerInDepth_;
  TlGraphicsItem* t = centerIn_;
  // Example: a parent 200 wide and an item 50 wide give x 75; a sibling target also adds its own x
  // and y.
  double x = t->width() / 2 - item_->width() / 2 + margins_[HorizontalCenterSlot];
  double y = t->height() / 2 - item_->height() / 2 + margins_[VerticalCenterSlot];
  if (t != item_->parentItem()) {
    x += t->x();
    y += t->y();
  }
  item_->setPos(x, y);
  --centerInDepth_;
}

// Fill wins over centerIn, and both win over line anchors.
void TlAnchors::updateAll() {
  if (fill_ != nullptr) {
    updateFill();
    return;
  }
  if (centerIn_ != nullptr) {
    updateCenterIn();
    return;
  }
  updateHorizontal();
  updateVertical();
}

std::uint32_t TlAnchors::lineOfSlot(int slot) {
  // Index i must be the line whose slot is i in slotOf, since itemNotified and the uses checks
  // walk slots through this table. The eighth entry is no line, so that slot never counts as
  // active.
  static const std::uint32_t lines[] = {TlAnchorLeft,           TlAnchorRight,
                                        TlAnchorTop,            TlAnchorBottom,
                                        TlAnchorVerticalCenter, TlAnchorHorizontalCenter,
                                        TlAnchorBaseline,       TlAnchorNone};
  return slot >= 0 && slot < 8 ? lines[slot] : TlAnchorNone;
}

bool TlAnchors::usesHorizontally(const TlGraphicsItem* target) const {
  for (int slot : {LeftSlot, RightSlot, HorizontalCenterSlot}) {
    // A ref counts only while its line bit is set.
    if (refs_[slot].item == target && (lines_ & lineOfSlot(slot)) != 0) return true;
  }
  return false;
}

bool TlAnchors::usesVertically(const TlGraphicsItem* target) const {
  for (int slot : {TopSlot, BottomSlot, VerticalCenterSlot, BaselineSlot}) {
    if (refs_[slot].item == target && (lines_ & lineOfSlot(slot)) != 0) return true;
  }
  return false;
}

void TlAnchors::itemNotified(std::uint32_t maskBit, TlGraphicsItem* source, const TlVariant& newValue,
                             const TlVariant& oldValue) {
  // For the item itself only a size change matters. A fill dictates its size and position, and
  // centring is redone. An axis is rerun only when it is anchored without its leading edge, since
  // with left or top set the position does not depend on the size. Example: anchored by right
  // only, a width going from 40 to 60 moves x 20 to the left.
  if (source == item_) {
    if (maskBit != TlListenSceneGeometry) return;
    RectF n = newValue.toRectF(), o = oldValue.toRectF();
    const bool widthChanged = !tlFuzzyEqual(n.width, o.width);
    const bool heightChanged = !tlFuzzyEqual(n.height, o.height);
    if (!widthChanged && !heightChanged) return;
    if (fill_ != nullptr) return;
    if (centerIn_ != nullptr) {
      react(RunCenterIn);
      return;
    }
    std::uint32_t kinds = 0;
    if (widthChanged && (lines_ & TlAnchorLeft) == 0 && (lines_ & kHorizontalLines) != 0) kinds |= RunHorizontal;
    if (heightChanged && (lines_ & TlAnchorTop) == 0 && (lines_ & kVerticalLines) != 0) kinds |= RunVertical;
    react(kinds);
    return;
  }

  // A dying target loses all its refs and any fill or centre link. Its dependency is erased
  // without removing the listener, and the item is not laid out again, so it stays where it is.
  if (maskBit == TlListenDestroyed) {
    for (int slot = 0; slot < 8; ++slot) {
      if (refs_[slot].item == source) {
        lines_ &= ~lineOfSlot(slot);
        refs_[slot] = TlAnchorRef();
      }
    }
    if (fill_ == source) fill_ = nullptr;
    if (centerIn_ == source) centerIn_ = nullptr;
    dependencies_.erase(source);
    return;
  }

  // The parent's moves are ignored because its lines are measured from 0, while a sibling's move
  // shifts its lines. Other kinds of notice are ignored.
  const bool isParent = source == item_->parentItem();
  if (maskBit == TlListenSceneGeometry) {
    RectF n = newValue.toRectF(), o = oldValue.toRectF();
    // A move arrives as a position change as well; here only sizes count.
    if (tlFuzzyEqual(n.width, o.width) && tlFuzzyEqual(n.height, o.height)) return;
  } else if (maskBit == TlListenPosition) {
    if (isParent) return;
  } else {
    return;
  }
  if (fill_ == source) {
    react(RunFill);
    return;
  }
  // Another fill target dictates everything, so changes of line targets are ignored.
  if (fill_ != nullptr) return;
  if (centerIn_ == source) {
    react(RunCenterIn);
    return;
  }
  std::uint32_t kinds = 0;
  if (usesHorizontally(source)) kinds |= RunHorizontal;
  if (usesVertically(source)) kinds |= RunVertical;
  react(kinds);
}

// ---- reactions: nested up to a depth, then queued ----
//
// A change travels down a chain of anchored items as nested notifications.
// Past kMaxNesting reactions the rest is queued and run, in order, when the
// outermost reaction returns, so a chain of any length neither overflows
// the stack nor returns before it is laid out. Loops longer than the
// nesting limit are caught by counting how often one anchors object runs
// from the queue in one drain.

namespace {

// 32 nested reactions run before queueing starts; a queued object may run 8 times in one drain
// before it is reported as a loop.
constexpr int kMaxNesting = 32;
constexpr int kMaxQueuedRuns = 8;

}  // namespace

struct TlAnchors::Queue {
  // Counts reactions in progress across all anchors objects; ran lists the objects whose
  // queuedRuns_ must be reset after the drain.
  int depth = 0;
  std::deque<TlAnchors*> pending;  // null where a queued object died
  std::vector<TlAnchors*> ran;     // ran from the queue in this drain
};

TlAnchors::Queue& TlAnchors::queue() {
  static Queue* q = new Queue();  // anchors may die during static destruction
  return *q;
}

void TlAnchors::react(std::uint32_t kinds) {
  if (kinds == 0) return;
  Queue& q = queue();
  // At the limit the kinds are merged into pendingKinds_, and queued_ keeps the object in the
  // queue at most once. Otherwise it runs now, and the reaction that brings depth back to 0 drains
  // the queue.
  if (q.depth >= kMaxNesting) {
    pendingKinds_ |= kinds;
    if (!queued_) {
      queued_ = true;
      q.pending.push_back(this);
    }
    return;
  }
  ++q.depth;
  run(kinds);
  --q.depth;
  if (q.depth == 0) drainQueue();
}

void TlAnchors::drainQueue() {
  Queue& q = queue();
  // Entries are taken in order and may be added while draining. Each run raises depth so that
  // reactions it causes never start a second drain; they run nested, or queue again at the limit.
  // On its ninth run from the queue in one drain, an object's kinds are reported and dropped.
  while (!q.pending.empty()) {
    TlAnchors* a = q.pending.front();
    q.pending.pop_front();
    if (a == nullptr) continue;
    a->queued_ = false;
    const std::uint32_t kinds = a->pendingKinds_;
    a->pendingKinds_ = 0;
    if (a->queuedRuns_ == 0) q.ran.push_back(a);
    if (++a->queuedRuns_ > kMaxQueuedRuns) {
      if ((kinds & RunFill) != 0) a->diagnostic(KW("Possible anchor loop detected on fill."));
      if ((kinds & RunCenterIn) != 0) a->diagnostic(KW("Possible anchor loop detected on centerIn."));
      if ((kinds & RunHorizontal) != 0) a->diagnostic(KW("Possible anchor loop detected on horizontal anchor."));
      if ((kinds & RunVertical) != 0) a->diagnostic(KW("Possible anchor loop detected on vertical anchor."));
      continue;
    }
    ++q.depth;
    a->run(kinds);
    --q.depth;
  }
  for (TlAnchors* a : q.ran) a->queuedRuns_ = 0;
  q.ran.clear();
}

void TlAnchors::leaveQueue() {
  Queue& q = queue();
  if (queued_) {
    // Pending entries are nulled rather than erased, and the drain skips them. Removing the object
    // from ran keeps the final reset away from a destroyed object.
    for (TlAnchors*& a : q.pending) {
      if (a == this) a = nullptr;
    }
  }
  if (queuedRuns_ != 0) q.ran.erase(std::remove(q.ran.begin(), q.ran.end(), this), q.ran.end());
}

void TlAnchors::run(std::uint32_t kinds) {
  // Kinds run in a fixed order: fill, centerIn, horizontal, vertical.
  if ((kinds & RunFill) != 0) updateFill();
  if ((kinds & RunCenterIn) != 0) updateCenterIn();
  if ((kinds & RunHorizontal) != 0) updateHorizontal();
  if ((kinds & RunVertical) != 0) updateVertical();
}

void TlAnchors::anchor(TlAnchorLine line, const TlAnchorRef& ref, double margin) {
  // Sets the line's target and then its margin or offset; any other line, none included, does
  // nothing.
  switch (line) {
    case TlAnchorLeft:
      setLeft(ref);
      setLeftMargin(margin);
      break;
    case TlAnchorRight:
      setRight(ref);
      setRightMargin(margin);
      break;
    case TlAnchorTop:
      setTop(ref);
      setTopMargin(margin);
      break;
    case TlAnchorBottom:
      setBottom(ref);
      setBottomMargin(margin);
      break;
    case TlAnchorHorizontalCenter:
      setHorizontalCenter(ref);
      setHorizontalCenterOffset(margin);
      break;
    case TlAnchorVerticalCenter:
      setVerticalCenter(ref);
      setVerticalCenterOffset(margin);
      break;
    case TlAnchorBaseline:
      setBaseline(ref);
      setBaselineOffset(margin);
      break;
    default:
      break;
  }
}
