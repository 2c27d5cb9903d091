// TlLabel ('LAEL', item name "label"): a text centred in a widget that
// takes no mouse, hover or keyboard focus - clicks go through it to the
// items below.
//
// The text, its font and colour are set on textItem().
// Thread rules: UI thread only.
#pragma once

#include "toolkit/scene/tl_widget_item.h"

class TlGraphicsSimpleTextItem;

class TlLabel : public TlWidgetItem {
  TL_OBJECT(TlLabel)

 public:
  explicit TlLabel(TlGraphicsItem* parent = nullptr);

  TlGraphicsSimpleTextItem* textItem() const { return text_; }
  // Stored only (2, 2, 2, 2).
  double margins(int index) const { return margins_[index & 3]; }

  void setVisualState(std::uint32_t bit, bool on) override;

 private:
  TlGraphicsSimpleTextItem* text_;
  double margins_[4] = {2, 2, 2, 2};
};
