// TlScrollBar ('SLBR') and its handler TlScrollBarEventHandler ('SBEH').
//
// A track picture ("tlgui:scroll_bk.png") with a movable thumb (a
// TlPushButton named "thumb", 50 pixels long) and a value that is a
// fraction of the track from 0 to 1 (minimum 0, maximum 1, step 0.1 - fixed
// after construction). Orientation 2 is vertical (the default), 1
// horizontal.
//
// Track length: the bar's length less the thumb's length and the thumb's
// two anchor margins along the bar; the thumb sits at track start (its
// leading margin) + track length x value.
//
// Input: a wheel notch away from the user steps back by the step, towards
// the user forward; a click on the track beyond the thumb steps forward,
// before it back, on the thumb nothing; dragging the thumb moves the value
// by the dragged pixels / track length, and the thumb follows the value.
// Steps clamp to [minimum, maximum]; setValue stores what it is given.
//
// When the bar's parent is a TlScrollArea, every value change scrolls it:
// value / (maximum - minimum) becomes the area's vertical (or horizontal)
// fraction.
//
// Ownership: the thumb is a child of the bar. Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/scene/tl_widget_item.h"

class TlEvent;
class TlPushButton;
class TlScrollArea;

class TlScrollBar : public TlWidgetItem {
  TL_OBJECT(TlScrollBar)

 public:
  enum Orientation : std::int32_t { Horizontal = 1, Vertical = 2 };

  explicit TlScrollBar(TlGraphicsItem* parent = nullptr);

  void setValue(double value);
  double value() const { return value_; }
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  double step() const { return step_; }
  void setOrientation(std::int32_t orientation);
  std::int32_t orientation() const { return orientation_; }

  void stepBack(double amount);
  void stepForward(double amount);
  // Positive: forward by |delta|; otherwise back by -|delta|.
  void move(double delta);

  double trackLength() const;
  double trackStart() const;
  // A distance in pixels along the bar as a change of value.
  double pixelsToValue(double pixels) const;

  // Puts the thumb where the value says; then scrolls the area, if any.
  void placeThumb();
  void driveArea();

  TlPushButton* thumb() const { return thumb_; }
  TlScrollArea* area() const { return area_; }

  void setVisualState(std::uint32_t bit, bool on) override;

 private:
  void onThumbDrag(TlRttiObject* sender, TlEvent* event);

  double minimum_ = 0;
  double maximum_ = 1;
  double value_ = 0;
  double step_ = 0.1;
  std::int32_t orientation_ = Vertical;
  TlPushButton* thumb_ = nullptr;
  TlScrollArea* area_ = nullptr;
};

class TlScrollBarEventHandler : public TlWidgetEventHandler {
  TL_OBJECT(TlScrollBarEventHandler)

 public:
  explicit TlScrollBarEventHandler(TlScrollBar* bar = nullptr);

  void mouseWheel(TlMouseWheelEvent* event) override;
  void mouseMove(TlMouseMoveEvent*) override {}
  void mouseDoubleClick(TlMouseDbClickEvent*) override {}
  void mouseClicked(TlMouseClickedEvent* event) override;
  void keyDown(TlKeyDownEvent*) override {}
  void keyUp(TlKeyUpEvent*) override {}
  void charInput(TlCharEvent*) override {}
  void dragStart(TlDragStartEvent*) override {}
  void dragEnd(TlDragEndEvent*) override {}

 private:
  TlScrollBar* bar() const;
};
