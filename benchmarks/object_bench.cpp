// Micro-benchmark of the object model: guarded objects and signals.
//
// Run once as is and once with /disablemempool (every toolkit object then
// comes from the C run-time heap). Prints one row per workload: the best
// of five runs.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench_clock.h"
#include "toolkit/core/tl_mem_pool.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_signal.h"
#include "toolkit/object/tl_timer_window.h"

namespace {

// About the size of a small toolkit object.
class Thing : public TlRttiObject {
 public:
  // Each emit(1) below adds one here, so after five timed runs of 2,000 emits every receiver's sum
  // reaches 10,000.
  void slot(int value) { sum += value; }
  long sum = 0;
  int payload[6] = {};
};

// Each new Node is handed to a stack root with setParent; the row label counts on the children
// going when the root leaves scope at the end of the run.
class Node : public TlRttiObject, public TlObjectNode {};

// Keeps the fastest of five runs, so one-off stalls drop out: runs of 12, 9, 10, 9.5 and 11 ms
// yield 9 ms.
template <typename Work>
double best(Work work) {
  double result = 1e300;
  for (int run = 0; run < 5; ++run) {
    const double start = benchNowMs();
    work();
    const double elapsed = benchNowMs() - start;
    if (elapsed < result) result = elapsed;
  }
  return result;
}

const int kObjects = 100000;

// Callers pass ms * 1e6 / kObjects as perUnit, turning milliseconds into nanoseconds per object: 5
// ms over 100,000 objects gives 50 ns.
void row(const char* what, double ms, double perUnit, const char* unit) {
  std::printf("%-58s %9.2f ms  %8.3f %s\n", what, ms, perUnit, unit);
}

}  // namespace

int main() {
  std::vector<Thing*> things(kObjects);
  std::vector<TlGuardedPtr<Thing>> guards(kObjects);

  double ms = best([&] {
    for (Thing*& t : things) t = new Thing();
    for (Thing* t : things) delete t;
  });
  row("create + delete 100,000 objects (no guard)", ms, ms * 1e6 / kObjects, "ns/object");

  // All 100,000 guards are still held while their objects are deleted, unlike the next row, where
  // only one guard lives at a time.
  ms = best([&] {
    for (int i = 0; i < kObjects; ++i) {
      things[i] = new Thing();
      guards[i] = things[i];
    }
    for (Thing* t : things) delete t;  // the guards read null now
    for (TlGuardedPtr<Thing>& g : guards) g = nullptr;
  });
  row("create + guard + delete 100,000 objects, then drop guards", ms, ms * 1e6 / kObjects, "ns/object");

  ms = best([&] {
    for (int i = 0; i < kObjects; ++i) {
      Thing* t = new Thing();
      TlGuardedPtr<Thing> g(t);
      delete t;
    }
  });
  row("create + guard + delete, one at a time (entries recycled)", ms, ms * 1e6 / kObjects, "ns/object");

  ms = best([&] {
    Node root;
    for (int i = 0; i < kObjects; ++i) (new Node())->setParent(&root);
  });
  row("100,000 ownership children, destroyed with their parent", ms, ms * 1e6 / kObjects, "ns/object");

  // The flush frees what deleteLater queued, so it sits inside the timed work.
  ms = best([&] {
    for (int i = 0; i < kObjects; ++i) deleteLater(new Thing());
    tlFlushDeleteLater();
  });
  row("100,000 objects through deleteLater + flush", ms, ms * 1e6 / kObjects, "ns/object");

  // Connected once, outside the timing, so the emit row measures dispatch alone.
  std::vector<Thing> receivers(1000);
  TlSignal<int> signal;
  for (Thing& r : receivers) signal.connect(&r, &Thing::slot);
  const int kEmits = 2000;
  ms = best([&] {
    for (int i = 0; i < kEmits; ++i) signal.emit(1);
  });
  row("emit to 1,000 slots (x2,000)", ms, ms * 1e3 / kEmits, "us/emit");

  // The signal is destroyed inside each run, so its teardown counts toward the connect figure.
  ms = best([&] {
    TlSignal<int> s;
    for (Thing& r : receivers) s.connect(&r, &Thing::slot);
  });
  row("connect 1,000 slots", ms, ms * 1e3 / 1000, "us/connect");

  // Reports whether /disablemempool was on the command line and how many pool chunks remain in use
  // after every workload.
  std::printf("\npool: %s; chunks in use: %u\n",
              tlCommandLineDisablesPool(GetCommandLineW()) ? "off (/disablemempool)" : "on",
              static_cast<unsigned>(tlProcessPool().chunkCount()));
  return 0;
}
