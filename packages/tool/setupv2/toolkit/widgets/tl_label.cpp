/*
 * TlLabel builds a widget with a background and a text item anchored to its centre. It then clears
 * the focus, hover, widget-marker and blocking flags and accepts no mouse buttons, so presses
 * reach the items below.
 */
#include "toolkit/widgets/tl_label.h"

#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlLabel, TlWidgetItem, tlTypeCode("LAEL"))
TL_REGISTER_CLASS(TlLabel)

TlLabel::TlLabel(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  setName(L"label");
  tlWidgetBackground(this);
  text_ = new TlGraphicsSimpleTextItem(this);
  text_->setName(L"text");
  text_->anchors()->setCenterIn(this);
  setFlags(flags() & ~(ItemIsFocusable | ItemAcceptsHover | ItemWidgetMarker | ItemBlocksItemsBelow));
  setGrabsMouseOnPress(false);
  setAcceptedMouseButtons(0);
}

void TlLabel::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  // State changes also go to tlApplyVisualState, not only to the base item.
  tlApplyVisualState(this, bit, on);
}
