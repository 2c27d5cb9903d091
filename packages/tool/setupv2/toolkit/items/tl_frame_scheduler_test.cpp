// The frame scheduler's map and interval, ticked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/items/tl_frame_scheduler.h"

namespace {

// Reschedules itself with |next| on every advance (0: stops).
struct Client : TlFrameClient {
  // With next 0, the schedule call in advanceFrame removes the client, because a delay below 1
  // unschedules.
  explicit Client(TlFrameScheduler* s, int next = 0) : scheduler(s), next(next) {}
  void advanceFrame() override {
    ++advanced;
    // Removing the other client from inside its own advance checks that the tick skips entries
    // removed mid-tick.
    if (unscheduleOther != nullptr) scheduler->unschedule(unscheduleOther);
    scheduler->schedule(this, next);
  }
  TlFrameScheduler* scheduler;
  int next;
  int advanced = 0;
  TlFrameClient* unscheduleOther = nullptr;
};

TEST(FrameScheduler, IntervalIsTheSmallestDelayAndIdleWithoutEntries) {
  TlFrameScheduler s;
  Client a(&s), b(&s);
  EXPECT_EQ(s.interval(), TlFrameScheduler::kIdleInterval);
  s.schedule(&a, 100);
  EXPECT_EQ(s.interval(), 100);
  s.schedule(&b, 40);
  EXPECT_EQ(s.interval(), 40);
  s.schedule(&b, 0);  // below 1 removes
  EXPECT_FALSE(s.isScheduled(&b));
  s.unschedule(&a);
  EXPECT_EQ(s.count(), 0u);
  EXPECT_EQ(s.interval(), TlFrameScheduler::kIdleInterval);
}

TEST(FrameScheduler, TickReducesEveryEntryAndAdvancesThoseDue) {
  TlFrameScheduler s;
  Client fast(&s, 40), slow(&s, 100);
  s.schedule(&fast, 40);
  s.schedule(&slow, 100);
  s.tick();  // 40 elapsed
  EXPECT_EQ(fast.advanced, 1);
  EXPECT_EQ(slow.advanced, 0);
  EXPECT_EQ(s.remaining(&slow), 60);
  // fast rescheduled itself during the tick, so it holds a full 40 again, not 0.
  EXPECT_EQ(s.remaining(&fast), 40);
  s.tick();  // 80 elapsed: slow has 20 left, which becomes the interval
  EXPECT_EQ(fast.advanced, 2);
  // slow has 60 − 40 = 20 left and fast holds 40 again, so recompute picks 20.
  EXPECT_EQ(s.interval(), 20);
  s.tick();  // 100 elapsed: slow is due, fast has 20 left
  EXPECT_EQ(fast.advanced, 2);
  EXPECT_EQ(slow.advanced, 1);
  // This tick's 20 ms leaves fast at 40 − 20 = 20. slow fell due and rescheduled itself at 100.
  EXPECT_EQ(s.remaining(&slow), 100);
  EXPECT_EQ(s.remaining(&fast), 20);
}

TEST(FrameScheduler, AClientRemovedDuringATickIsNotAdvanced) {
  TlFrameScheduler s;
  Client first(&s, 10), second(&s, 10);
  first.unscheduleOther = &second;
  second.unscheduleOther = &first;
  s.schedule(&first, 10);
  s.schedule(&second, 10);
  s.tick();
  // Both fall due in the same tick. Whichever is called first removes the other, so exactly one
  // advance happens.
  EXPECT_EQ(first.advanced + second.advanced, 1);
}

}  // namespace
