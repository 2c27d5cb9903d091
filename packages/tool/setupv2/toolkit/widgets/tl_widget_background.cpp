/*
 * Finds or makes a widget's child frame named "background", turns the pressed, hovered and focused
 * state bits into that frame's states, and disables a widget together with its frame.
 * tlWidgetBackground looks first through tlFindWidgetBackground, so repeated calls return the same
 * frame. The other two functions only look the frame up, and leave it alone when there is none.
 */
#include "toolkit/widgets/tl_widget_background.h"

#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/scene/tl_widget_item.h"
#include "toolkit/widgets/tl_check_box.h"

TlGraphicsFrameItem* tlFindWidgetBackground(const TlWidgetItem* widget) {
  if (widget == nullptr) return nullptr;
  for (TlGraphicsItem* child : widget->children()) {
    // The first child with that name that casts to a frame item wins; a child of another class
    // with the same name is skipped.
    if (child->name() == TlString(L"background"))
      if (auto* frame = tlObjectCast<TlGraphicsFrameItem>(child)) return frame;
  }
  return nullptr;
}

TlGraphicsFrameItem* tlWidgetBackground(TlWidgetItem* widget) {
  if (widget == nullptr) return nullptr;
  if (TlGraphicsFrameItem* frame = tlFindWidgetBackground(widget)) return frame;
  auto* frame = new TlGraphicsFrameItem(widget);
  frame->setName(L"background");
  frame->anchors()->setFill(widget);
  return frame;
}

void tlApplyVisualState(TlWidgetItem* widget, std::uint32_t bit, bool on) {
  TlGraphicsFrameItem* frame = tlFindWidgetBackground(widget);
  if (frame == nullptr) return;
  // Any value other than these three cases leaves the frame as it is.
  switch (bit) {
    case TlWidgetItem::Pressed:
      frame->setPressed(on);
      break;
    case TlWidgetItem::Hovered:
      frame->setHover(on);
      break;
    case TlWidgetItem::Focused:
      frame->setFocus(on);
      break;
    default:
      break;
  }
}

void tlSetWidgetDisabled(TlWidgetItem* widget, bool disabled) {
  if (widget == nullptr) return;
  widget->setEnabled(!disabled);
  if (disabled) {
    // A widget disabled under the mouse or while held would keep showing it.
    widget->setVisualState(TlWidgetItem::Pressed, false);
    widget->setVisualState(TlWidgetItem::Hovered, false);
  }
  if (TlGraphicsFrameItem* frame = tlFindWidgetBackground(widget)) frame->setDisabled(disabled);
  // A check box shows its state in the icon, not in the hidden frame.
  if (auto* box = tlObjectCast<TlCheckBox>(widget)) box->updateIcon();
}
