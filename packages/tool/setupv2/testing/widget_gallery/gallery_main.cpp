// The widget gallery (tests and benchmarks only; never shipped).
//
//   widget_gallery [--slow-motion N] [--bench FRAMES] [--cpu-seconds S]
//
// Prints "window L T R B" once shown and the lines of gallery_window.h.
// --slow-motion N plays the hover fades N times slower, so that a
// screenshot can catch one half-way; --bench prints repaint figures (full
// repaints, the unchanged frame pushed alone, one frame of a button's hover
// fade, that frame's damage pushed alone) and ends; --cpu-seconds prints
// the CPU time used over S idle seconds and ends.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "demo_cpu_report.h"
#include "demo_repaint_bench.h"
#include "gallery_window.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/animation/tl_clock.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

int g_slowMotion = 1;
std::uint64_t slowClock() { return ::GetTickCount64() / static_cast<std::uint64_t>(g_slowMotion); }

void runBench(GalleryWindow* window, int frames) {
  TlWindowAdapter* adapter = window->window() ? window->window()->adapter() : nullptr;
  if (!adapter || frames <= 0) return;
  demoPrintDisplay(window->handle());
  // Each figure in turn with the one it is set against: a full repaint and
  // its push alone; a hover frame and its damage pushed alone, nothing
  // painted (the floor under a hover frame, which the system's push sets,
  // not the painting). Between two opacities of the fade's way, so that
  // every hover frame changes.
  std::vector<SIZE> areas;
  const auto ms = demoTimeInTurn(
      frames, {demoRepaintStep(adapter), demoPushStep(adapter),
               demoDamageStep(adapter, [window](int i) { window->setHoverFade(i % 2 == 0 ? 0.35 : 0.65); }, &areas),
               demoPushStep(adapter, [adapter] { return adapter->lastDirty(); })});
  const Size size = adapter->backBuffer().size();
  demoPrintRepaints("gallery full repaint", size.width, size.height, ms[0]);
  demoPrintRepaints("gallery push alone", size.width, size.height, ms[1]);
  const SIZE area = demoMedianArea(areas);
  demoPrintRepaints("hover-fade frame", area.cx, area.cy, ms[2]);
  const Size damaged = adapter->lastDirtySize();
  demoPrintRepaints("hover damage pushed alone", damaged.width, damaged.height, ms[3]);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int benchFrames = 0, cpuSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::wcscmp(argv[i], L"--slow-motion") && i + 1 < argc) g_slowMotion = std::max(1, _wtoi(argv[++i]));
    else if (!std::wcscmp(argv[i], L"--bench") && i + 1 < argc) benchFrames = _wtoi(argv[++i]);
    else if (!std::wcscmp(argv[i], L"--cpu-seconds") && i + 1 < argc) cpuSeconds = _wtoi(argv[++i]);
  }
  int code = 0;
  {
    tl::TlApplication application;
    // The animation driver reads the toolkit clock: slowing it slows every
    // fade alike.
    if (g_slowMotion > 1) tlSetClockSource(&slowClock);
    {
      auto* window = new GalleryWindow();
      TlGuardedPtr<GalleryWindow> guard(window);
      window->show();
      const Rect r = window->window()->geometry();
      std::printf("window %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
      window->printPoints();
      if (benchFrames > 0) {
        runBench(window, benchFrames);
        delete window;
      } else {
        DemoCpuReport* report = cpuSeconds > 0 ? new DemoCpuReport(cpuSeconds) : nullptr;
        code = application.exec();
        delete report;
        delete guard.get();
      }
    }
    std::printf("exit %d\n", code);
    std::fflush(stdout);
  }
  return code;
}
