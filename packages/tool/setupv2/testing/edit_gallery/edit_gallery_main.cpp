// The edit gallery (tests only; never shipped).
//
//   edit_gallery [--cpu-seconds S]
//
// Prints "window L T R B" once shown and the lines of
// edit_gallery_window.h. With --cpu-seconds, once "Done" has taken the
// focus away and the window has settled, it prints the CPU time used
// over the next S seconds ("cpu ms USED over WALL ms") and ends: the idle
// cost of a window whose edits have no focus.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>

#include "demo_cpu_report.h"
#include "edit_gallery_window.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/windows/tl_window.h"

// The button's hover fade and the release end within this time.
constexpr int kSettleMs = 1500;

int wmain(int argc, wchar_t** argv) {
  int cpuSeconds = 0;
  for (int i = 1; i < argc; ++i)
    if (!std::wcscmp(argv[i], L"--cpu-seconds") && i + 1 < argc) cpuSeconds = _wtoi(argv[++i]);
  int code = 0;
  {
    tl::TlApplication application;
    {
      auto* window = new EditGalleryWindow();
      TlGuardedPtr<EditGalleryWindow> guard(window);
      window->show();
      const Rect r = window->window()->geometry();
      std::printf("window %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
      window->printPoints();
      std::unique_ptr<DemoCpuReport> report;
      if (cpuSeconds > 0)
        window->setFocusLeftHandler([&report, cpuSeconds] {
          if (!report) report.reset(new DemoCpuReport(cpuSeconds, kSettleMs));
        });
      code = application.exec();
      report.reset();
      delete guard.get();
    }
    std::printf("exit %d\n", code);
    std::fflush(stdout);
  }
  return code;
}
