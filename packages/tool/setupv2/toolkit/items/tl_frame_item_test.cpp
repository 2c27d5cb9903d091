// The frame item's layers and states, its fades (property animations
// stepped on a fake clock) and the frame-by-frame playback of an animated
// picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/animation/tl_clock.h"
#include "toolkit/animation/tl_property_animation.h"
#include "toolkit/items/tl_frame_scheduler.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer_window.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"

// Defined outside this file. The animated-picture test registers it before loading a picture by
// URL.
extern const TlResourceTable tlResourcesTestTable;

using namespace tl_item_test;

namespace {

// The clock source is a plain function with no context, so the fake time lives in a global that
// only advance() moves.
std::uint64_t g_now = 5000000;
std::uint64_t fakeClock() { return g_now; }

// The pixel callback reads the colour from a static instead of a capture, so each call overwrites
// the colour that the previous call set.
TlImage solid(std::uint32_t colour) {
  static std::uint32_t g_colour;
  g_colour = colour;
  return makeImage(6, 6, [](int, int, int, int) { return g_colour; });
}

// Time runs only when a test lets it: the animation driver reads the fake
// clock and its timers fire by hand.
class FrameItem : public ::testing::Test {
 protected:
  // The previous clock source is kept so the destructor can put it back.
  FrameItem() { previous_ = tlSetClockSource(fakeClock); }
  ~FrameItem() override {
    // Deferred deletions, such as stopped fades, are flushed before the real clock returns.
    tlFlushDeleteLater();
    tlSetClockSource(previous_);
  }
  // Lets |ms| pass and gives every running timer its tick (the first tick
  // after a start moves the new fade to the driver's running list).
  static void advance(std::uint64_t ms) {
    g_now += ms;
    // Each call fires every running timer once, whatever its interval.
    TlTimerWindow::instance().fireAll();
  }
  void withPictures(TlGraphicsFrameItem& item) {
    item.setImage(0, solid(0xFFFF0000));
    item.setImage(1, solid(0xFF00FF00));
    item.setImage(2, solid(0xFF0000FF));
  }
  double hoverOpacity() { return frame.layer(1)->opacity(); }

  TlGraphicsFrameItem frame;

 private:
  TlClockSource previous_ = nullptr;
};

// Layers made on request get z equal to their index, the frame's margins and fill-centre bit, and
// the frame's rectangle. Only layer 0 starts visible.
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
  // Index 6 is past the last layer: null, and nothing is made.
  EXPECT_EQ(frame.layer(6), nullptr);
  // A picture sizes the layer, but it keeps covering the frame.
  frame.setImage(1, solid(0xFF00FF00));
  EXPECT_EQ(frame.layer(1)->rect(), (RectF{0, 0, 40, 30}));
  frame.resize(50, 20);
  EXPECT_EQ(frame.layer(1)->rect(), (RectF{0, 0, 50, 20}));
}

TEST_F(FrameItem, HoverWithoutAPictureIsIgnored) {
  // The state bit is stored, but applyLayer finds no layer with a picture, so no layer is made and
  // no fade starts.
  frame.setHover(true);
  EXPECT_TRUE(frame.testState(TlGraphicsFrameItem::Hover));
  EXPECT_EQ(frame.runningFade(1), nullptr);
  EXPECT_EQ(frame.existingLayer(1), nullptr);
}

