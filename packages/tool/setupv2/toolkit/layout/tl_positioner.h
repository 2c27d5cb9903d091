// Positioners: items that line their children up one after another.
//
// TlBasePositioner ('GBPR') keeps its children in stacking order (bottom
// first), skips those that are hidden or have a zero width or height, and
// sizes itself to the content (implicit size; applied to its own width and
// height unless switched off). TlRowPositioner ('GRPR') sets the children's
// x: 0, then each next one at the previous x + width + spacing; its height
// is the tallest child's. TlColumnPositioner ('GCPR') does the same with y
// and heights. An empty positioner's length is -spacing (the last spacing
// is taken back even when there was none).
//
// When the layout runs: when a child is added or removed, when a child
// changes geometry, visibility or position, and on setSpacing. It never
// re-enters itself: changes it makes to children while it runs do not
// start another layout.
//
// A row child anchored with left, right, horizontalCenter, fill or
// centerIn (a column child: top, bottom, verticalCenter, fill, centerIn)
// fights the positioner; the positioner writes one diagnostic line about
// it (once per positioner) and still places the child.
//
// Ownership: children belong to the positioner as to any item; it listens
// to them and stops listening when they leave or when it dies.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_item_change.h"

class TlBasePositioner : public TlGraphicsItem, public TlItemChangeListener {
  TL_OBJECT(TlBasePositioner)

 public:
  enum Direction : std::int32_t { NoDirection = 0, Horizontal = 1, Vertical = 2, BothDirections = 3 };

  explicit TlBasePositioner(TlGraphicsItem* parent = nullptr);
  ~TlBasePositioner() override;

  void setSpacing(double spacing);
  double spacing() const { return spacing_; }
  std::int32_t direction() const { return direction_; }
  double implicitWidth() const { return implicitWidth_; }
  double implicitHeight() const { return implicitHeight_; }
  // Whether the implicit size is applied to the positioner's own size.
  void setApplyImplicitSize(bool width, bool height);

  // Lays the children out now.
  void layout();

  void itemChanged(std::int32_t change, const TlVariant& newValue, const TlVariant& oldValue) override;
  void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant& newValue,
                    const TlVariant& oldValue) override;

 protected:
  TlBasePositioner(TlGraphicsItem* parent, std::int32_t direction);

 private:
  struct Entry {
    TlGraphicsItem* item;
    bool isNew;
    bool shown;
  };

  void forget(TlGraphicsItem* item);
  void warnAboutAnchors(TlGraphicsItem* child);

  std::vector<Entry> entries_;
  double spacing_ = 0;
  std::int32_t direction_;
  double implicitWidth_ = 0;
  double implicitHeight_ = 0;
  bool applyWidth_ = true;
  bool applyHeight_ = true;
  bool layingOut_ = false;
  bool anchorWarningGiven_ = false;
};

class TlRowPositioner : public TlBasePositioner {
  TL_OBJECT(TlRowPositioner)

 public:
  explicit TlRowPositioner(TlGraphicsItem* parent = nullptr) : TlBasePositioner(parent, Horizontal) {}
};

class TlColumnPositioner : public TlBasePositioner {
  TL_OBJECT(TlColumnPositioner)

 public:
  explicit TlColumnPositioner(TlGraphicsItem* parent = nullptr) : TlBasePositioner(parent, Vertical) {}
};
