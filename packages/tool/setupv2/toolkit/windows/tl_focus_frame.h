// TlFocusFrameItem: the keyboard focus indicator of a frame window. A
// see-through item over the whole window (the frame puts it on its popup
// layer) that draws a ring around the item its navigator indicates: a
// white line on the item's outer edge, then a line of the window's accent
// colour - so the ring shows on light grounds and on coloured buttons.
// Nothing is drawn while the navigator indicates nothing (before the
// keyboard first moved the focus), so windows used with the mouse only
// look exactly as before.
//
// The ring lies outside the item: when the indicated item changes by other
// means than a key (hidden, moved, focus set by code), the next paint
// notices and schedules a repaint of where the old ring was.
//
// It takes no mouse button, no hover and no focus: clicks, hover and the
// frame's caption hit test go to the items below.
//
// Ownership: an item owned by its parent; the navigator must outlive it.
// Thread: the UI thread only.
#pragma once

#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_color.h"

class TlKeyboardNavigator;

class TlFocusFrameItem : public TlGraphicsItem {
 public:
  static constexpr double kCornerRadius = 3;

  TlFocusFrameItem(TlGraphicsItem* parent, const TlKeyboardNavigator* navigator);

  void setColor(TlColor colour);
  TlColor color() const { return colour_; }
  // The ring's rectangle in this item's coordinates (the outer line's
  // outer edge); empty when nothing is indicated.
  RectF ringRect() const;

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  const TlKeyboardNavigator* navigator_;
  TlColor colour_;
  RectF lastRing_;  // scene coordinates
};
