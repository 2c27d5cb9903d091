/*
 * A scroll bar made of a track frame and a movable push-button thumb. value_ is turned into the
 * thumb's position along the track by placeThumb. When the parent is a TlScrollArea, driveArea
 * turns value_ into a scroll fraction for that area. The value changes through setValue, through
 * steps from the wheel and click handler, and through thumb drags, which pixelsToValue converts
 * into value changes. setOrientation re-anchors the thumb onto the bar's centre line across the
 * axis.
 */
#include "toolkit/widgets/tl_scroll_bar.h"

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlScrollBar, TlWidgetItem, tlTypeCode("SLBR"))
TL_REGISTER_CLASS(TlScrollBar)
TL_DEFINE_CLASS(TlScrollBarEventHandler, TlWidgetEventHandler, tlTypeCode("SBEH"))
TL_REGISTER_CLASS(TlScrollBarEventHandler)

namespace {

// A bar length, track or value span below this is treated as zero.
constexpr double kTiny = 0.00001;

double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

TlScrollBar::TlScrollBar(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  // The area is known only when the bar is made directly under a TlScrollArea; otherwise driveArea
  // does nothing.
  area_ = tlObjectCast<TlScrollArea>(parent);

  TlGraphicsFrameItem* frame = tlWidgetBackground(this);
  frame->setImageUrl(TlGraphicsFrameItem::NormalLayer, L"tlgui:scroll_bk.png");
  frame->setMargins(0, 3, 0, 3);
  if (TlGraphicsMarginsPixmapItem* track = frame->existingLayer(TlGraphicsFrameItem::NormalLayer))
    setWidth(track->image().size().width);

  thumb_ = new TlPushButton(this);
  thumb_->setName(L"thumb");
  // Making the thumb movable lets it produce the TlDragMoveEvent that onThumbDrag turns into
  // steps.
  thumb_->setFlag(ItemIsMovable, true);
  thumb_->setStateImage(0, L"tlgui:slider_normal.png");
  thumb_->setStateImage(1, L"tlgui:slider_hover.png");
  thumb_->setStateImage(2, L"tlgui:slider_pressdown.png");
  thumb_->setStateImage(3, L"tlgui:edit_focus.png");
  thumb_->setStateImage(4, L"tlgui:edit_disable.png");
  if (TlGraphicsFrameItem* thumbFrame = thumb_->background()) thumbFrame->setMargins(0, 6, 0, 6);
  thumb_->setBackgroundImage(L"tlgui:slider_normal.png");
  // Focus given to the thumb is passed on to the bar.
  thumb_->setFocusProxy(this);
  if (TlEventSignalDispatch* dispatch = thumb_->signalDispatch())
    dispatch->connect(TlDragMoveEvent::staticClassInfo(), this, &TlScrollBar::onThumbDrag);

  setEventHandler(new TlScrollBarEventHandler(this));
  // The thumb exists at this point, so setOrientation anchors it fully instead of returning early;
  // setValue(0) then places the thumb and drives the area to its start.
  setOrientation(Vertical);
  setValue(0);
}

void TlScrollBar::setValue(double value) {
  value_ = value;
  placeThumb();
  driveArea();
}

void TlScrollBar::setOrientation(std::int32_t orientation) {
  orientation_ = orientation;
  if (thumb_ == nullptr) return;
  TlAnchors* a = thumb_->anchors();
  // Every anchor is cleared before re-anchoring, so an earlier orientation's centre line cannot
  // stay.
  a->setCenterIn(nullptr);
  a->setFill(nullptr);
  a->setLeft(TlAnchorRef{});
  a->setRight(TlAnchorRef{});
  a->setTop(TlAnchorRef{});
  a->setBottom(TlAnchorRef{});
  a->setHorizontalCenter(TlAnchorRef{});
  a->setVerticalCenter(TlAnchorRef{});
  if (orientation_ == Vertical) {
    // The thumb is 50 long along the axis and is centred across it.
    thumb_->setHeight(50);
    a->setHorizontalCenter(TlAnchorRef{this, TlAnchorHorizontalCenter});
  } else {
    thumb_->setWidth(50);
    a->setVerticalCenter(TlAnchorRef{this, TlAnchorVerticalCenter});
  }
  placeThumb();
}

double TlScrollBar::trackStart() const {
  if (thumb_ == nullptr) return 0;
  const TlAnchors* a = thumb_->anchorsIfAny();
  if (a == nullptr) return 0;
  return orientation_ == Vertical ? a->topMargin() : a->leftMargin();
}

double TlScrollBar::trackLength() const {
  if (thumb_ == nullptr) return 0;
  const TlAnchors* a = thumb_->anchorsIfAny();
  const double lead = a == nullptr ? 0 : (orientation_ == Vertical ? a->topMargin() : a->leftMargin());
  const double trail = a == nullptr ? 0 : (orientation_ == Vertical ? a->bottomMargin() : a->rightMargin());
  // Example: a vertical bar 200 high with a 50-high thumb and zero margins has a 150-pixel track.
  return orientation_ == Vertical ? height() - thumb_->height() - lead - trail
                                  : width() - thumb_->width() - lead - trail;
}

double TlScrollBar::pixelsToValue(double pixels) const {
  const double length = orientation_ == Vertical ? height() : width();
  // Zero pixels, a bar of near-zero length or a near-zero track give 0. Example: 30 pixels on a
  // 150-pixel track give 0.2.
  if (pixels == 0 || length <= kTiny) return 0;
  const double track = trackLength();
  return track > kTiny ? pixels / track : 0;
}

void TlScrollBar::placeThumb() {
  if (thumb_ == nullptr) return;
  // value_ multiplies the track length directly to give the thumb's position.
  const double at = trackStart() + trackLength() * value_;
  if (orientation_ == Vertical)
    thumb_->setY(at);
  else
    thumb_->setX(at);
}

void TlScrollBar::driveArea() {
  if (area_ == nullptr) return;
  const double span = maximum_ - minimum_;
  if (span < kTiny) return;
  // The value is divided by the span to give a fraction; a span below kTiny leaves the area
  // untouched.
  const double fraction = value_ / span;
  if (orientation_ == Vertical)
    area_->scrollVertically(fraction);
  else
    area_->scrollHorizontally(fraction);
}

void TlScrollBar::stepBack(double amount) {
  // This step does nothing at the minimum. Otherwise the new value is clamped, so stepping past
  // the end stops at the minimum.
  if (!(value_ > minimum_)) return;
  value_ = clamp(value_ - amount, minimum_, maximum_);
  placeThumb();
  driveArea();
}

void TlScrollBar::stepForward(double amount) {
  // This step does nothing at the maximum; otherwise the new value is clamped at the maximum.
  if (!(value_ < maximum_)) return;
  value_ = clamp(value_ + amount, minimum_, maximum_);
  placeThumb();
  driveArea();
}

void TlScrollBar::move(double delta) {
  // A delta of zero goes to stepBack(0), which leaves the value where it is.
  if (delta > 0)
    stepForward(delta);
  else
    stepBack(-delta);
}

void TlScrollBar::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  tlApplyVisualState(this, bit, on);
}

