// The timer bookkeeping: ids, the timer window's life, timeouts. The timer
// source is fired by hand (TlTimerWindow::fire), so these run natively as
// well; tl_timer_window_test.cpp covers the real window under Wine.
#include "toolkit/object/tl_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer_window.h"

namespace {

class Counter : public TlRttiObject {
 public:
  void tick() {
    ++ticks;
    if (onTick) onTick();
  }
  int ticks = 0;
  std::function<void()> onTick;
};

TEST(TlTimerTest, StartKeepsTheIdForTheSameIntervalAndTakesANewOneForAnother) {
  TlTimer timer;
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.interval(), -1);
  EXPECT_EQ(timer.timerId(), -1);

  timer.start(16);
  const std::int32_t first = timer.timerId();
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 16);
  timer.start(16);
  EXPECT_EQ(timer.timerId(), first);
  timer.start(32);
  EXPECT_NE(timer.timerId(), first);
  EXPECT_EQ(timer.interval(), 32);

  timer.stop();
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.interval(), -1);
  timer.stop();  // harmless
}

TEST(TlTimerTest, IdsSkipThoseInUse) {
  TlTimer a, b, c;
  a.start(10);
  b.start(10);
  c.start(10);
  EXPECT_NE(a.timerId(), b.timerId());
  EXPECT_NE(b.timerId(), c.timerId());
  EXPECT_NE(a.timerId(), c.timerId());
  // Restarting b takes the counter's next free value, never a's or c's.
  for (int i = 0; i < 50; ++i) {
    b.start(i % 2 == 0 ? 20 : 30);
    EXPECT_NE(b.timerId(), a.timerId());
    EXPECT_NE(b.timerId(), c.timerId());
  }
}

TEST(TlTimerTest, TheTimerWindowGoesWithTheLastTimerAndComesBackWithTheNext) {
  TlTimerWindow& window = TlTimerWindow::instance();
  ASSERT_EQ(window.runningCount(), 0u) << "another test left a timer running";
  EXPECT_FALSE(window.hasNativeWindow());
  {
    TlTimer a, b;
    a.start(50);
    EXPECT_TRUE(window.hasNativeWindow());
    b.start(50);
    a.stop();
    EXPECT_TRUE(window.hasNativeWindow());  // b still runs
    b.stop();
    EXPECT_FALSE(window.hasNativeWindow());
    a.start(50);
    EXPECT_TRUE(window.hasNativeWindow());
  }  // destroying a running timer stops it
  EXPECT_FALSE(window.hasNativeWindow());
  EXPECT_EQ(window.runningCount(), 0u);
}

TEST(TlTimerTest, TimeoutIsEmittedForItsOwnIdAndTheTimerKeepsRunning) {
  TlTimer a, b;
  Counter ca, cb;
  a.timeout.connect(&ca, &Counter::tick);
  b.timeout.connect(&cb, &Counter::tick);
  a.start(10);
  b.start(10);
  TlTimerWindow& window = TlTimerWindow::instance();
  EXPECT_TRUE(window.fire(a.timerId()));
  EXPECT_TRUE(window.fire(a.timerId()));
  EXPECT_EQ(ca.ticks, 2);
  EXPECT_EQ(cb.ticks, 0);
  EXPECT_TRUE(a.isActive());
  const std::int32_t stale = b.timerId();
  b.stop();
  EXPECT_FALSE(window.fire(stale));
  EXPECT_EQ(cb.ticks, 0);
}

TEST(TlTimerTest, ASlotMayStopOrDeleteItsTimer) {
  TlTimerWindow& window = TlTimerWindow::instance();
  // Single shot: stop from the slot.
  TlTimer once;
  Counter c1;
  c1.onTick = [&] { once.stop(); };
  once.timeout.connect(&c1, &Counter::tick);
  once.start(5);
  const std::int32_t id = once.timerId();
  window.fire(id);
  window.fire(id);
  EXPECT_EQ(c1.ticks, 1);
  EXPECT_FALSE(once.isActive());

  // Delete from the slot: the other receiver still runs, the timer is gone.
  auto* doomed = new TlTimer();
  TlGuardedPtr<TlTimer> alive(doomed);
  Counter killer, after;
  killer.onTick = [&] { delete alive.get(); };
  doomed->timeout.connect(&killer, &Counter::tick);
  doomed->timeout.connect(&after, &Counter::tick);
  doomed->start(5);
  window.fire(doomed->timerId());
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_EQ(after.ticks, 1);
  EXPECT_EQ(window.runningCount(), 0u);
  EXPECT_FALSE(window.hasNativeWindow());
}

TEST(TlTimerTest, AParentNodeOwnsItsTimers) {
  auto* parent = new TlTimer();
  auto* child = new TlTimer(parent);
  TlGuardedPtr<TlTimer> childAlive(child);
  child->start(10);
  delete parent;  // deletes and so stops the child
  EXPECT_EQ(childAlive.get(), nullptr);
  EXPECT_EQ(TlTimerWindow::instance().runningCount(), 0u);
}

}  // namespace
