// Check boxes: toggling by click, one event per change, pictures per state.
#include <gtest/gtest.h>

#include "toolkit/events/tl_widget_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/widgets/tl_check_box.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/widgets/tl_widget_test_support.h"

using tl_item_test::SceneFixture;
using tl_widget_test::EventCounter;

namespace {

// The test compares the image data a URL resolves to, so the expectations rely on the cache
// returning the same data for the same URL.
TlImageData* picture(const wchar_t* url) { return imageFromUrl(TlUrl(TlString(url))).data(); }

// A program's own box with its own table (as the installer has).
class OwnPictures : public TlCheckBox {
 public:
  // Deferred skips the base set-up, so setUp runs once this object is built and picks the first
  // icon from this class's table.
  OwnPictures() : TlCheckBox(nullptr, Deferred{}) { setUp(); }
  // Checked shows one picture in every state. Unchecked uses its normal picture only at index 0
  // and the hover picture for every other state.
  TlString checkPicture(int checked, int index) const override {
    return TlString(checked != 0 ? L"tlgui:checkbox_selected.png"
                                 : (index == 0 ? L"tlgui:checkbox_normal.png" : L"tlgui:edit_hover.png"));
  }
};

// A program's own box that also brings its own handler class.
class OwnHandler : public TlCheckBox {
 public:
  class Handler : public TlCheckBoxEventHandler {
   public:
    explicit Handler(TlCheckBox* box) : TlCheckBoxEventHandler(box) {}
  };
  OwnHandler() : TlCheckBox(nullptr, Deferred{}) {
    setUp();
    // setUp has just installed a TlCheckBoxEventHandler; this line swaps in the subclass's
    // handler, so press and click are tested through it.
    replaceWidgetEventHandler(new Handler(this));
  }
};

class CheckBox : public ::testing::Test {
 protected:
  CheckBox() {
    box = new TlCheckBox();
    fixture.scene().addItem(box);
    // At (10, 10), the fixture's presses and clicks at (15, 15) land on the box.
    box->setPos(10, 10);
  }
  TlImageData* shown() const { return box->iconItem()->image().data(); }
  SceneFixture fixture;
  TlCheckBox* box;
};

TEST_F(CheckBox, StartsUncheckedWithItsIconAndAHiddenBackground) {
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(box->background()->isVisible());
  EXPECT_FALSE(box->hasFlag(TlGraphicsItem::ItemIsFocusable));
  EXPECT_TRUE(box->eventHandler()->isA(TlCheckBoxEventHandler::staticClassInfo()));
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_default_normal.png"));
  // Fitted to icon and empty caption with spacing 2, 2, 2.
  EXPECT_DOUBLE_EQ(box->width(), 2 + 16 + 2 + box->textItem()->width() + 2);
}

TEST_F(CheckBox, AClickTogglesAndSendsExactlyOneEvent) {
  EventCounter events(box, TlCheckBoxEvent::staticClassInfo());
  int lastValue = -1;
  struct Reader : TlRttiObject {
    int* out;
    void read(TlRttiObject*, TlEvent* e) { *out = static_cast<TlCheckBoxEvent*>(e)->value1; }
  } reader;
  reader.out = &lastValue;
  // The reader records value1 of each dispatched TlCheckBoxEvent, so the test sees the new state:
  // 1, then 0.
  box->signalDispatch()->connect(TlCheckBoxEvent::staticClassInfo(), &reader, &Reader::read);

  fixture.click(15, 15);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(events.count(), 1u);
  EXPECT_EQ(lastValue, 1);
  fixture.click(15, 15);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(events.count(), 2u);
  EXPECT_EQ(lastValue, 0);
  box->setChecked(false);  // unchanged: no event
  EXPECT_EQ(events.count(), 2u);
  box->setChecked(true);
  EXPECT_EQ(events.count(), 3u);
}

TEST_F(CheckBox, TheIconFollowsCheckStateAndMouseState) {
  fixture.hoverEnter(box);
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_default_hover.png"));
  // Pressed outranks hover in stateIndex, so the press-down picture shows while the pointer is
  // still over the box.
  fixture.press(15, 15);
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_default_pressdown.png"));
  fixture.release(15, 15);  // the click checks it
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_selected_hover.png"));
  fixture.hoverLeave(box);
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_selected_normal.png"));
  // Disabled outranks every other state, and the click that follows leaves the box checked.
  tlSetWidgetDisabled(box, true);
  EXPECT_EQ(shown(), picture(L"tlgui:checkbox_selected_disable.png"));
  fixture.click(15, 15);
  EXPECT_TRUE(box->isChecked());
}

TEST_F(CheckBox, TextAndIconRefitTheBox) {
  box->setText(L"Remember me");
  const double withText = box->width();
  EXPECT_GT(withText, 40);
  // Each setText refits the box, so a shorter caption makes it narrower.
  box->setText(L"Me");
  EXPECT_LT(box->width(), withText);
}

// While the button is held, the content item moves by (1, 1) and carries the icon and caption with
// it. The release puts them back and the click checks the box, both with the toolkit handler and
// with the subclass's handler.
TEST(CheckBoxTable, HoldingMovesIconAndCaptionByThePressedOffset) {
  struct Case {
    const char* name;
    TlCheckBox* (*make)();
  };
  const Case cases[] = {
      {"toolkit box", [] { return new TlCheckBox(); }},
      {"box with its own handler", []() -> TlCheckBox* { return new OwnHandler(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture fixture;
    TlCheckBox* box = c.make();
    fixture.scene().addItem(box);
    box->setPos(10, 10);
    box->setText(L"Remember me");
    const PointF icon = box->iconItem()->mapToScene(PointF{0, 0});
    const PointF text = box->textItem()->mapToScene(PointF{0, 0});
    fixture.press(15, 15);
    EXPECT_EQ(box->contentItem()->pos(), (PointF{1, 1}));
    EXPECT_EQ(box->iconItem()->mapToScene(PointF{0, 0}), (PointF{icon.x + 1, icon.y + 1}));
    EXPECT_EQ(box->textItem()->mapToScene(PointF{0, 0}), (PointF{text.x + 1, text.y + 1}));
    fixture.release(15, 15);
    EXPECT_EQ(box->iconItem()->mapToScene(PointF{0, 0}), icon);
    EXPECT_EQ(box->textItem()->mapToScene(PointF{0, 0}), text);
    EXPECT_TRUE(box->isChecked());
  }
}

TEST(CheckBoxTable, ASubclassBringsItsOwnPictures) {
  SceneFixture fixture;
  auto* own = new OwnPictures();
  fixture.scene().addItem(own);
  EXPECT_EQ(own->iconItem()->image().data(), picture(L"tlgui:checkbox_normal.png"));
  // Hover moves stateIndex to 1, which this table maps to its hover picture. Checking then shows
  // the checked picture whatever the state.
  fixture.hoverEnter(own);
  EXPECT_EQ(own->iconItem()->image().data(), picture(L"tlgui:edit_hover.png"));
  own->setChecked(true);
  EXPECT_EQ(own->iconItem()->image().data(), picture(L"tlgui:checkbox_selected.png"));
}

}  // namespace