void TlScrollBar::onThumbDrag(TlRttiObject*, TlEvent* event) {
  auto* drag = static_cast<TlDragMoveEvent*>(event);
  // Only the movement along the bar's axis counts.
  move(pixelsToValue(orientation_ == Vertical ? drag->movement.y : drag->movement.x));
  event->accept();
}

TlScrollBarEventHandler::TlScrollBarEventHandler(TlScrollBar* bar) : TlWidgetEventHandler(bar) {}

TlScrollBar* TlScrollBarEventHandler::bar() const { return tlObjectCast<TlScrollBar>(owner()); }

void TlScrollBarEventHandler::mouseWheel(TlMouseWheelEvent* event) {
  TlScrollBar* b = bar();
  if (b == nullptr) return;
  // A positive wheel delta steps back, matching the area's handling of the wheel on its content.
  if (event->wheelDelta >= 1e-8)
    b->stepBack(b->step());
  else
    b->stepForward(b->step());
  event->accept();
}

void TlScrollBarEventHandler::mouseClicked(TlMouseClickedEvent* event) {
  // The click is accepted before any check, so it never passes to the items underneath.
  event->accept();
  TlScrollBar* b = bar();
  if (b == nullptr || b->thumb() == nullptr) return;
  const TlPushButton* t = b->thumb();
  if (b->orientation() == TlScrollBar::Horizontal) {
    const double x = event->itemPos.x;
    // A click beyond the thumb's far edge steps forward, a click before its near edge steps back,
    // and a click on the thumb does nothing.
    if (x > t->x() + t->width())
      b->stepForward(b->step());
    else if (x < t->x())
      b->stepBack(b->step());
  } else {
    const double y = event->itemPos.y;
    if (y > t->y() + t->height())
      b->stepForward(b->step());
    else if (y < t->y())
      b->stepBack(b->step());
  }
}
