// The timer window itself, with the real message loop (Windows only).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_test_support.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/object/tl_timer_window.h"

namespace {

// Records when, and on which thread, each timeout arrives, then runs onTick.
class Stamp : public TlRttiObject {
 public:
  void tick() {
    ticks.push_back(::GetTickCount());
    threads.push_back(::GetCurrentThreadId());
    if (onTick) onTick();
  }
  std::vector<DWORD> ticks;
  std::vector<DWORD> threads;
  std::function<void()> onTick;
};

template <typename Done>
void pumpUntil(Done done, DWORD limit) {
  // The signed difference keeps the deadline test right across GetTickCount wrap-around.
  // MsgWaitForMultipleObjects sleeps up to 5 ms or until input arrives, so the loop does not spin.
  const DWORD deadline = ::GetTickCount() + limit;
  while (!done() && static_cast<LONG>(deadline - ::GetTickCount()) > 0) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

TEST(TlTimerWindowTest, IsAHiddenPopupThatLivesExactlyWhileATimerRuns) {
  TlTimerWindow& window = TlTimerWindow::instance();
  ASSERT_EQ(window.runningCount(), 0u);
  EXPECT_EQ(window.nativeHandle(), nullptr);
  HWND first;
  {
    TlTimer timer;
    timer.start(1000);
    // The handle exists only while a timer runs. Stopping the only timer destroys it, and starting
    // again creates a new window.
    first = static_cast<HWND>(window.nativeHandle());
    ASSERT_TRUE(::IsWindow(first));
    EXPECT_FALSE(::IsWindowVisible(first));
    EXPECT_EQ(::GetWindowLongW(first, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(::GetParent(first), nullptr);
    EXPECT_EQ(::GetWindowThreadProcessId(first, nullptr), ::GetCurrentThreadId());
    timer.stop();
    EXPECT_FALSE(::IsWindow(first));
    timer.start(1000);
    EXPECT_TRUE(::IsWindow(static_cast<HWND>(window.nativeHandle())));
  }
  EXPECT_EQ(window.nativeHandle(), nullptr);
}

TEST(TlTimerWindowTest, TimeoutsArriveFromTheMessageLoopAtTheInterval) {
  TlTimer timer;
  Stamp stamp;
  timer.timeout.connect(&stamp, &Stamp::tick);
  // started is read before start, so it bounds the arrival of the first three ticks from below.
  const DWORD started = ::GetTickCount();
  timer.start(50);
  pumpUntil([&] { return stamp.ticks.size() >= 3; }, 5000);
  timer.stop();
  ASSERT_GE(stamp.ticks.size(), 3u);
  // Repeating, not early (the system timer may round 50 ms up, never down
  // by more than its granularity).
  EXPECT_GE(stamp.ticks[2] - started, 3u * 50u - 20u);
  EXPECT_EQ(stamp.threads[0], ::GetCurrentThreadId());
}

TEST(TlTimerWindowTest, ASingleShotStoppedInItsSlotFiresOnceAndTheWindowGoes) {
  TlTimer timer;
  Stamp stamp;
  stamp.onTick = [&] { timer.stop(); };
  timer.timeout.connect(&stamp, &Stamp::tick);
  timer.start(20);
  // done is always false, so the full 300 ms are pumped, about 15 intervals of 20 ms, and any
  // second tick would be counted.
  pumpUntil([] { return false; }, 300);
  EXPECT_EQ(stamp.ticks.size(), 1u);
  EXPECT_EQ(TlTimerWindow::instance().nativeHandle(), nullptr);
}

TEST(TlTimerWindowTest, DeleteLaterRunsFromTheMessageLoop) {
  std::vector<std::string> log;
  auto* object = new TestTracked(&log, "o");
  TlGuardedPtr<TestTracked> alive(object);
  deleteLater(object);
  // pumpUntil returns as soon as alive reads null, that is, once the message loop has run the
  // deferred deletion.
  pumpUntil([&] { return alive.get() == nullptr; }, 2000);
  EXPECT_EQ(alive.get(), nullptr);
  pumpUntil([] { return TlTimerWindow::instance().runningCount() == 0; }, 2000);
  // The service's timer stops once its queue is empty: no window is left.
  EXPECT_EQ(TlTimerWindow::instance().runningCount(), 0u);
  EXPECT_EQ(TlTimerWindow::instance().nativeHandle(), nullptr);
}

}  // namespace
