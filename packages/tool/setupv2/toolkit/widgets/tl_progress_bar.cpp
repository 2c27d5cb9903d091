/*
 * TlProgressBar draws a framed bar with a fill item. layoutFill recomputes the fill's width after
 * each change to value, padding, fill mode, fill image or geometry. fillWidth takes the inclusive
 * rectangle less the left and right padding. Mode 1 scales that span by value over maximum; any
 * other mode fills the whole span.
 */
#include "toolkit/widgets/tl_progress_bar.h"

#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/windows/tl_nine_grid.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlProgressBar, TlWidgetItem, tlTypeCode("PSBR"))
TL_REGISTER_CLASS(TlProgressBar)

TlProgressBar::TlProgressBar(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  setName(L"progressBar");
  TlGraphicsFrameItem* frame = tlWidgetBackground(this);
  frame->setMargins(3, 3, 3, 3);
  frame->setImageUrl(TlGraphicsFrameItem::NormalLayer, L"tlgui:edit_normal.png");
  frame->setImageUrl(TlGraphicsFrameItem::HoverLayer, L"tlgui:edit_hover.png");
  frame->setImageUrl(TlGraphicsFrameItem::FocusLayer, L"tlgui:edit_focus.png");
  frame->setImageUrl(TlGraphicsFrameItem::PressedLayer, L"tlgui:edit_pressdown.png");
  frame->setImageUrl(TlGraphicsFrameItem::DisabledLayer, L"tlgui:edit_disable.png");
  fill_ = new TlGraphicsMarginsPixmapItem(this);
  fill_->setName(L"rect");
  resize(120, 22);
  layoutFill();
}

void TlProgressBar::setValue(double value) {
  if (value < minimum_) value = minimum_;
  if (value > maximum_) value = maximum_;
  value_ = value;
  layoutFill();
}

void TlProgressBar::setPadding(int left, int top, int right, int bottom) {
  padding_[0] = left;
  padding_[1] = top;
  padding_[2] = right;
  padding_[3] = bottom;
  layoutFill();
}

void TlProgressBar::setFillMode(std::int32_t mode) {
  fillMode_ = mode;
  layoutFill();
}

void TlProgressBar::setFillImage(const TlString& resourceName) {
  fill_->setImageUrl(resourceName);
  fill_->setMargins(1, 0, 10, 0);
  layoutFill();
}

double TlProgressBar::fillWidth() const {
  // The value -1 tells layoutFill to keep the fill's current width. That happens when there is no
  // fill item, when the maximum is at or near zero, or when the padding exceeds the bar.
  if (fill_ == nullptr || maximum_ <= 0.000001) return -1;
  const Rect r = tlInclusiveRect(rect());
  const int left = r.left + padding_[0];
  const int right = r.right - padding_[2];
  const int span = right - left + 1;
  if (right - left < 0 || (r.bottom - r.top + 1) - padding_[1] - padding_[3] < 0) return -1;
  if (fillMode_ != 1) return span;
  // The result truncates toward zero: a span of 118 at value 1 of maximum 3 gives 39.33, so 39.
  return static_cast<double>(static_cast<int>(span * value_ / maximum_));
}

void TlProgressBar::layoutFill() {
  const double w = fillWidth();
  if (w >= 0) fill_->setWidth(w);
}

void TlProgressBar::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  tlApplyVisualState(this, bit, on);
}

void TlProgressBar::itemChanged(std::int32_t change, const TlVariant& newValue, const TlVariant& oldValue) {
  TlWidgetItem::itemChanged(change, newValue, oldValue);
  // Any geometry change, a resize included, refits the fill.
  if (change == TlItemGeometryChange) layoutFill();
}
