// Scroll bars and scroll areas driven through a scene: bars on demand,
// wheel, track clicks, thumb drags, clipping of a clipping content.
#include <gtest/gtest.h>

#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_scroll_bar.h"

using tl_item_test::SceneFixture;

namespace {

// Each test gets a 100 by 100 area at the scene origin with 80 by 50 content, whose height with
// its margins is 4 + 50 + 6 = 60, so it fits until a test grows it.
class ScrollArea : public ::testing::Test {
 protected:
  ScrollArea() {
    area = new TlScrollArea();
    fixture.scene().addItem(area);
    area->setGeometry(0, 0, 100, 100);
    content = new TlWidgetItem();
    content->resize(80, 50);
    content->anchors()->setTopMargin(4);
    content->anchors()->setBottomMargin(6);
    content->anchors()->setLeftMargin(3);
    area->setContent(content);
  }
  // Bar-local point to scene: the area sits at the origin.
  void clickBar(double localY) {
    TlScrollBar* bar = area->verticalBar();
    // Adding 6 aims at the middle of the bar's 12-pixel width.
    fixture.click(static_cast<int>(bar->x() + 6), static_cast<int>(bar->y() + localY));
  }
  SceneFixture fixture;
  TlScrollArea* area;
  TlWidgetItem* content;
};

TEST_F(ScrollArea, ContentThatFitsShowsNoBarAndSitsAtItsMargins) {
  EXPECT_EQ(area->name(), TlString(L"scrollarea"));
  EXPECT_TRUE(area->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape));
  EXPECT_EQ(content->parentItem(), area);
  EXPECT_EQ(content->zValue(), -1.0);
  EXPECT_TRUE(area->verticalBar() == nullptr || !area->verticalBar()->isVisible());
  EXPECT_TRUE(area->horizontalBar() == nullptr || !area->horizontalBar()->isVisible());
  EXPECT_EQ(content->pos(), (PointF{3, 4}));
  ASSERT_NE(area->background(), nullptr);
  EXPECT_EQ(area->background()->zValue(), -2.0);
}

TEST_F(ScrollArea, GrowingContentShowsTheBarAndShrinkingHidesItAndReturnsToTheTop) {
  content->setHeight(290);  // extent 300
  TlScrollBar* bar = area->verticalBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->name(), TlString(L"verticalscroll"));
  EXPECT_EQ(bar->rect().height, 98);
  EXPECT_EQ(bar->x() + bar->width(), 98);
  EXPECT_EQ(area->focusProxy(), bar);
  // An extent of 300 in a 100-high area leaves a range of 200, so value 1 gives content y 4 − 200
  // = −196, and the thumb reaches the track's end, 98 − 50 = 48.
  bar->setValue(1);
  // The content's bottom margin meets the area's bottom.
  EXPECT_DOUBLE_EQ(content->y(), 4 + (100 - 300));
  EXPECT_DOUBLE_EQ(bar->thumb()->y(), 98 - 50);

  // An extent of 60 fits again, so the bar hides and both value and position go back to the top.
  content->setHeight(50);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(content->y(), 4);
}

TEST_F(ScrollArea, WheelNotchesOnTheContentStepByATenth) {
  content->setHeight(290);
  TlScrollBar* bar = area->verticalBar();
  fixture.scene().setFocusItem(content);
  fixture.wheel(40, 40, -120);
  EXPECT_DOUBLE_EQ(bar->value(), 0.1);
  // A tenth of the 200-pixel range: 4 − 20 = −16.
  EXPECT_DOUBLE_EQ(content->y(), 4 + (100 - 300) * 0.1);
  for (int i = 0; i < 9; ++i) fixture.wheel(40, 40, -120);
  // Ten additions of 0.1 need not sum to exactly 1 in doubles, hence the tolerance; further
  // notches clamp to exactly 1.0.
  EXPECT_NEAR(bar->value(), 1.0, 1e-9);
  for (int i = 0; i < 3; ++i) fixture.wheel(40, 40, -120);
  EXPECT_EQ(bar->value(), 1.0);
  fixture.wheel(40, 40, 120);
  EXPECT_NEAR(bar->value(), 0.9, 1e-9);
}

TEST_F(ScrollArea, WheelOnTheBarStepsToo) {
  content->setHeight(290);
  TlScrollBar* bar = area->verticalBar();
  fixture.scene().setFocusItem(bar);
  fixture.wheel(90, 50, -120);
  EXPECT_DOUBLE_EQ(bar->value(), 0.1);
  // Stepping back from 0.1 cannot pass the minimum, so the value is exactly 0.
  fixture.wheel(90, 50, 240);
  EXPECT_EQ(bar->value(), 0.0);
}

TEST_F(ScrollArea, ClicksOnTheTrackStepAndOnTheThumbDoNothing) {
  content->setHeight(290);
  TlScrollBar* bar = area->verticalBar();
  clickBar(80);  // below the thumb (0..50)
  EXPECT_DOUBLE_EQ(bar->value(), 0.1);
  // At 0.1 the thumb sits at 48 × 0.1 = 4.8, so +25 lands inside it and the later 2 falls above
  // it.
  clickBar(bar->thumb()->y() + 25);  // on the thumb
  EXPECT_DOUBLE_EQ(bar->value(), 0.1);
  clickBar(2);  // above it
  EXPECT_EQ(bar->value(), 0.0);
}

