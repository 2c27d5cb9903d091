#include "toolkit/core/tl_global_static.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made{0};
std::atomic<int> g_destroyed{0};

struct Probe {
  Probe() {
    ++g_made;
    // Widens the window in which other threads build their candidates.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~Probe() { ++g_destroyed; }
};

TEST(TlGlobalStaticTest, RacingFirstUsesAgreeOnOneInstanceAndDropTheOtherCandidates) {
  std::atomic<bool> go{false};
  std::vector<Probe*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = &TlGlobalStatic<Probe>::instance();
    });
  go = true;
  for (std::thread& t : threads) t.join();
  for (Probe* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(TlGlobalStatic<Probe>::alive(), seen[0]);
  // Every losing candidate was destroyed again; the winner lives on.
  EXPECT_GE(g_made.load(), 1);
  EXPECT_EQ(g_destroyed.load(), g_made.load() - 1);
}

}  // namespace
