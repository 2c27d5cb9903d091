/*
 * Builds a push button from a background frame, made by tlWidgetBackground, and a content item
 * anchored to fill the button. The icon and caption are made lazily under the content, and
 * layoutContent anchors them according to horizontal_. Mouse-down and mouse-up handlers shift the
 * content by changing its anchor margins, and they undo that shift on release. Visual-state
 * changes go to the base class first and then to tlApplyVisualState, which drives the frame's
 * state layers.
 */
#include "toolkit/widgets/tl_push_button.h"

#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlPushButton, TlWidgetItem, tlTypeCode("PBTN"))
TL_REGISTER_CLASS(TlPushButton)

namespace {

// Removes every anchor line and any centre-in from the item, so that re-anchoring starts clean.
// For example, switching to the stacked layout would otherwise leave the old left line set next to
// the new top line.
void clearLines(TlGraphicsItem* item) {
  TlAnchors* a = item->anchors();
  a->setCenterIn(nullptr);
  a->setLeft(TlAnchorRef{});
  a->setRight(TlAnchorRef{});
  a->setTop(TlAnchorRef{});
  a->setBottom(TlAnchorRef{});
  a->setHorizontalCenter(TlAnchorRef{});
  a->setVerticalCenter(TlAnchorRef{});
}

}  // namespace

TlPushButton::TlPushButton(TlGraphicsItem* parent) : TlWidgetItem(parent) {
  setName(L"pushButton");
  TlGraphicsFrameItem* frame = tlWidgetBackground(this);
  frame->setMargins(3, 3, 3, 3);
  // The state pictures are set before setBackgroundImage, which then loads the normal picture
  // again and sizes the button to it (60 x 20 in the tests).
  setStateImage(TlGraphicsFrameItem::NormalLayer, L"tlgui:btn_4word_normal.png");
  setStateImage(TlGraphicsFrameItem::HoverLayer, L"tlgui:btn_4word_hover.png");
  setStateImage(TlGraphicsFrameItem::PressedLayer, L"tlgui:btn_4word_pushed.png");
  setBackgroundImage(L"tlgui:btn_4word_normal.png");
  // The content's fill anchor is what the press handlers shift; the icon and caption follow it
  // because they are its children.
  content_ = new TlGraphicsItem(this);
  content_->anchors()->setFill(this);
  // The handlers are connected only when a dispatch exists; without one, holding the button does
  // not move the content.
  if (TlEventSignalDispatch* dispatch = signalDispatch()) {
    dispatch->connect(TlMouseDownEvent::staticClassInfo(), this, &TlPushButton::onMouseDown);
    dispatch->connect(TlMouseUpEvent::staticClassInfo(), this, &TlPushButton::onMouseUp);
  }
}

TlPushButton::~TlPushButton() = default;

TlGraphicsFrameItem* TlPushButton::background() const { return tlFindWidgetBackground(this); }

void TlPushButton::setBackgroundImage(const TlString& resourceName) {
  // The loaded image's size becomes the button's size, and the image goes straight into the normal
  // layer instead of being reloaded by URL.
  const TlImage image = imageFromUrl(TlUrl(resourceName));
  const Size size = image.size();
  resize(size.width, size.height);
  if (TlGraphicsFrameItem* frame = background()) frame->setImage(TlGraphicsFrameItem::NormalLayer, image);
}

void TlPushButton::setStateImage(int stateIndex, const TlString& resourceName) {
  if (TlGraphicsFrameItem* frame = background()) frame->setImageUrl(stateIndex, resourceName);
}

void TlPushButton::setIcon(const TlString& resourceName) {
  // On first use the icon is made hidden and laid out at once, so an existing caption is
  // re-anchored after it; it becomes visible only once it has a picture.
  if (icon_ == nullptr) {
    icon_ = new TlGraphicsPixmapItem(content_);
    icon_->setName(L"icon");
    icon_->setVisible(false);
    layoutContent();
  }
  icon_->setImage(imageFromUrl(TlUrl(resourceName)));
  icon_->setVisible(true);
}

void TlPushButton::setText(const TlString& text) {
  // On first use the caption is made hidden and laid out; it becomes visible only after its text
  // is set.
  if (text_ == nullptr) {
    text_ = new TlGraphicsSimpleTextItem(content_);
    text_->setName(L"text");
    text_->setVisible(false);
    layoutContent();
  }
  text_->setText(text);
  text_->setVisible(true);
}