TEST_F(ScrollArea, DraggingTheThumbByTheTrackLengthMovesTheValueByOne) {
  content->setHeight(290);
  TlScrollBar* bar = area->verticalBar();
  // Bar height 98 less the 50-pixel thumb.
  ASSERT_EQ(bar->trackLength(), 48);
  const int x = static_cast<int>(bar->x() + 6);
  fixture.press(x, 20);
  fixture.moveTo(x, 32, 0, 12);
  // 12 dragged pixels over a 48-pixel track give 0.25, and the thumb follows to 48 × 0.25 = 12.
  EXPECT_DOUBLE_EQ(bar->value(), 0.25);
  EXPECT_DOUBLE_EQ(bar->thumb()->y(), 12);
  // 36 more pixels make 48 in all, one whole track length, so the value reaches 1 and the content
  // its last position.
  fixture.moveTo(x, 68, 0, 36);
  fixture.release(x, 68);
  EXPECT_DOUBLE_EQ(bar->value(), 1.0);
  EXPECT_DOUBLE_EQ(content->y(), 4 + (100 - 300));
}

TEST_F(ScrollArea, AClippingContentGetsItsVisiblePartAsGeometry) {
  content->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, true);
  content->setHeight(290);
  area->verticalBar()->setValue(0.5);
  // y = 4 - 100: the visible part starts 100 pixels into the content and
  // is the area's height less both margins.
  const RectF g = content->geometry();
  EXPECT_DOUBLE_EQ(g.y, 100);
  EXPECT_DOUBLE_EQ(g.height, 90);
  EXPECT_DOUBLE_EQ(g.width, 80);
}

TEST_F(ScrollArea, WideContentGetsAHorizontalBarBesideTheVerticalOne) {
  content->resize(300, 290);
  TlScrollBar* v = area->verticalBar();
  TlScrollBar* h = area->horizontalBar();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->isVisible());
  EXPECT_EQ(h->name(), TlString(L"horizontalscroll"));
  EXPECT_EQ(h->orientation(), TlScrollBar::Horizontal);
  EXPECT_EQ(h->height(), 12);
  EXPECT_LE(h->x() + h->width(), v->x());
  h->setValue(1);
  // The horizontal extent is the left margin plus the width, 3 + 300 = 303, so value 1 gives x = 3
  // − 203 = −200.
  EXPECT_DOUBLE_EQ(content->x(), 3 + (100 - 303));
  // Both dimensions fit again, so both bars hide and the content returns to its margins.
  content->resize(50, 50);
  EXPECT_FALSE(h->isVisible());
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(content->pos(), (PointF{3, 4}));
}

TEST_F(ScrollArea, SetContentReplacesAndDeletesTheOldContent) {
  TlGraphicsItem* watched = content;
  // The test checks that the old content was deleted by expecting this watched slot to read null
  // afterwards.
  content->addWatcher(&watched);
  auto* next = new TlWidgetItem();
  next->resize(10, 10);
  area->setContent(next);
  EXPECT_EQ(watched, nullptr);
  EXPECT_EQ(area->content(), next);
  area->setContent(next);  // the same: nothing
  EXPECT_EQ(area->content(), next);
}

TEST(ScrollBar, StandAloneDefaultsAndSteps) {
  TlScrollBar bar;
  EXPECT_EQ(bar.width(), 12);
  EXPECT_EQ(bar.orientation(), TlScrollBar::Vertical);
  EXPECT_EQ(bar.thumb()->name(), TlString(L"thumb"));
  EXPECT_EQ(bar.thumb()->height(), 50);
  EXPECT_TRUE(bar.thumb()->hasFlag(TlGraphicsItem::ItemIsMovable));
  EXPECT_EQ(bar.thumb()->focusProxy(), &bar);
  bar.setHeight(150);
  // 150 − 50 = 100; the thumb's margins along the bar add nothing here.
  EXPECT_EQ(bar.trackLength(), 100);
  EXPECT_EQ(bar.pixelsToValue(25), 0.25);
  // A positive move goes forward by 0.25, and the thumb lands at 100 × 0.25 = 25.
  bar.move(0.25);
  EXPECT_EQ(bar.value(), 0.25);
  EXPECT_EQ(bar.thumb()->y(), 25);
  // Going back by 1 from 0.25 clamps at the minimum 0, unlike setValue below.
  bar.move(-1);
  EXPECT_EQ(bar.value(), 0);
  bar.setValue(2);  // stored as given
  EXPECT_EQ(bar.value(), 2);
  bar.setOrientation(TlScrollBar::Horizontal);
  // After the turn, the thumb's 50-pixel length lies along its width.
  EXPECT_EQ(bar.thumb()->width(), 50);
}

}  // namespace
