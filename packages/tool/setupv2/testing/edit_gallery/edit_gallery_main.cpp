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

#include "edit_gallery_window.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/windows/tl_window.h"

namespace {

// Lets the window settle (the button's hover fade, the release) for
// kSettleMs, then measures |seconds| and quits.
class CpuReport : public TlRttiObject {
 public:
  explicit CpuReport(int seconds) : seconds_(seconds) {
    timer_.timeout.connect(this, &CpuReport::onTimeout);
    timer_.start(kSettleMs);
  }

 private:
  static constexpr int kSettleMs = 1500;

  static double cpuMs() {
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
      return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
  }
  void onTimeout() {
    timer_.stop();
    if (!measuring_) {
      measuring_ = true;
      start_ = cpuMs();
      wallStart_ = ::GetTickCount64();
      timer_.start(seconds_ * 1000);
      return;
    }
    const double used = cpuMs() - start_;
    const double wall = static_cast<double>(::GetTickCount64() - wallStart_);
    std::printf("cpu ms %.0f over %.0f ms\n", used, wall);
    std::fflush(stdout);
    tl::TlApplication::instance()->quit(0);
  }
  TlTimer timer_;
  int seconds_;
  bool measuring_ = false;
  double start_ = 0;
  unsigned long long wallStart_ = 0;
};

}  // namespace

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
      std::unique_ptr<CpuReport> report;
      if (cpuSeconds > 0)
        window->setFocusLeftHandler([&report, cpuSeconds] {
          if (!report) report.reset(new CpuReport(cpuSeconds));
        });
      code = application.exec();
      report.reset();
      delete guard.get();
    }
    // Pictures go before GDI+ stops with the application.
    tlImageCache()->clear();
    std::printf("exit %d\n", code);
    std::fflush(stdout);
  }
  return code;
}
