// TlProgressBar ('PSBR', item name "progressBar"): a background frame and
// a fill picture ("rect") whose width shows value / maximum.
//
// The value is clamped to [minimum, maximum]. The fill spans the bar's
// rounded rectangle less the padding (default 2 on every side); in fill
// mode 1 (the default) its width is that span times value / maximum,
// truncated; in any other mode the whole span. Nothing is laid out while
// the maximum is not above 1e-6, without a fill picture item, or when the
// span or the padded height is negative. The bar sets only the fill's
// width: its position and height are the caller's (usually anchors).
//
// Defaults: 120 x 22, frame margins 3, pictures "tlgui:edit_*".
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/scene/tl_widget_item.h"

class TlGraphicsMarginsPixmapItem;

class TlProgressBar : public TlWidgetItem {
  TL_OBJECT(TlProgressBar)

 public:
  explicit TlProgressBar(TlGraphicsItem* parent = nullptr);

  void setValue(double value);
  double value() const { return value_; }
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  void setPadding(int left, int top, int right, int bottom);
  void setFillMode(std::int32_t mode);
  // Sets the fill picture with nine-grid margins 1, 0, 10, 0.
  void setFillImage(const TlString& resourceName);
  TlGraphicsMarginsPixmapItem* fillItem() const { return fill_; }

  // The fill width the current value gives; -1 when nothing is laid out.
  double fillWidth() const;

  void setVisualState(std::uint32_t bit, bool on) override;
  void itemChanged(std::int32_t change, const TlVariant& newValue, const TlVariant& oldValue) override;

 private:
  void layoutFill();

  double minimum_ = 0.0;
  double maximum_ = 1.0;
  double value_ = 0.0;
  int padding_[4] = {2, 2, 2, 2};
  std::int32_t fillMode_ = 1;
  TlGraphicsMarginsPixmapItem* fill_;
};
