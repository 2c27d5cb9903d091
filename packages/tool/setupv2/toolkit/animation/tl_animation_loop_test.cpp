// The driver on the real clock and message loop (Windows only).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/animation/tl_abstract_animation.h"
#include "toolkit/animation/tl_animation_driver.h"
#include "toolkit/object/tl_timer_window.h"

namespace {

class TimeKeeper : public TlAbstractAnimation {
 public:
  std::vector<std::int32_t> times;

 protected:
  void updateCurrentTime(std::int32_t ms) override { times.push_back(ms); }
};

// Dispatches messages and then waits up to 2 ms for new input, until done() holds or the limit
// passes. The signed difference keeps the deadline check right when the tick count wraps.
template <typename Done>
void pumpUntil(Done done, DWORD limit) {
  const DWORD deadline = ::GetTickCount() + limit;
  while (!done() && static_cast<LONG>(deadline - ::GetTickCount()) > 0) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
}

TEST(TlAnimationLoopTest, RunsOnTheSixteenMillisecondTickAndLeavesNoTimerWhenIdle) {
  TimeKeeper a;
  a.setDuration(300);
  const DWORD started = ::GetTickCount();
  // A real 300 ms run on the driver's timers, one loop, forward.
  a.start();
  pumpUntil([&] { return a.state() == TlAbstractAnimation::Stopped; }, 5000);
  const DWORD took = ::GetTickCount() - started;
  ASSERT_EQ(a.state(), TlAbstractAnimation::Stopped);
  EXPECT_EQ(a.times.back(), 300);
  // A little under 300 allows for the coarse resolution of GetTickCount.
  EXPECT_GE(took, 280u);
  // About one update per 16 ms: far fewer than one per millisecond, and
  // not a handful either.
  EXPECT_GE(a.times.size(), 8u);
  EXPECT_LE(a.times.size(), 40u);
  // The driver only moves a forward animation ahead, so the recorded times never fall.
  for (std::size_t i = 1; i < a.times.size(); ++i) EXPECT_GE(a.times[i], a.times[i - 1]);

  // Once no timer runs, the timer window is expected to drop its native handle as well.
  pumpUntil([] { return TlTimerWindow::instance().runningCount() == 0; }, 2000);
  EXPECT_FALSE(TlAnimationDriver::instance().isAnimationTimerActive());
  EXPECT_FALSE(TlAnimationDriver::instance().isStartStopTimerActive());
  EXPECT_EQ(TlTimerWindow::instance().nativeHandle(), nullptr);
}

}  // namespace
