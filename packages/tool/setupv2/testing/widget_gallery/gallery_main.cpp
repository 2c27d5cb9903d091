// The widget gallery (tests and benchmarks only; never shipped).
//
//   widget_gallery [--slow-motion N] [--bench FRAMES] [--cpu-seconds S]
//
// Prints "window L T R B" once shown and the lines of gallery_window.h.
// --slow-motion N plays the hover fades N times slower, so that a
// screenshot can catch one half-way; --bench prints repaint figures and
// ends; --cpu-seconds prints the CPU time used over S idle seconds and ends.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "gallery_window.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/animation/tl_clock.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

int g_slowMotion = 1;
std::uint64_t slowClock() { return ::GetTickCount64() / static_cast<std::uint64_t>(g_slowMotion); }

class CpuReport : public TlRttiObject {
 public:
  explicit CpuReport(int seconds) {
    timer_.timeout.connect(this, &CpuReport::onTimeout);
    timer_.start(seconds * 1000);
    start_ = cpuMs();
    wallStart_ = ::GetTickCount64();
  }

 private:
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
    const double used = cpuMs() - start_;
    const double wall = static_cast<double>(::GetTickCount64() - wallStart_);
    std::printf("cpu ms %.0f over %.0f ms (%.2f %% of a core)\n", used, wall, wall > 0 ? 100.0 * used / wall : 0.0);
    std::fflush(stdout);
    tl::TlApplication::instance()->quit(0);
  }
  TlTimer timer_;
  double start_ = 0;
  unsigned long long wallStart_ = 0;
};

void runBench(GalleryWindow* window, int frames) {
  TlWindowAdapter* adapter = window->window() ? window->window()->adapter() : nullptr;
  if (!adapter) return;
  LARGE_INTEGER frequency, a, b;
  ::QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    ::QueryPerformanceCounter(&a);
    adapter->paint(nullptr, Rect());
    ::QueryPerformanceCounter(&b);
    ms.push_back(1000.0 * (b.QuadPart - a.QuadPart) / frequency.QuadPart);
  }
  std::sort(ms.begin(), ms.end());
  const Size size = adapter->backBuffer().size();
  std::printf("gallery full repaint %dx%d, %d frames: median %.2f ms, p95 %.2f ms, min %.2f ms, max %.2f ms\n",
              size.width, size.height, frames, ms[ms.size() / 2], ms[(ms.size() * 95) / 100], ms.front(),
              ms.back());
  std::fflush(stdout);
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
        CpuReport* report = cpuSeconds > 0 ? new CpuReport(cpuSeconds) : nullptr;
        code = application.exec();
        delete report;
        delete guard.get();
      }
    }
    // Pictures go before GDI+ stops with the application.
    tlImageCache()->clear();
    std::printf("exit %d\n", code);
    std::fflush(stdout);
  }
  return code;
}