// Deleting a null icon does nothing. The caption is centred here and is not passed through
// layoutContent, so a later setIcon or setHorizontal clears this centring.
void TlPushButton::setTextCentered() {
  delete icon_;
  icon_ = nullptr;
  if (text_ == nullptr) {
    text_ = new TlGraphicsSimpleTextItem(content_);
    text_->setName(L"text");
    text_->setVisible(false);
  }
  clearLines(text_);
  text_->anchors()->setCenterIn(content_);
}

void TlPushButton::setHorizontal(bool horizontal) {
  horizontal_ = horizontal ? 1 : 0;
  layoutContent();
}

void TlPushButton::layoutContent() {
  if (icon_ != nullptr) {
    clearLines(icon_);
    if (horizontal_ != 0) {
      icon_->anchors()->setLeft(TlAnchorRef{content_, TlAnchorLeft});
      icon_->anchors()->setVerticalCenter(TlAnchorRef{content_, TlAnchorVerticalCenter});
    } else {
      icon_->anchors()->setTop(TlAnchorRef{content_, TlAnchorTop});
      icon_->anchors()->setHorizontalCenter(TlAnchorRef{content_, TlAnchorHorizontalCenter});
    }
  }
  if (text_ != nullptr) {
    clearLines(text_);
    if (horizontal_ != 0) {
      // The caption follows the icon's right edge when there is an icon, else the content's left
      // edge.
      text_->anchors()->setLeft(icon_ != nullptr ? TlAnchorRef{icon_, TlAnchorRight} : TlAnchorRef{content_, TlAnchorLeft});
      text_->anchors()->setVerticalCenter(TlAnchorRef{content_, TlAnchorVerticalCenter});
    } else {
      text_->anchors()->setTop(icon_ != nullptr ? TlAnchorRef{icon_, TlAnchorBottom} : TlAnchorRef{content_, TlAnchorTop});
      text_->anchors()->setHorizontalCenter(TlAnchorRef{content_, TlAnchorHorizontalCenter});
    }
  }
}

void TlPushButton::setSpacing(double iconMargin, double textMargin, double textEndMargin) {
  // Without both items this returns early and sets no margins. In both layouts the caption's right
  // margin receives textEndMargin; its bottom margin is never set here.
  if (icon_ == nullptr || text_ == nullptr) return;
  if (horizontal_ != 0) {
    icon_->anchors()->setLeftMargin(iconMargin);
    text_->anchors()->setLeftMargin(textMargin);
  } else {
    icon_->anchors()->setTopMargin(iconMargin);
    text_->anchors()->setTopMargin(textMargin);
  }
  text_->anchors()->setRightMargin(textEndMargin);
}

void TlPushButton::fitContent() {
  if (icon_ == nullptr || text_ == nullptr) return;
  const TlAnchors* ia = icon_->anchors();
  const TlAnchors* ta = text_->anchors();
  if (horizontal_ != 0) {
    // Sums the icon's and caption's sizes with their margins. Example: margins 4, 3 and 5 with a
    // 16-pixel icon give a width of 4 + 16 + 3 + caption width + 5.
    setWidth(ia->leftMargin() + icon_->width() + ta->leftMargin() + text_->width() + ta->rightMargin());
  } else {
    setHeight(ia->topMargin() + icon_->height() + ta->topMargin() + text_->height() + ta->bottomMargin());
  }
}

void TlPushButton::setPressedOffset(double dx, double dy) {
  pressedDx_ = dx;
  pressedDy_ = dy;
}

void TlPushButton::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  tlApplyVisualState(this, bit, on);
}

// Setting the left margin to dx and the right margin to -dx moves both edges of the filling
// content by dx, so it shifts by (dx, dy) and keeps its size. With the default (1, 1), the content
// goes to (1, 1) and stays 60 wide.
void TlPushButton::onMouseDown(TlRttiObject*, TlEvent*) {
  TlAnchors* a = content_->anchors();
  a->setLeftMargin(pressedDx_);
  a->setRightMargin(-pressedDx_);
  a->setTopMargin(pressedDy_);
  a->setBottomMargin(-pressedDy_);
}

// Zero margins put the content back exactly over the button.
void TlPushButton::onMouseUp(TlRttiObject*, TlEvent*) {
  TlAnchors* a = content_->anchors();
  a->setLeftMargin(0);
  a->setRightMargin(0);
  a->setTopMargin(0);
  a->setBottomMargin(0);
}
