// Push buttons driven through a scene: pictures, pressed offset, clicks,
// disabled buttons, icon and caption layout.
#include <gtest/gtest.h>

#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/widgets/tl_label.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/widgets/tl_widget_test_support.h"

using tl_item_test::SceneFixture;
using tl_widget_test::EventCounter;

namespace {

// Returns the cache's image data pointer, so the tests compare pictures by identity of their
// shared cached data.
TlImageData* picture(const wchar_t* url) { return imageFromUrl(TlUrl(TlString(url))).data(); }

class PushButton : public ::testing::Test {
 protected:
  // The button sits at scene (10, 10), so scene point (30, 20) falls at item point (20, 10),
  // inside the 60 x 20 button.
  PushButton() {
    button = new TlPushButton();
    fixture.scene().addItem(button);
    button->setPos(10, 10);
  }
  SceneFixture fixture;
  TlPushButton* button;
};

TEST_F(PushButton, ANewButtonIsSixtyByTwentyWithTheFourWordPictures) {
  EXPECT_EQ(button->name(), TlString(L"pushButton"));
  EXPECT_EQ(button->rect(), (RectF{0, 0, 60, 20}));
  TlGraphicsFrameItem* frame = button->background();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->name(), TlString(L"background"));
  EXPECT_EQ(frame->rect(), button->rect());
  EXPECT_EQ(frame->layer(0)->image().data(), picture(L"tlgui:btn_4word_normal.png"));
  EXPECT_EQ(frame->layer(1)->image().data(), picture(L"tlgui:btn_4word_hover.png"));
  EXPECT_EQ(frame->layer(2)->image().data(), picture(L"tlgui:btn_4word_pushed.png"));
  // The nine-grid margins 3 set by the constructor reach the layer.
  EXPECT_EQ(frame->layer(0)->margins().left, 3);
  EXPECT_EQ(frame->currentImage().data(), picture(L"tlgui:btn_4word_normal.png"));
}

TEST_F(PushButton, BackgroundImageResizesTheButtonInPlace) {
  // The picture's size becomes the button's size, while the position set by the fixture stays
  // unchanged.
  button->setBackgroundImage(L"tlgui:close_normal.png");  // 44 x 22
  EXPECT_EQ(button->rect(), (RectF{0, 0, 44, 22}));
  EXPECT_EQ(button->pos(), (PointF{10, 10}));
  EXPECT_EQ(button->background()->rect(), (RectF{0, 0, 44, 22}));
}

TEST_F(PushButton, HoldingShowsThePressedPictureAndMovesTheContent) {
  button->setText(L"OK");
  // Hover comes first, so after the release the frame falls back to the hover picture instead of
  // the normal one.
  fixture.hoverEnter(button);
  TlGraphicsFrameItem* frame = button->background();
  EXPECT_TRUE(frame->testState(TlGraphicsFrameItem::Hover));
  fixture.press(30, 20);
  EXPECT_TRUE(frame->testState(TlGraphicsFrameItem::Pressed));
  EXPECT_TRUE(frame->layer(2)->isVisible());
  EXPECT_EQ(frame->currentImage().data(), picture(L"tlgui:btn_4word_pushed.png"));
  // The default pressed offset (1, 1) moves the content; both of its edges move, so its width
  // stays 60.
  EXPECT_EQ(button->contentItem()->pos(), (PointF{1, 1}));
  EXPECT_EQ(button->contentItem()->rect().width, 60);
  fixture.release(30, 20);
  EXPECT_FALSE(frame->layer(2)->isVisible());
  EXPECT_EQ(button->contentItem()->pos(), (PointF{0, 0}));
  EXPECT_EQ(frame->currentImage().data(), picture(L"tlgui:btn_4word_hover.png"));
}

TEST_F(PushButton, AClickSendsExactlyOneClickEventAndADisabledButtonNone) {
  // Counts TlMouseClickedEvent deliveries on the button.
  EventCounter clicks(button, TlMouseClickedEvent::staticClassInfo());
  fixture.click(30, 20);
  EXPECT_EQ(clicks.count(), 1u);
  fixture.press(30, 20);
  // The press lands on the button, but a release outside it produces no click, so the count stays
  // at 1.
  fixture.release(200, 200);  // released elsewhere: no click
  EXPECT_EQ(clicks.count(), 1u);

  // The disabled picture is given to layer 4 before disabling, so the current image can be checked
  // against it.
  button->setStateImage(4, L"tlgui:edit_disable.png");
  tlSetWidgetDisabled(button, true);
  fixture.click(30, 20);
  EXPECT_EQ(clicks.count(), 1u);
  EXPECT_TRUE(button->background()->layer(4)->isVisible());
  EXPECT_EQ(button->background()->currentImage().data(), picture(L"tlgui:edit_disable.png"));
  // Re-enabling hides layer 4 again, and clicks count once more, giving a count of 2.
  tlSetWidgetDisabled(button, false);
  fixture.click(30, 20);
  EXPECT_EQ(clicks.count(), 2u);
  EXPECT_FALSE(button->background()->layer(4)->isVisible());
}

