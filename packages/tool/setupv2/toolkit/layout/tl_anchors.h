// TlAnchors: ties an item's edges, centre lines or baseline to the lines
// of its parent or of a sibling, with margins; `fill` and `centerIn` are
// shorthands. One object per item, made by TlGraphicsItem::anchors() and
// owned by the item.
//
// Line positions (parent coordinates; x, y are a target's position,
// width, height its rect size):
//   target is the parent:  left 0, right width, hcenter width / 2,
//                          top 0, bottom height, vcenter height / 2,
//                          baseline: the target's baseline offset
//   target is a sibling:   the same plus x (horizontal) or y (vertical)
// An item's baseline offset is its dynamic property "baselineOffset"
// (a double; 0 when absent).
//
// When anchors recompute (and nothing else makes them):
//   - at once when a line, `fill`, `centerIn` or a margin is set to a new
//     value (only the affected direction);
//   - when a target reports a geometry change, except a parent whose size
//     did not change; when a sibling target moves (a parent's move does not
//     matter);
//   - when the anchored item's own size changes and its position depends
//     on it (right without left, a centre line alone, `centerIn`);
//   - when the completion bit is set again (setComplete(true)): all of it.
// While the completion bit is clear nothing is applied. `fill` wins over
// `centerIn`, and both over single lines.
//
// A change travels through chains of anchors synchronously: when the call
// that changed the first item returns, every item that depends on it has
// followed. Deep chains are run from a queue past a nesting depth of 32, so
// their length is not limited by the stack.
//
// Misuse (a null target, crossed directions, a target that is neither the
// parent nor a sibling, the item itself, three lines of one direction,
// baseline with another vertical line) writes one diagnostic line that
// starts with the item's name and changes nothing. A loop between anchors
// is cut after two nested updates of one kind (a loop longer than the
// nesting depth: after one object ran 8 times from the queue), with
// "Possible anchor loop detected on ..." .
//
// Ownership: the anchors do not own their targets. They listen to every
// target (geometry, position, destruction) while any reference uses it;
// a destroyed target is forgotten (its references are cleared).
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_item_change.h"

class TlGraphicsItem;

enum TlAnchorLine : std::uint32_t {
  TlAnchorNone = 0,
  TlAnchorLeft = 1,
  TlAnchorRight = 2,
  TlAnchorTop = 4,
  TlAnchorBottom = 8,
  TlAnchorHorizontalCenter = 16,
  TlAnchorVerticalCenter = 32,
  TlAnchorBaseline = 64,
};

struct TlAnchorRef {
  TlGraphicsItem* item = nullptr;
  std::uint32_t line = TlAnchorNone;
  bool operator==(const TlAnchorRef& o) const { return item == o.item && line == o.line; }
};

class TlAnchors final : public TlItemChangeListener {
 public:
  // Margin slots; references use the same index.
  enum Slot : int {
    LeftSlot = 0,
    RightSlot = 1,
    TopSlot = 2,
    BottomSlot = 3,
    VerticalCenterSlot = 4,
    HorizontalCenterSlot = 5,
    BaselineSlot = 6,
    MarginsSlot = 7,
  };

  explicit TlAnchors(TlGraphicsItem* item);
  ~TlAnchors();
  TlAnchors(const TlAnchors&) = delete;
  TlAnchors& operator=(const TlAnchors&) = delete;

  TlGraphicsItem* item() const { return item_; }

  // A reference with a null item clears the line (no message).
  void setLeft(const TlAnchorRef& ref) { setLine(TlAnchorLeft, ref); }
  void setRight(const TlAnchorRef& ref) { setLine(TlAnchorRight, ref); }
  void setTop(const TlAnchorRef& ref) { setLine(TlAnchorTop, ref); }
  void setBottom(const TlAnchorRef& ref) { setLine(TlAnchorBottom, ref); }
  void setHorizontalCenter(const TlAnchorRef& ref) { setLine(TlAnchorHorizontalCenter, ref); }
  void setVerticalCenter(const TlAnchorRef& ref) { setLine(TlAnchorVerticalCenter, ref); }
  void setBaseline(const TlAnchorRef& ref) { setLine(TlAnchorBaseline, ref); }
  // Ties |line| to |ref| and sets that line's margin (left, right, top,
  // bottom) or offset (centres, baseline) to |margin|, in one call: the
  // way windows are usually put together. Re-lays out like the setters.
  void anchor(TlAnchorLine line, const TlAnchorRef& ref, double margin);
  TlAnchorRef left() const { return refs_[LeftSlot]; }
  TlAnchorRef right() const { return refs_[RightSlot]; }
  TlAnchorRef top() const { return refs_[TopSlot]; }
  TlAnchorRef bottom() const { return refs_[BottomSlot]; }
  TlAnchorRef horizontalCenter() const { return refs_[HorizontalCenterSlot]; }
  TlAnchorRef verticalCenter() const { return refs_[VerticalCenterSlot]; }
  TlAnchorRef baseline() const { return refs_[BaselineSlot]; }
  // Lines set, as a mask of TlAnchorLine values.
  std::uint32_t anchoredLines() const { return lines_; }