TEST_F(FrameItem, HoverFadesInAndOutAlongItsCurveAndPressedShowsAtOnce) {
  withPictures(frame);
  frame.setHover(true);
  TlPropertyAnimation* in = frame.runningFade(1);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->duration(), 150);
  EXPECT_EQ(in->easingCurve().type(), TlEasingCurve::InOutQuad);
  EXPECT_TRUE(frame.layer(1)->isVisible());
  EXPECT_DOUBLE_EQ(hoverOpacity(), 0.0);
  frame.setHover(true);  // unchanged: nothing
  EXPECT_EQ(frame.runningFade(1), in);
  // A zero step starts the fade at the current fake time, so the next 60 ms count from there.
  advance(0);
  // InOutQuad gives 2t² below t = 0.5: 60/150 is 0.4, and 2 × 0.16 = 0.32.
  advance(60);  // t = 0.4, eased 0.32
  EXPECT_NEAR(hoverOpacity(), 0.32, 1e-9);
  advance(100);
  // 160 ms is past the 150 ms fade, so it ends at 1 and is no longer running.
  EXPECT_DOUBLE_EQ(hoverOpacity(), 1.0);
  EXPECT_EQ(frame.runningFade(1), nullptr);

  frame.setPressed(true);
  EXPECT_TRUE(frame.layer(2)->isVisible());
  // Only hover's bit is set in the default fade mask, so pressed sets visibility directly.
  EXPECT_EQ(frame.runningFade(2), nullptr) << "pressed does not fade";
  EXPECT_EQ(frame.currentImage().data(), frame.layer(2)->image().data());
  frame.setPressed(false);
  EXPECT_FALSE(frame.layer(2)->isVisible());

  frame.setHover(false);
  ASSERT_NE(frame.runningFade(1), nullptr);
  EXPECT_EQ(frame.runningFade(1)->duration(), 380);
  EXPECT_DOUBLE_EQ(hoverOpacity(), 1.0);
  advance(0);
  // 190 of 380 ms is t = 0.5, where the in-out curve is exactly 0.5.
  advance(190);  // half-way: eased 0.5
  EXPECT_NEAR(hoverOpacity(), 0.5, 1e-9);
  advance(200);
  EXPECT_DOUBLE_EQ(hoverOpacity(), 0.0);
  EXPECT_TRUE(frame.layer(1)->isVisible()) << "faded out, not hidden";

  // With the fade bit cleared hover shows and hides.
  frame.setFaded(1, false);
  // With hover's mask bit cleared, applyLayer toggles visibility and starts no fade.
  frame.setHover(true);
  EXPECT_EQ(frame.runningFade(1), nullptr);
  frame.setHover(false);
  EXPECT_FALSE(frame.layer(1)->isVisible());
}

// Turning back mid-fade goes on from the opacity reached, with no jump, over
// the share of the whole fade's time that the distance takes.
TEST_F(FrameItem, TurningBackMidFadeContinuesFromTheCurrentOpacity) {
  // 75 of 150 ms is t = 0.5, opacity 0.5, back over round(380 × 0.5) = 190 ms. 120 ms is t = 0.8,
  // opacity 1 − 2 × 0.2² = 0.92, back over round(380 × 0.92) = 350 ms. At 0 ms the distance is 0,
  // so the fade out lasts 0 ms.
  struct Case {
    const char* what;
    std::uint64_t firstMs;   // into the fade in
    double reached;          // opacity then
    std::int32_t backMs;     // the fade out's duration
  } cases[] = {
      {"half-way in", 75, 0.5, 190},
      {"just started", 0, 0.0, 0},
      {"nearly in", 120, 0.92, 350},
  };
  for (const Case& c : cases) {
    TlGraphicsFrameItem item;
    withPictures(item);
    TlGraphicsMarginsPixmapItem* hover = item.layer(1);
    item.setHover(true);
    // A guarded pointer, so the checks below stay valid after the stopped fade deletes itself.
    TlGuardedPtr<TlPropertyAnimation> in(item.runningFade(1));
    advance(0);
    advance(c.firstMs);
    EXPECT_NEAR(hover->opacity(), c.reached, 1e-9) << c.what;

    item.setHover(false);
    EXPECT_NEAR(hover->opacity(), c.reached, 1e-9) << c.what << ": no jump";
    ASSERT_NE(in.get(), nullptr);
    EXPECT_EQ(in->state(), TlAbstractAnimation::Stopped) << c.what << ": the fade in gave way";
    TlPropertyAnimation* out = item.runningFade(1);
    // The test expects a zero-length fade out not to count as running, with the opacity already at
    // 0.
    if (c.backMs == 0) {
      EXPECT_EQ(out, nullptr) << c.what << ": nothing left to fade";
      EXPECT_DOUBLE_EQ(hover->opacity(), 0.0);
      continue;
    }
    ASSERT_NE(out, nullptr) << c.what;
    EXPECT_EQ(out->duration(), c.backMs) << c.what;
    advance(0);
    advance(static_cast<std::uint64_t>(c.backMs / 2));
    // Half the time on the in-out curve is half the distance, so the opacity is half of what was
    // reached.
    EXPECT_NEAR(hover->opacity(), c.reached / 2, 1e-9) << c.what << ": half-way back";
    advance(static_cast<std::uint64_t>(c.backMs));
    EXPECT_DOUBLE_EQ(hover->opacity(), 0.0) << c.what;
    EXPECT_EQ(item.runningFade(1), nullptr) << c.what;
  }
}

