// The default layer fader with a clock the test moves.
#include <gtest/gtest.h>

#include "toolkit/items/tl_layer_fader.h"
#include "toolkit/scene/tl_graphics_item.h"

namespace {

std::uint64_t g_now = 0;
std::uint64_t fakeClock() { return g_now; }

class Fader : public ::testing::Test {
 protected:
  Fader() {
    g_now = 1000;
    fader.setClock(&fakeClock);
  }
  // Moves the fake clock to |ms| after the fades' start at 1000 and runs one tick directly.
  void at(std::uint64_t ms) {
    g_now = 1000 + ms;
    fader.step();
  }
  TlTimerLayerFader fader;
};

TEST_F(Fader, FadeInFollowsTheInOutQuadraticCurveAndEnds) {
  TlGraphicsItem layer;
  fader.fade(&layer, true);
  EXPECT_DOUBLE_EQ(layer.opacity(), 0.0);
  // 150 ms: 0.125 at a quarter, 0.5 at half, 1 at the end.
  g_now = 1000;
  fader.step();
  EXPECT_DOUBLE_EQ(layer.opacity(), 0.0);
  // Half of 150 ms: progress 0.5 eases to 2 × 0.25 = 0.5.
  at(75);
  EXPECT_DOUBLE_EQ(layer.opacity(), 0.5);
  EXPECT_NEAR(tlEaseInOutQuad(37.5 / 150), 0.125, 1e-12);
  at(150);
  EXPECT_DOUBLE_EQ(layer.opacity(), 1.0);
  EXPECT_FALSE(fader.isFading(&layer));
}

TEST_F(Fader, FadeOutReplacesARunningFadeInOfTheSameLayer) {
  TlGraphicsItem layer;
  fader.fade(&layer, true);
  at(50);
  // The fade out starts at 1050 with opacity set to 1, and the earlier fade is dropped.
  fader.fade(&layer, false);  // starts again from 1, over 380 ms
  EXPECT_EQ(fader.runningCount(), 1u);
  EXPECT_DOUBLE_EQ(layer.opacity(), 1.0);
  // The fade out began at 50, so 190 ms later its progress is 0.5, giving 1 + (0 − 1) × 0.5 = 0.5.
  at(50 + 190);
  EXPECT_DOUBLE_EQ(layer.opacity(), 0.5);
  at(50 + 380);
  EXPECT_DOUBLE_EQ(layer.opacity(), 0.0);
  EXPECT_TRUE(layer.isVisible());
  EXPECT_EQ(fader.runningCount(), 0u);
}

TEST_F(Fader, ALayerDestroyedMidFadeIsForgotten) {
  auto* layer = new TlGraphicsItem();
  fader.fade(layer, true);
  // Deleting the layer sends the destroyed notice, which makes the fader forget it before any tick
  // runs.
  delete layer;
  EXPECT_EQ(fader.runningCount(), 0u);
  at(100);  // nothing left to touch
}

}  // namespace
