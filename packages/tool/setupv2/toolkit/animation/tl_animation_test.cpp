// Animations driven by hand: a fake clock and the timers fired directly,
// so the figures are exact on every platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/animation/tl_animation_driver.h"
#include "toolkit/animation/tl_clock.h"
#include "toolkit/animation/tl_property_animation.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_timer_window.h"
#include "toolkit/scene/tl_graphics_item.h"

namespace {

// Fake time in milliseconds. It moves only through advance(), so every delta the driver sees is
// exact.
std::uint64_t g_now = 1000000;
std::uint64_t fakeClock() { return g_now; }

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { previous_ = tlSetClockSource(fakeClock); }
  ~AnimationTest() override {
    // Deferred deletions run while the fake clock is still in place, before the real source comes
    // back.
    tlFlushDeleteLater();
    tlSetClockSource(previous_);
  }
  // Lets |ms| pass and gives every running timer its tick.
  static void advance(std::uint64_t ms) {
    g_now += ms;
    // Each running timer fires once, whatever its interval, so a single advance gives the driver
    // both of its ticks.
    TlTimerWindow::instance().fireAll();
  }

 private:
  TlClockSource previous_;
};

// Records the times it is given.
class TimeKeeper : public TlAbstractAnimation {
 public:
  std::vector<std::int32_t> times;

 protected:
  void updateCurrentTime(std::int32_t ms) override { times.push_back(ms); }
};

class Recorder : public TlVariantAnimation {
 public:
  std::vector<TlVariant> values;

 protected:
  // Keeps each interpolated value in order.
  void updateCurrentValue(const TlVariant& value) override { values.push_back(value); }
};

