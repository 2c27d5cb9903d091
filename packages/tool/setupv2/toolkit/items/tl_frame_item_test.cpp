// The frame item's layers and states, its fades (through a recording
// fader) and the frame-by-frame playback of an animated picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/items/tl_frame_scheduler.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/items/tl_layer_fader.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"

extern const TlResourceTable tlResourcesTestTable;

using namespace tl_item_test;

namespace {

struct RecordingFader : TlLayerFader {
  void fade(TlGraphicsItem* layer, bool in) override { calls.push_back({layer, in}); }
  void stop(TlGraphicsItem*) override {}
  std::vector<std::pair<TlGraphicsItem*, bool>> calls;
};

TlImage solid(std::uint32_t colour) {
  static std::uint32_t g_colour;
  g_colour = colour;
  return makeImage(6, 6, [](int, int, int, int) { return g_colour; });
}

class FrameItem : public ::testing::Test {
 protected:
  FrameItem() { tlSetLayerFader(&fader); }
  ~FrameItem() override { tlSetLayerFader(nullptr); }
  RecordingFader fader;
  TlGraphicsFrameItem frame;
};

TEST_F(FrameItem, LayersAreMadeOnDemandStackedByIndexAndHiddenExceptNormal) {
  EXPECT_EQ(frame.name(), TlString(L"frameitem"));
  EXPECT_EQ(frame.existingLayer(1), nullptr);
  frame.setGeometry(0, 0, 40, 30);
  frame.setMargins(2, 3, 4, 5);
  for (int i = 0; i < TlGraphicsFrameItem::kLayerCount; ++i) {
    TlGraphicsMarginsPixmapItem* l = frame.layer(i);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->zValue(), i);
    EXPECT_EQ(l->isVisible(), i == 0) << i;
    EXPECT_EQ(l->margins().left, 2);
    EXPECT_EQ(l->margins().bottom, 5);
    EXPECT_TRUE(l->fillCenter());
    EXPECT_EQ(l->rect(), (RectF{0, 0, 40, 30}));
  }
  EXPECT_EQ(frame.layer(6), nullptr);
  // A picture sizes the layer, but it keeps covering the frame.
  frame.setImage(1, solid(0xFF00FF00));
  EXPECT_EQ(frame.layer(1)->rect(), (RectF{0, 0, 40, 30}));
  frame.resize(50, 20);
  EXPECT_EQ(frame.layer(1)->rect(), (RectF{0, 0, 50, 20}));
}

TEST_F(FrameItem, HoverWithoutAPictureIsIgnored) {
  frame.setHover(true);
  EXPECT_TRUE(frame.testState(TlGraphicsFrameItem::Hover));
  EXPECT_TRUE(fader.calls.empty());
  EXPECT_EQ(frame.existingLayer(1), nullptr);
}

TEST_F(FrameItem, HoverFadesAndPressedShowsAtOnce) {
  frame.setImage(0, solid(0xFFFF0000));
  frame.setImage(1, solid(0xFF00FF00));
  frame.setImage(2, solid(0xFF0000FF));
  frame.setHover(true);
  frame.setHover(true);  // unchanged: nothing
  ASSERT_EQ(fader.calls.size(), 1u);
  EXPECT_EQ(fader.calls[0], std::make_pair(static_cast<TlGraphicsItem*>(frame.layer(1)), true));
  EXPECT_TRUE(frame.layer(1)->isVisible());

  frame.setPressed(true);
  EXPECT_TRUE(frame.layer(2)->isVisible());
  EXPECT_EQ(fader.calls.size(), 1u);
  EXPECT_EQ(frame.currentImage().data(), frame.layer(2)->image().data());

  frame.setPressed(false);
  EXPECT_FALSE(frame.layer(2)->isVisible());
  frame.setHover(false);
  ASSERT_EQ(fader.calls.size(), 2u);
  EXPECT_FALSE(fader.calls[1].second);
  // Faded out, not hidden.
  EXPECT_TRUE(frame.layer(1)->isVisible());

  // With the fade bit cleared hover shows and hides.
  frame.setFaded(1, false);
  frame.setHover(true);
  frame.setHover(false);
  EXPECT_EQ(fader.calls.size(), 2u);
  EXPECT_FALSE(frame.layer(1)->isVisible());
}

TEST_F(FrameItem, CurrentImageFollowsDisabledPressedFocusHoverNormal) {
  TlImage pictures[5];
  for (int i = 0; i < 5; ++i) {
    pictures[i] = solid(0xFF000000u | (i + 1));
    frame.setImage(i, pictures[i]);
  }
  struct Case {
    bool disabled, pressed, focus, hover;
    int expected;
  } cases[] = {
      {false, false, false, false, 0}, {false, false, false, true, 1}, {false, false, true, true, 3},
      {false, true, true, true, 2},    {true, true, true, true, 4},    {true, false, false, false, 4},
  };
  for (const Case& c : cases) {
    frame.setDisabled(c.disabled);
    frame.setPressed(c.pressed);
    frame.setFocus(c.focus);
    frame.setHover(c.hover);
    EXPECT_EQ(frame.currentImage().data(), pictures[c.expected].data()) << c.expected;
  }
  frame.setDisabled(false);
  EXPECT_FALSE(frame.layer(4)->isVisible());
}

TEST_F(FrameItem, AnAnimatedPicturePlaysFrameByFrameOnlyWhileShown) {
  tlResourceLib()->registerResourceTable(tlResourcesTestTable);
  TlFrameScheduler& scheduler = TlFrameScheduler::instance();
  const TlImage gif = imageFromUrl(TlUrl("dll:///test/blink.gif"));
  ASSERT_EQ(gif.frameCount(), 2u);
  gif.data()->activeFrame = 0;
  frame.setImage(0, solid(0xFFFF0000));
  EXPECT_FALSE(scheduler.isScheduled(&frame));
  frame.setImage(1, gif);
  EXPECT_FALSE(scheduler.isScheduled(&frame));  // hover is off: the still picture shows
  frame.setHover(true);
  ASSERT_TRUE(scheduler.isScheduled(&frame));
  EXPECT_EQ(scheduler.remaining(&frame), 100);
  scheduler.tick();
  EXPECT_EQ(gif.activeFrame(), 1u);
  EXPECT_EQ(scheduler.remaining(&frame), 100);
  scheduler.tick();
  EXPECT_EQ(gif.activeFrame(), 0u);
  frame.setHover(false);
  EXPECT_FALSE(scheduler.isScheduled(&frame));
  frame.setHover(true);
  {
    TlGraphicsFrameItem doomed;
    doomed.setImage(0, gif);
    EXPECT_TRUE(scheduler.isScheduled(&doomed));
  }
  EXPECT_EQ(scheduler.count(), 1u);
}

}  // namespace
