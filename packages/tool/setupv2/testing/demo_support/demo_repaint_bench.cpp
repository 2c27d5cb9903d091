/*
 * Benchmark helpers that time closures with the performance counter. demoTimeInTurn interleaves
 * the steps round by round. The step factories wrap adapter paints, pushes and scene damage. The
 * print helpers write one summary line each.
 */
#include "demo_repaint_bench.h"

#include <algorithm>
#include <cstdio>

#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

double elapsedMs(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  // The counter frequency is queried once, on the first call.
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / frequency;
}

}  // namespace

std::vector<std::vector<double>> demoTimeInTurn(int rounds, const std::vector<DemoStep>& steps) {
  std::vector<std::vector<double>> ms(steps.size());
  // A zero or negative |rounds| reserves nothing and skips the loop, leaving every list empty.
  for (auto& list : ms) list.reserve(rounds > 0 ? static_cast<std::size_t>(rounds) : 0);
  LARGE_INTEGER a, b;
  for (int i = 0; i < rounds; ++i) {
    for (std::size_t s = 0; s < steps.size(); ++s) {
      ::QueryPerformanceCounter(&a);
      steps[s](i);
      ::QueryPerformanceCounter(&b);
      ms[s].push_back(elapsedMs(a, b));
    }
  }
  // Sorted so that demoPrintRepaints can read the median and p95 by index.
  for (auto& list : ms) std::sort(list.begin(), list.end());
  return ms;
}

DemoStep demoRepaintStep(TlWindowAdapter* adapter) {
  return [adapter](int) { adapter->paint(nullptr, Rect()); };
}

DemoStep demoPushStep(TlWindowAdapter* adapter, std::function<Rect()> dirty) {
  return [adapter, dirty](int) {
    TlBackBuffer& buffer = adapter->backBuffer();
    buffer.begin();
    adapter->push(nullptr, dirty ? dirty() : Rect());
    buffer.end();
  };
}

DemoStep demoDamageStep(TlWindowAdapter* adapter, std::function<void(int)> change, std::vector<SIZE>* areas) {
  // Without a view or a scene the step does nothing and |areas| never grows.
  TlGraphicsScene* scene = adapter->view() ? adapter->view()->scene() : nullptr;
  const HWND window = adapter->handle();
  if (!scene) return [](int) {};
  // Painting pending damage now keeps it out of the first timed frame.
  scene->flushUpdates();
  ::UpdateWindow(window);
  return [adapter, scene, window, change, areas](int i) {
    const unsigned paints = adapter->paintCount();
    change(i);
    scene->flushUpdates();
    // WM_PAINT now, if the window asked for one, as the message loop would
    // deliver it.
    ::UpdateWindow(window);
    // An unchanged paint count means no paint ran, which is recorded as 0x0.
    const Size painted = adapter->paintCount() == paints ? Size{0, 0} : adapter->lastDirtySize();
    areas->push_back(SIZE{painted.width, painted.height});
  };
}

SIZE demoMedianArea(std::vector<SIZE> areas) {
  if (areas.empty()) return SIZE{0, 0};
  // Sorted by pixel count; with an even count the upper middle wins, e.g. 4 areas give index 2.
  std::sort(areas.begin(), areas.end(), [](const SIZE& a, const SIZE& b) { return a.cx * a.cy < b.cx * b.cy; });
  return areas[areas.size() / 2];
}

void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms) {
  // For 20 frames the median is index 10 and p95 is index 19.
  std::printf("%s %dx%d, %d frames: median %.2f ms, p95 %.2f ms, min %.2f ms, max %.2f ms\n", what, width,
              height, static_cast<int>(ms.size()), ms[ms.size() / 2], ms[(ms.size() * 95) / 100], ms.front(),
              ms.back());
  std::fflush(stdout);
}

void demoPrintDisplay(HWND window) {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  DWORD logPixels = 0;
  DWORD bytes = sizeof logPixels;
  // LogPixels prints 0 when the value is absent or unreadable.
  if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                     &logPixels, &bytes) != ERROR_SUCCESS)
    logPixels = 0;
  RECT placed = {};
  ::GetWindowRect(window, &placed);
  std::printf("display %d dpi (LogPixels %lu), window %ldx%ld device pixels\n", dpi,
              static_cast<unsigned long>(logPixels), placed.right - placed.left, placed.bottom - placed.top);
  std::fflush(stdout);
}
