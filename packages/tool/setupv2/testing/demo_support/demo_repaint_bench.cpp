#include "demo_repaint_bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "toolkit/windows/tl_window_adapter.h"

std::vector<double> demoTimeRepaints(TlWindowAdapter* adapter, int frames) {
  LARGE_INTEGER frequency, a, b;
  ::QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  ms.reserve(frames > 0 ? static_cast<std::size_t>(frames) : 0);
  for (int i = 0; i < frames; ++i) {
    ::QueryPerformanceCounter(&a);
    adapter->paint(nullptr, Rect());
    ::QueryPerformanceCounter(&b);
    ms.push_back(1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart));
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms) {
  std::printf("%s %dx%d, %d frames: median %.2f ms, p95 %.2f ms, min %.2f ms, max %.2f ms\n", what, width,
              height, static_cast<int>(ms.size()), ms[ms.size() / 2], ms[(ms.size() * 95) / 100], ms.front(),
              ms.back());
  std::fflush(stdout);
}