TEST_F(FrameItem, DeletingTheItemMidFadeStopsAndFreesTheFade) {
  auto* item = new TlGraphicsFrameItem();
  withPictures(*item);
  item->setHover(true);
  TlGuardedPtr<TlPropertyAnimation> fade(item->runningFade(1));
  advance(0);
  advance(40);
  ASSERT_NE(fade.get(), nullptr);
  // Deleting the item destroys its layers. The fade loses its target and stops.
  delete item;
  EXPECT_EQ(fade->state(), TlAbstractAnimation::Stopped);
  EXPECT_EQ(fade->target(), nullptr);
  advance(16);  // the driver's tick touches nothing that died
  // The stopped fade's deferred self-deletion runs here, which clears the guarded pointer.
  tlFlushDeleteLater();
  EXPECT_EQ(fade.get(), nullptr) << "the fade deleted itself";
}

TEST_F(FrameItem, CurrentImageFollowsDisabledPressedFocusHoverNormal) {
  TlImage pictures[5];
  for (int i = 0; i < 5; ++i) {
    // Each picture is distinct, and the checks compare image data pointers, not colours.
    pictures[i] = solid(0xFF000000u | (i + 1));
    frame.setImage(i, pictures[i]);
  }
  // The expected index follows currentImage's order: disabled (4), then pressed (2), then focus
  // (3), then hover (1), then normal (0).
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
  // Disabled is not in the fade mask, so turning it off hides its layer at once.
  EXPECT_FALSE(frame.layer(4)->isVisible());
}

TEST_F(FrameItem, AnAnimatedPicturePlaysFrameByFrameOnlyWhileShown) {
  tlResourceLib()->registerResourceTable(tlResourcesTestTable);
  TlFrameScheduler& scheduler = TlFrameScheduler::instance();
  const TlImage gif = imageFromUrl(TlUrl("dll:///test/blink.gif"));
  ASSERT_EQ(gif.frameCount(), 2u);
  // Frame 0 is set first because the frame counts checked below depend on the starting frame.
  gif.data()->activeFrame = 0;
  frame.setImage(0, solid(0xFFFF0000));
  EXPECT_FALSE(scheduler.isScheduled(&frame));
  frame.setImage(1, gif);
  // With hover off, the current picture is the one-frame normal picture, so restartPlayback
  // unschedules.
  EXPECT_FALSE(scheduler.isScheduled(&frame));  // hover is off: the still picture shows
  frame.setHover(true);
  ASSERT_TRUE(scheduler.isScheduled(&frame));
  // The entry holds the active frame's delay as read from the picture.
  EXPECT_EQ(scheduler.remaining(&frame), 100);
  // The tick takes the 100 ms interval as elapsed time, so the item is due: advanceFrame moves to
  // frame 1 and schedules again.
  scheduler.tick();
  EXPECT_EQ(gif.activeFrame(), 1u);
  EXPECT_EQ(scheduler.remaining(&frame), 100);
  scheduler.tick();
  // With two frames, the next frame wraps back to 0.
  EXPECT_EQ(gif.activeFrame(), 0u);
  frame.setHover(false);
  // With hover off, the current picture is the still one again, so the item leaves the scheduler.
  EXPECT_FALSE(scheduler.isScheduled(&frame));
  frame.setHover(true);
  {
    // Setting the animated picture on the normal layer schedules this item. Its destructor
    // unschedules it, which leaves only the fixture's frame.
    TlGraphicsFrameItem doomed;
    doomed.setImage(0, gif);
    EXPECT_TRUE(scheduler.isScheduled(&doomed));
  }
  EXPECT_EQ(scheduler.count(), 1u);
}

}  // namespace