TEST_F(AnimationTest, SetCurrentTimeSplitsIntoLoopsClampsAndStopsAtTheEnd) {
  struct Case {
    const char* what;
    std::int32_t loops;
    TlAbstractAnimation::Direction direction;
    std::int32_t ms;
    std::int32_t current, loop, total;
    bool running;
  } cases[] = {
      {"inside", 1, TlAbstractAnimation::Forward, 50, 50, 0, 50, true},
      {"beyond the end: clamped and stopped", 1, TlAbstractAnimation::Forward, 150, 100, 0, 100, false},
      {"negative: 0", 1, TlAbstractAnimation::Forward, -5, 0, 0, 0, true},
      {"third loop", 3, TlAbstractAnimation::Forward, 250, 50, 2, 250, true},
      {"end of the last loop", 3, TlAbstractAnimation::Forward, 300, 100, 2, 300, false},
      {"endless: never clamped", -1, TlAbstractAnimation::Forward, 1050, 50, 10, 1050, true},
      {"backward, second loop", 2, TlAbstractAnimation::Backward, 150, 50, 1, 150, true},
      {"backward, a loop's end", 2, TlAbstractAnimation::Backward, 100, 100, 0, 100, true},
      {"backward at 0: stopped", 2, TlAbstractAnimation::Backward, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeKeeper a;
    a.setDuration(100);
    a.setLoopCount(c.loops);
    a.setDirection(c.direction);
    // start resets the time (backward: to the end), so setCurrentTime afterwards sets the case's
    // own value.
    a.start();
    ASSERT_EQ(a.state(), TlAbstractAnimation::Running);
    a.setCurrentTime(c.ms);
    EXPECT_EQ(a.currentTime(), c.current);
    EXPECT_EQ(a.currentLoop(), c.loop);
    EXPECT_EQ(a.totalCurrentTime(), c.total);
    EXPECT_EQ(a.state() == TlAbstractAnimation::Running, c.running);
    // updateCurrentTime gets the time within the loop, not the total.
    EXPECT_EQ(a.times.back(), c.current);
  }
}

TEST_F(AnimationTest, StartAndStopChangeOnlyWhatTheyMustAndLoopCountZeroNeverRuns) {
  TimeKeeper a;
  a.setDuration(100);
  a.start();
  a.setCurrentTime(40);
  a.start();  // already running: nothing (the time stays)
  EXPECT_EQ(a.totalCurrentTime(), 40);
  a.stop();
  a.stop();
  EXPECT_EQ(a.state(), TlAbstractAnimation::Stopped);

  TimeKeeper never;
  // With 0 loops, setState returns at once and the driver never sees the animation.
  never.setLoopCount(0);
  never.start();
  EXPECT_EQ(never.state(), TlAbstractAnimation::Stopped);
  EXPECT_EQ(TlAnimationDriver::instance().waitingCount() + TlAnimationDriver::instance().runningCount(), 0u);

  // A backward start begins at the end.
  TimeKeeper back;
  back.setDuration(100);
  back.setLoopCount(2);
  back.setDirection(TlAbstractAnimation::Backward);
  back.start();
  // Backward with 2 loops of 100 starts at the total, 200.
  EXPECT_EQ(back.totalCurrentTime(), 200);
}

TEST_F(AnimationTest, InterpolationByKind) {
  Recorder r;
  // Builds a variant through the given setter, so each case can state its kind directly.
  auto value = [](auto setter) {
    TlVariant v;
    setter(v);
    return v;
  };
  struct Case {
    const char* what;
    TlVariant from, to;
    double p;
    std::function<void(const TlVariant&)> check;
  } cases[] = {
      {"int", value([](TlVariant& v) { v.setInt(0); }), value([](TlVariant& v) { v.setInt(10); }), 0.5,
       [](const TlVariant& v) { EXPECT_EQ(v.toInt(), 5); }},
      {"int truncates toward zero", value([](TlVariant& v) { v.setInt(0); }), value([](TlVariant& v) { v.setInt(-10); }),
       0.33, [](const TlVariant& v) { EXPECT_EQ(v.toInt(), -3); }},
      {"double", value([](TlVariant& v) { v.setDouble(1); }), value([](TlVariant& v) { v.setDouble(2); }), 0.25,
       [](const TlVariant& v) { EXPECT_DOUBLE_EQ(v.toDouble(), 1.25); }},
      {"point", value([](TlVariant& v) { v.setPoint(Point{0, 10}); }),
       value([](TlVariant& v) { v.setPoint(Point{10, 20}); }), 0.5,
       [](const TlVariant& v) { EXPECT_EQ(v.toPoint(), (Point{5, 15})); }},
      {"rect through its size", value([](TlVariant& v) { v.setRect(Rect{0, 0, 9, 9}); }),
       value([](TlVariant& v) { v.setRect(Rect{10, 10, 39, 29}); }), 0.5,
       [](const TlVariant& v) { EXPECT_EQ(v.toRect(), (Rect{5, 5, 24, 19})); }},
      {"rectf", value([](TlVariant& v) { v.setRectF(RectF{0, 0, 10, 10}); }),
       value([](TlVariant& v) { v.setRectF(RectF{10, 20, 30, 40}); }), 0.5,
       [](const TlVariant& v) { EXPECT_EQ(v.toRectF(), (RectF{5, 10, 20, 25})); }},
      {"string: none", value([](TlVariant& v) { v.setString(TlString(KW("a"))); }),
       value([](TlVariant& v) { v.setString(TlString(KW("b"))); }), 0.5,
       [](const TlVariant& v) { EXPECT_TRUE(v.isEmpty()); }},
      {"different kinds: none", value([](TlVariant& v) { v.setInt(0); }), value([](TlVariant& v) { v.setDouble(1); }),
       0.5, [](const TlVariant& v) { EXPECT_TRUE(v.isEmpty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // interpolated is called directly; no animation runs.
    c.check(r.interpolated(c.from, c.to, c.p));
  }
}

TEST_F(AnimationTest, KeyValuesPickTheIntervalAroundTheEasedProgress) {
  Recorder r;
  r.setDuration(100);
  TlVariant v;
  v.setDouble(0);
  r.setKeyValueAt(0.0, v);
  v.setDouble(100);
  r.setKeyValueAt(0.5, v);
  v.setDouble(0);
  r.setKeyValueAt(1.0, v);
  v.setDouble(7);
  // Only progress values in [0, 1] are kept, so the count stays at 3.
  r.setKeyValueAt(1.5, v);  // outside [0, 1]: ignored
  EXPECT_EQ(r.keyValues().size(), 3u);
  struct Step {
    std::int32_t ms;
    double expected;
  } steps[] = {{0, 0}, {25, 50}, {50, 100}, {75, 50}, {100, 0}};
  r.start();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    r.setCurrentTime(s.ms);
    EXPECT_DOUBLE_EQ(r.currentValue().toDouble(), s.expected);
  }
  // Removing the middle step: a straight line again.
  r.setKeyValueAt(0.5, TlVariant());
  r.setCurrentTime(50);
  EXPECT_EQ(r.keyValues().size(), 2u);
}

TEST_F(AnimationTest, AFadeOfOpacityFollowsItsCurveAndDeletesItselfAfterwards) {
  TlGraphicsItem item;
  item.setOpacity(0.0);
  auto* fade = new TlPropertyAnimation();
  TlGuardedPtr<TlPropertyAnimation> alive(fade);
  fade->setTarget(&item);
  fade->setPropertyName(TlString(KW("opacity")));
  TlVariant from, to;
  from.setDouble(0.0);
  to.setDouble(1.0);
  fade->setStartValue(from);
  fade->setEndValue(to);
  fade->setDuration(150);
  fade->setEasingCurve(TlEasingCurve(TlEasingCurve::InOutQuad));

  // Even while stopped, setting the time updates the target. InOutQuad at 75/150 = 0.5 gives 0.5.
  fade->setCurrentTime(75);
  EXPECT_DOUBLE_EQ(item.opacity(), 0.5);

  fade->start(TlAbstractAnimation::DeleteWhenStopped);
  EXPECT_DOUBLE_EQ(item.opacity(), 0.0);  // starts from the beginning
  TlAnimationDriver& driver = TlAnimationDriver::instance();
  advance(0);  // the start/stop tick moves it to the running list
  EXPECT_EQ(driver.runningCount(), 1u);
  advance(60);  // 60 of 150 ms: t = 0.4, eased 0.32
  EXPECT_NEAR(item.opacity(), 0.32, 1e-9);
  // 60 + 100 = 160 ms passes the 150 ms end, so the time is clamped and the animation stops.
  advance(100);  // past the end: clamped to 1 and stopped
  EXPECT_DOUBLE_EQ(item.opacity(), 1.0);
  ASSERT_NE(alive.get(), nullptr);
  EXPECT_EQ(alive->state(), TlAbstractAnimation::Stopped);
  advance(16);  // deleteLater's tick, and the driver's stop
  EXPECT_EQ(alive.get(), nullptr);
  // One more tick lets the start/stop timer find the running list empty and stop both timers.
  advance(16);
  // Idle: the driver holds no timer.
  EXPECT_FALSE(driver.isAnimationTimerActive());
  EXPECT_FALSE(driver.isStartStopTimerActive());
}

TEST_F(AnimationTest, TheDriverAdvancesBackwardAnimationsAndForgetsDestroyedOnes) {
  TimeKeeper* forward = new TimeKeeper();
  TimeKeeper back;
  forward->setDuration(1000);
  back.setDuration(1000);
  back.setDirection(TlAbstractAnimation::Backward);
  forward->start();
  back.start();
  // The first tick only moves both animations to the running list; time starts counting at the
  // next one.
  advance(0);
  advance(100);
  EXPECT_EQ(forward->totalCurrentTime(), 100);
  // The backward animation started at its end, 1000, and lost 100.
  EXPECT_EQ(back.totalCurrentTime(), 900);
  delete forward;  // unregisters itself
  advance(50);
  // The deleted animation left the driver's list, and the remaining one still moves back by 50.
  EXPECT_EQ(back.totalCurrentTime(), 850);
  EXPECT_EQ(TlAnimationDriver::instance().runningCount(), 1u);
  back.stop();
}

TEST_F(AnimationTest, ATargetThatDiesStopsItsAnimation) {
  auto* item = new TlGraphicsItem();
  TlPropertyAnimation fade;
  fade.setTarget(item);
  fade.setPropertyName(TlString(KW("opacity")));
  TlVariant v;
  v.setDouble(0);
  fade.setStartValue(v);
  v.setDouble(1);
  fade.setEndValue(v);
  fade.start();
  // Deleting the item calls targetDestroyed, which clears the target and stops the animation.
  delete item;
  EXPECT_EQ(fade.target(), nullptr);
  EXPECT_EQ(fade.targetItem(), nullptr);
  EXPECT_EQ(fade.state(), TlAbstractAnimation::Stopped);
}

}  // namespace
