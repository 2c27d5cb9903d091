// TlPushButton ('PBTN', item name "pushButton"): a widget with state
// pictures, an optional icon and an optional caption.
//
// A new button has the 60 x 20 "tlgui:btn_4word_*" pictures (normal, hover
// with a fade, pressed) on nine-grid margins 3, 3, 3, 3 and is sized to the
// normal picture. Icon ("icon") and caption ("text") are children of a
// content item that fills the button; they are made on first use and laid
// out side by side (horizontal, the default) or stacked:
//   horizontal: icon on the content's left edge, caption after the icon
//               (or on the left edge), both centred vertically;
//   stacked:    icon on the content's top edge, caption below it (or on the
//               top edge), both centred horizontally.
// While the button is held the content moves by the pressed offset (1, 1).
//
// A click is the TlMouseClickedEvent the scene delivers to the button:
// connect to it on signalDispatch().
//
// Ownership: all child items belong to the button.
// Thread rules: UI thread only.
#pragma once

#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_widget_item.h"

class TlEvent;
class TlGraphicsFrameItem;
class TlGraphicsPixmapItem;
class TlGraphicsSimpleTextItem;

class TlPushButton : public TlWidgetItem {
  TL_OBJECT(TlPushButton)

 public:
  explicit TlPushButton(TlGraphicsItem* parent = nullptr);
  ~TlPushButton() override;

  // Loads the picture, sizes the button to it and shows it as the normal
  // state picture.
  void setBackgroundImage(const TlString& resourceName);
  // 0 normal, 1 hover, 2 pressed, 3 focus, 4 disabled.
  void setStateImage(int stateIndex, const TlString& resourceName);
  virtual void setIcon(const TlString& resourceName);
  virtual void setText(const TlString& text);
  // For caption-only buttons: drops the icon and centres the caption.
  void setTextCentered();
  void setHorizontal(bool horizontal);
  bool isHorizontal() const { return horizontal_ != 0; }
  // Only with both icon and caption (see the layout above): horizontal -
  // icon left margin, caption left margin, caption right margin; stacked -
  // icon top margin, caption top margin, caption right margin.
  void setSpacing(double iconMargin, double textMargin, double textEndMargin);
  // Only with both icon and caption: the width (horizontal) or height
  // (stacked) that holds them with their margins.
  void fitContent();
  void setPressedOffset(double dx, double dy);

  TlGraphicsSimpleTextItem* textItem() const { return text_; }
  TlGraphicsPixmapItem* iconItem() const { return icon_; }
  TlGraphicsItem* contentItem() const { return content_; }
  TlGraphicsFrameItem* background() const;

  void setVisualState(std::uint32_t bit, bool on) override;

 private:
  void layoutContent();
  void onMouseDown(TlRttiObject* sender, TlEvent* event);
  void onMouseUp(TlRttiObject* sender, TlEvent* event);

  TlGraphicsItem* content_ = nullptr;
  TlGraphicsPixmapItem* icon_ = nullptr;
  TlGraphicsSimpleTextItem* text_ = nullptr;
  std::uint8_t horizontal_ = 1;
  double pressedDx_ = 1.0;
  double pressedDy_ = 1.0;
};
