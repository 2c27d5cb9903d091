/*
 * Compares a window's back buffer after a damage-only repaint with a full redraw into a separate
 * buffer. checkFrame flushes the scene's pending updates and forces any pending WM_PAINT with
 * UpdateWindow. It records the repainted size only if the adapter's paint count moved. It then
 * sends the view a paint event, with caching off, into a reference TlBackBuffer of the same size,
 * and counts the 4-byte pixels that differ, remembering the first one in row order.
 */
#include "toolkit/windows/tl_repaint_check.h"

#include <windows.h>

#include <cstring>

#include "toolkit/events/tl_window_events.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace tl_repaint_check {

Frame checkFrame(TlWindow* window) {
  Frame frame;
  TlWindowAdapter* adapter = window ? window->adapter() : nullptr;
  TlGraphicsView* view = adapter ? adapter->view() : nullptr;
  // Without a view, a scene or a native window, an all-default Frame comes back: no damage, no
  // stale pixels, first position -1.
  if (!view || !view->scene() || !adapter->handle()) return frame;
  const unsigned paintsBefore = adapter->paintCount();
  view->scene()->flushUpdates();
  ::UpdateWindow(adapter->handle());
  // An unchanged count means no paint ran, so the damaged size stays 0. An empty last dirty
  // rectangle reports the whole buffer size.
  if (adapter->paintCount() != paintsBefore) {
    const Size damaged = adapter->lastDirtySize();
    frame.damagedWidth = damaged.width;
    frame.damagedHeight = damaged.height;
  }

  // The reference: the same kind of buffer and painter as the window's,
  // everything drawn, nothing from a cache.
  const Size size = adapter->backBuffer().size();
  TlBackBuffer reference;
  reference.resize(size);
  if (Gdiplus::GpGraphics* graphics = reference.begin()) {
    TlPainter painter(graphics);
    painter.setDirectSurface(reference.mutableBits(), size.width, size.height);
    painter.setDeviceScale(window->deviceScale().factor());
    painter.setCachingAllowed(false);
    TlPaintEvent event;
    event.windowObject.reset(window);
    event.painter = &painter;
    view->sendEvent(&event);
    ::GdiFlush();
  }
  reference.end();

  const unsigned char* shown = adapter->backBuffer().bits();
  const unsigned char* whole = reference.bits();
  if (!shown || !whole) return frame;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      // The offset assumes rows packed at 4 bytes a pixel. In a 100-pixel-wide buffer, pixel (3,
      // 2) starts at byte (2*100+3)*4 = 812.
      const std::size_t at = (static_cast<std::size_t>(y) * size.width + x) * 4;
      if (std::memcmp(shown + at, whole + at, 4) == 0) continue;
      // The post-increment tests the old count, so only the first differing pixel in row-major
      // order sets firstX and firstY.
      if (frame.stalePixels++ == 0) {
        frame.firstX = x;
        frame.firstY = y;
      }
    }
  return frame;
}

}  // namespace tl_repaint_check
