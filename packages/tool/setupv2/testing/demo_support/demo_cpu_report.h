// The CPU-time report of the toolkit's demo programs (tests and benchmarks
// only): after |settleMs| (the window's fades and releases end), it
// measures |seconds|, prints
//   cpu ms USED over WALL ms (P % of a core)
// and quits the application with 0.
// Thread: the UI thread (it runs on a TlTimer). Delete it after exec().
#pragma once

#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

class DemoCpuReport : public TlRttiObject {
 public:
  explicit DemoCpuReport(int seconds, int settleMs = 0);

  // The CPU time, user and kernel, the process has used so far.
  static double processCpuMs();

 private:
  void startMeasuring();
  void onTimeout();

  TlTimer timer_;
  int seconds_;
  bool measuring_ = false;
  double start_ = 0;
  unsigned long long wallStart_ = 0;
};