TEST_F(PushButton, IconAndCaptionLayOutSideBySideOrStacked) {
  button->setIcon(L"tlgui:icon.png");  // 16 x 16
  button->setText(L"Caption");
  TlGraphicsPixmapItem* icon = button->iconItem();
  TlGraphicsSimpleTextItem* text = button->textItem();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->name(), TlString(L"icon"));
  EXPECT_EQ(text->name(), TlString(L"text"));
  // Horizontal layout: the icon's left margin is 4, the caption's left margin is 3 and its right
  // margin is 5.
  button->setSpacing(4, 3, 5);
  EXPECT_EQ(icon->x(), 4);
  // The 16-pixel icon is centred on the 20-pixel height: (20 - 16) / 2 = 2.
  EXPECT_EQ(icon->y(), (20 - 16) / 2.0);
  // The caption starts after the icon: 4 + 16 + 3 = 23.
  EXPECT_EQ(text->x(), 4 + 16 + 3);
  button->fitContent();
  EXPECT_DOUBLE_EQ(button->width(), 4 + 16 + 3 + text->width() + 5);

  // Stacked layout: the icon's top margin is 2 and the caption's top margin is 1; the caption's
  // bottom margin stays 0, so the fitted height is 2 + 16 + 1 + caption height.
  button->setHorizontal(false);
  button->setSpacing(2, 1, 0);
  button->fitContent();
  EXPECT_EQ(icon->y(), 2);
  EXPECT_EQ(text->y(), 2 + 16 + 1);
  EXPECT_DOUBLE_EQ(button->height(), 2 + 16 + 1 + text->height());
  // In the stacked layout the icon is centred on the button's width that fitContent set in the
  // horizontal step.
  EXPECT_DOUBLE_EQ(icon->x() + icon->width() / 2, button->width() / 2);
}

TEST_F(PushButton, SpacingAndFitDoNothingWithoutAnIcon) {
  // With a caption and no icon, both setSpacing and fitContent return early: the size and margins
  // stay as they were.
  button->setText(L"Only text");
  button->setSpacing(10, 10, 10);
  button->fitContent();
  EXPECT_EQ(button->rect(), (RectF{0, 0, 60, 20}));
  EXPECT_EQ(button->textItem()->anchors()->leftMargin(), 0);
}

TEST_F(PushButton, ACentredCaptionDropsTheIconAndSitsInTheMiddle) {
  button->setIcon(L"tlgui:icon.png");
  // The icon is deleted and the pointer is cleared; the caption is made hidden and centred.
  button->setTextCentered();
  EXPECT_EQ(button->iconItem(), nullptr);
  button->setText(L"OK");
  TlGraphicsSimpleTextItem* text = button->textItem();
  EXPECT_TRUE(text->isVisible());
  // The centre of the caption lands at (30, 10), which is the middle of the 60 x 20 button.
  EXPECT_DOUBLE_EQ(text->x() + text->width() / 2, 30);
  EXPECT_DOUBLE_EQ(text->y() + text->height() / 2, 10);
}

TEST(Label, TakesNoMouseAndLetsClicksThrough) {
  SceneFixture fixture;
  auto* below = new TlPushButton();
  fixture.scene().addItem(below);
  EventCounter clicks(below, TlMouseClickedEvent::staticClassInfo());
  // The label covers the whole button as its child; because it accepts no mouse buttons, the click
  // at (30, 10) still reaches the button.
  auto* label = new TlLabel(below);
  label->setGeometry(0, 0, 60, 20);
  label->textItem()->setText(L"Label");
  EXPECT_EQ(label->name(), TlString(L"label"));
  EXPECT_FALSE(label->hasFlag(TlGraphicsItem::ItemIsFocusable));
  EXPECT_FALSE(label->hasFlag(TlGraphicsItem::ItemAcceptsHover));
  EXPECT_EQ(label->acceptedMouseButtons(), 0u);
  fixture.click(30, 10);
  EXPECT_EQ(clicks.count(), 1u);
  EXPECT_DOUBLE_EQ(label->textItem()->x() + label->textItem()->width() / 2, 30);
}

}  // namespace
