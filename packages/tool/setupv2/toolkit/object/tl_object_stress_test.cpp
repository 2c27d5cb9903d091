// Thousands of objects made, guarded, connected, parented and deleted in a
// random order, directly and through deleteLater. Under the sanitizers a
// leak or a use after free fails the run; the checks here are that every
// guard reads null exactly when its object is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_test_support.h"
#include "toolkit/object/tl_signal.h"
#include "toolkit/object/tl_timer_window.h"

namespace {

std::uint32_t nextRandom(std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

class Sink : public TestTracked {
 public:
  void poke(int value) { sum += value; }
  long sum = 0;
};

TEST(TlObjectStressTest, RandomLifetimesLeaveNoDanglingGuards) {
  std::uint32_t seed = 12345;
  const int kObjects = 4000;
  std::vector<Sink*> live;
  std::vector<TlGuardedPtr<Sink>> guards;
  TlSignal<int> broadcast;
  int queued = 0;

  for (int i = 0; i < kObjects; ++i) {
    auto* s = new Sink();
    // Some are children of a live object: they die with it.
    if (!live.empty() && nextRandom(seed) % 4 == 0) s->setParent(live[nextRandom(seed) % live.size()]);
    live.push_back(s);
    guards.emplace_back(s);
    broadcast.connect(s, &Sink::poke);
  }
  for (int round = 0; round < 3 * kObjects; ++round) {
    const std::uint32_t r = nextRandom(seed);
    const std::size_t index = r % guards.size();
    Sink* target = guards[index].get();
    switch (r % 5) {
      case 0:
        delete target;  // null is fine
        break;
      case 1:
        if (target != nullptr) {
          deleteLater(target);
          ++queued;
        }
        break;
      case 2:
        broadcast.emit(1);
        break;
      case 3:
        TlTimerWindow::instance().fireAll();  // a deferred-deletion tick
        break;
      default:
        if (target != nullptr) guards.emplace_back(target);  // a second guard
        break;
    }
  }
  tlFlushDeleteLater();
  // Whatever is still alive is deleted now; roots take their children.
  std::vector<TlGuardedPtr<Sink>> roots;
  for (TlGuardedPtr<Sink>& g : guards)
    if (g.get() != nullptr && g->parent() == nullptr) roots.push_back(g);
  for (TlGuardedPtr<Sink>& g : roots) delete g.get();
  for (TlGuardedPtr<Sink>& g : guards) EXPECT_EQ(g.get(), nullptr);
  EXPECT_GT(queued, 0);
  EXPECT_EQ(broadcast.connectionCount(), 0);
  EXPECT_EQ(tlDeleteLaterPending(), 0u);
}

}  // namespace
