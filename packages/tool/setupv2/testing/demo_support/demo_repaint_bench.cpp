#include "demo_repaint_bench.h"

#include <algorithm>
#include <cstdio>

#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

double elapsedMs(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / frequency;
}

template <typename Frame>
std::vector<double> timeFrames(int frames, Frame&& frame) {
  std::vector<double> ms;
  ms.reserve(frames > 0 ? static_cast<std::size_t>(frames) : 0);
  LARGE_INTEGER a, b;
  for (int i = 0; i < frames; ++i) {
    ::QueryPerformanceCounter(&a);
    frame(i);
    ::QueryPerformanceCounter(&b);
    ms.push_back(elapsedMs(a, b));
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

}  // namespace

std::vector<double> demoTimeRepaints(TlWindowAdapter* adapter, int frames) {
  return timeFrames(frames, [adapter](int) { adapter->paint(nullptr, Rect()); });
}

std::vector<double> demoTimePushes(TlWindowAdapter* adapter, int frames, const Rect& dirty) {
  TlBackBuffer& buffer = adapter->backBuffer();
  return timeFrames(frames, [&](int) {
    // Exactly the push a repaint ends with, of the unchanged buffer.
    buffer.begin();
    adapter->push(nullptr, dirty);
    buffer.end();
  });
}

std::vector<double> demoTimeDamageFrames(TlWindowAdapter* adapter, int frames,
                                         const std::function<void(int)>& change, SIZE* damage) {
  TlGraphicsScene* scene = adapter->view() ? adapter->view()->scene() : nullptr;
  const HWND window = adapter->handle();
  if (!scene) return {};
  // What is pending from before (the first show, a resize) is not part of
  // the change.
  scene->flushUpdates();
  ::UpdateWindow(window);
  std::vector<SIZE> areas;
  std::vector<double> ms = timeFrames(frames, [&](int i) {
    const unsigned paints = adapter->paintCount();
    change(i);
    scene->flushUpdates();
    // WM_PAINT now, if the window asked for one, as the message loop would
    // deliver it.
    ::UpdateWindow(window);
    const Size painted = adapter->paintCount() == paints ? Size{0, 0} : adapter->lastDirtySize();
    areas.push_back(SIZE{painted.width, painted.height});
  });
  std::sort(areas.begin(), areas.end(), [](const SIZE& a, const SIZE& b) { return a.cx * a.cy < b.cx * b.cy; });
  *damage = areas.empty() ? SIZE{0, 0} : areas[areas.size() / 2];
  return ms;
}

void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms) {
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
  if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                     &logPixels, &bytes) != ERROR_SUCCESS)
    logPixels = 0;
  RECT placed = {};
  ::GetWindowRect(window, &placed);
  std::printf("display %d dpi (LogPixels %lu), window %ldx%ld device pixels\n", dpi,
              static_cast<unsigned long>(logPixels), placed.right - placed.left, placed.bottom - placed.top);
  std::fflush(stdout);
}