  // Null clears.
  void setFill(TlGraphicsItem* target);
  void setCenterIn(TlGraphicsItem* target);
  TlGraphicsItem* fill() const { return fill_; }
  TlGraphicsItem* centerIn() const { return centerIn_; }

  void setLeftMargin(double m) { setMargin(LeftSlot, m); }
  void setRightMargin(double m) { setMargin(RightSlot, m); }
  void setTopMargin(double m) { setMargin(TopSlot, m); }
  void setBottomMargin(double m) { setMargin(BottomSlot, m); }
  void setHorizontalCenterOffset(double m) { setMargin(HorizontalCenterSlot, m); }
  void setVerticalCenterOffset(double m) { setMargin(VerticalCenterSlot, m); }
  void setBaselineOffset(double m) { setMargin(BaselineSlot, m); }
  // Left, right, top and bottom margins that are 0 or still equal to the
  // previous common value take |m|; then the common value becomes |m|.
  void setMargins(double m);
  double leftMargin() const { return margins_[LeftSlot]; }
  double rightMargin() const { return margins_[RightSlot]; }
  double topMargin() const { return margins_[TopSlot]; }
  double bottomMargin() const { return margins_[BottomSlot]; }
  double horizontalCenterOffset() const { return margins_[HorizontalCenterSlot]; }
  double verticalCenterOffset() const { return margins_[VerticalCenterSlot]; }
  double baselineOffset() const { return margins_[BaselineSlot]; }
  double margins() const { return margins_[MarginsSlot]; }

  // Set at construction. Clearing it defers anchoring (e.g. while a window
  // is built); setting it again applies everything.
  void setComplete(bool complete);
  bool isComplete() const { return complete_; }

  // The item's baseline offset (its "baselineOffset" property).
  static double baselineOffsetOf(const TlGraphicsItem* item);

  void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant& newValue,
                    const TlVariant& oldValue) override;

 private:
  enum RunKind : std::uint32_t { RunHorizontal = 1, RunVertical = 2, RunFill = 4, RunCenterIn = 8 };
  struct Queue;
  static Queue& queue();
  void react(std::uint32_t kinds);
  void run(std::uint32_t kinds);
  static void drainQueue();
  void leaveQueue();

  static int slotOf(std::uint32_t line);
  static std::uint32_t lineOfSlot(int slot);
  void setLine(std::uint32_t line, const TlAnchorRef& ref);
  void setMargin(int slot, double value);
  bool checkTarget(TlGraphicsItem* target) const;
  void diagnostic(const WChar* message) const;
  void addDependency(TlGraphicsItem* target);
  void removeDependency(TlGraphicsItem* target);
  double linePosition(const TlAnchorRef& ref) const;
  void updateHorizontal();
  void updateVertical();
  void updateFill();
  void updateCenterIn();
  void updateAll();
  bool usesHorizontally(const TlGraphicsItem* target) const;
  bool usesVertically(const TlGraphicsItem* target) const;

  TlGraphicsItem* item_;
  TlGraphicsItem* fill_ = nullptr;
  TlGraphicsItem* centerIn_ = nullptr;
  TlAnchorRef refs_[8];
  std::uint32_t lines_ = 0;
  double margins_[8] = {};
  bool complete_ = true;
  std::uint8_t horizontalDepth_ = 0;
  std::uint8_t verticalDepth_ = 0;
  std::uint8_t centerInDepth_ = 0;
  bool fillRunning_ = false;
  bool queued_ = false;
  std::uint32_t pendingKinds_ = 0;
  std::uint16_t queuedRuns_ = 0;
  std::map<TlGraphicsItem*, int> dependencies_;
};
