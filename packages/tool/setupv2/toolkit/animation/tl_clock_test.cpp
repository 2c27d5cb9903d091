/*
 * Checks wrap counting against a table of readings, and checks the elapsed timer against a fake
 * clock source, putting back the real source afterwards.
 */
#include "toolkit/animation/tl_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(TlClockTest, ThirtyTwoBitReadingsExtendPastTheWrap) {
  struct Case {
    std::uint32_t reading;
    std::uint64_t expected;
  } cases[] = {
      {100, 100},
      {0xFFFFFFF0u, 0xFFFFFFF0ull},
      {5, 0x100000005ull},  // wrapped
      {5, 0x100000005ull},  // the same reading is not a wrap
      {0xFFFFFFFFu, 0x1FFFFFFFFull},
      {0, 0x200000000ull},  // wrapped again
  };
  TlTickExtender extender;
  std::uint64_t previous = 0;
  // Each value must also be at least the one before it, so the extended count never goes
  // backwards.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reading);
    const std::uint64_t value = extender.extend(c.reading);
    EXPECT_EQ(value, c.expected);
    EXPECT_GE(value, previous);
    previous = value;
  }
}

// The fake source returns whatever this holds, so the test moves time by assignment.
std::uint64_t g_fakeNow = 0;
std::uint64_t fakeClock() { return g_fakeNow; }

TEST(TlClockTest, TheElapsedTimerCountsFromItsStartOnTheClock) {
  TlClockSource previous = tlSetClockSource(fakeClock);
  g_fakeNow = 5000;
  TlElapsedTimer timer;
  EXPECT_FALSE(timer.isValid());
  EXPECT_EQ(timer.elapsed(), 0);
  timer.start();
  g_fakeNow = 5120;
  EXPECT_TRUE(timer.isValid());
  EXPECT_EQ(timer.elapsed(), 120);
  timer.invalidate();
  EXPECT_FALSE(timer.isValid());
  // Restores the source found at the start, so later code reads the system clock again.
  tlSetClockSource(previous);
  // The system clock moves forward.
  const std::uint64_t a = tlClockMs();
  EXPECT_GE(tlClockMs(), a);
}

}  // namespace
