// The "background" frame item of a widget and the link between the
// widget's visual state and that frame item.
//
// Every widget has a TlGraphicsFrameItem child named "background" that
// fills it and shows its state pictures. tlWidgetBackground makes it on the
// first call (and finds it afterwards); widgets call it from their
// constructors. tlApplyVisualState turns the widget handler's pressed,
// hovered and focused bits into the frame item's states; widgets call it
// from their setVisualState override.
//
// Disabling: tlSetWidgetDisabled disables the widget (its handler then
// ignores all input) and shows the frame item's disabled picture.
//
// Ownership: the frame item is a child of the widget and dies with it.
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

class TlGraphicsFrameItem;
class TlWidgetItem;

TlGraphicsFrameItem* tlWidgetBackground(TlWidgetItem* widget);
// Null when the widget has none.
TlGraphicsFrameItem* tlFindWidgetBackground(const TlWidgetItem* widget);
void tlApplyVisualState(TlWidgetItem* widget, std::uint32_t visualStateBit, bool on);
void tlSetWidgetDisabled(TlWidgetItem* widget, bool disabled);
