/*
 * Measures the process's own CPU use over a fixed time and then quits the application. One TlTimer
 * serves two phases: an optional settle wait, then the measurement itself. onTimeout starts
 * measuring when the first phase ends and reports and quits when the second one does.
 */
#include "demo_cpu_report.h"

#include <windows.h>

#include <cstdio>

#include "toolkit/app/tl_application.h"

DemoCpuReport::DemoCpuReport(int seconds, int settleMs) : seconds_(seconds) {
  timer_.timeout.connect(this, &DemoCpuReport::onTimeout);
  if (settleMs > 0) {
    timer_.start(settleMs);
  } else {
    startMeasuring();
  }
}

double DemoCpuReport::processCpuMs() {
  FILETIME created, exited, kernel, user;
  ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    // FILETIME counts 100-ns units, so dividing by 10000 gives ms; 25,000,000 units is 2500 ms.
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

void DemoCpuReport::startMeasuring() {
  measuring_ = true;
  start_ = processCpuMs();
  wallStart_ = ::GetTickCount64();
  timer_.start(seconds_ * 1000);
}

void DemoCpuReport::onTimeout() {
  // Stopped on every firing, so each phase runs once.
  timer_.stop();
  if (!measuring_) {
    startMeasuring();
    return;
  }
  const double used = processCpuMs() - start_;
  const double wall = static_cast<double>(::GetTickCount64() - wallStart_);
  // The percentage is 100 × used / wall; 250 ms over 5000 ms prints 5.00.
  std::printf("cpu ms %.0f over %.0f ms (%.2f %% of a core)\n", used, wall, wall > 0 ? 100.0 * used / wall : 0.0);
  std::fflush(stdout);
  tl::TlApplication::instance()->quit(0);
}
