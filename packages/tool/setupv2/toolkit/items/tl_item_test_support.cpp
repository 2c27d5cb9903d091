/*
 * Helpers for item tests. makeImage builds a picture pixel by pixel. Canvas renders a scene into a
 * GDI+ bitmap and reads its pixels back. SceneFixture holds a scene with a recording view and
 * sends mouse and hover events to it. A Window canvas draws into memory of its own, which the
 * painter also gets as a direct surface; any other canvas uses an ARGB bitmap that GDI+ allocates.
 */
#include "toolkit/items/tl_item_test_support.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/scene/tl_scene_event_handler.h"
#include "toolkit/windows/tl_painter.h"

namespace tl_item_test {

using namespace Gdiplus::DllExports;

// colourAt gets (x, y, width, height) and returns a straight, not premultiplied, ARGB value for
// that pixel.
TlImage makeImage(int width, int height, std::uint32_t (*colourAt)(int, int, int, int)) {
  Gdiplus::GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) GdipBitmapSetPixel(bitmap, x, y, colourAt(x, y, width, height));
  auto* data = new TlImageData();
  data->bitmap = bitmap;
  data->initFrames();
  return TlImage(data);
}

struct Canvas::Impl {
  std::vector<unsigned char> pixels;  // a Window canvas's own memory
  int width = 0, height = 0;
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
};

Canvas::Canvas(int width, int height, Surface surface) : d_(new Impl) {
  d_->width = width;
  d_->height = height;
  if (surface == Surface::Window) {
    // Four zeroed bytes per pixel, and the stride passed next must be width * 4 to match this
    // buffer.
    d_->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, d_->pixels.data(), &d_->bitmap);
  } else {
    GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &d_->bitmap);
  }
  GdipGetImageGraphicsContext(d_->bitmap, &d_->graphics);
  tlApplyPaintQuality(d_->graphics);
  // Clearing to 0 makes every pixel that is never drawn read back with alpha 0, which the tests
  // check outside items.
  GdipGraphicsClear(d_->graphics, 0);
}

Canvas::~Canvas() {
  GdipDeleteGraphics(d_->graphics);
  GdipDisposeImage(d_->bitmap);
}

void Canvas::render(TlGraphicsScene& scene, double deviceScale, bool caching) {
  TlPainter painter(d_->graphics);
  // Only a Window canvas hands its memory to the painter.
  if (!d_->pixels.empty()) painter.setDirectSurface(d_->pixels.data(), d_->width, d_->height);
  painter.setDeviceScale(deviceScale);
  painter.setCachingAllowed(caching);
  scene.render(painter, RectF{}, TlTransform());
  // The flush is synchronous, so pixel() sees all the drawing once render returns.
  GdipFlush(d_->graphics, Gdiplus::FlushIntentionSync);
}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (!d_->pixels.empty()) {
    // A Window canvas's memory is what the painter drew on, premultiplied.
    const unsigned char* p = d_->pixels.data() + (static_cast<std::size_t>(y) * d_->width + x) * 4;
    const unsigned a = p[3];
    // Fully transparent pixels read back as 0, whatever their colour bytes hold.
    if (a == 0) return 0;
    // Undoes premultiplication with rounding. With a = 128 and c = 64, the result is (16320 + 64)
    // / 128 = 128. The min caps a channel stored above its alpha at 255.
    const auto straight = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    // The memory holds blue, green, red and alpha in that order, so the bytes are rearranged into
    // ARGB.
    return (a << 24) | (straight(p[2]) << 16) | (straight(p[1]) << 8) | straight(p[0]);
  }
  Gdiplus::ARGB value = 0;
  GdipBitmapGetPixel(d_->bitmap, x, y, &value);
  return value;
}

int Canvas::differingPixels(const Canvas& other, int* firstX, int* firstY) const {
  int count = 0;
  for (int y = 0; y < d_->height; ++y)
    for (int x = 0; x < d_->width; ++x) {
      if (pixel(x, y) == other.pixel(x, y)) continue;
      // Every differing pixel is counted, but only the first one in row order is reported.
      if (count++ == 0) {
        if (firstX) *firstX = x;
        if (firstY) *firstY = y;
      }
    }
  return count;
}

void Canvas::save(const wchar_t* path) const {
  // The PNG encoder's class id.
  const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
  GdipSaveImageToFile(d_->bitmap, path, &png, nullptr);
}

class SceneFixture::View : public TlRttiObject, public tl_scene_test::RecordingView {};

SceneFixture::SceneFixture() : view_(new View) {
  scene_.setSceneRect(RectF{0, 0, 400, 300});
  scene_.setEventHandler(new TlDefaultSceneEventHandler());
  view_->scene = &scene_;
  scene_.addView(view_.get());
}

SceneFixture::~SceneFixture() {
  // The fixture deletes the items left at the top level, so tests can add items with new and never
  // free them.
  for (TlGraphicsItem* item : scene_.topLevelItems()) delete item;
  scene_.removeView(view_.get());
}

namespace {

template <class E>
void send(TlRttiObject* view, int x, int y, int dx = 0, int dy = 0, double wheel = 0) {
  E event;
  event.viewPos = Point{x, y};
  event.button = TlMouseEvent::kLeftButton;
  // Only a move event carries a delta. A wheel event carries no button.
  if constexpr (std::is_same<E, TlMouseMoveEvent>::value) event.delta = Point{dx, dy};
  if constexpr (std::is_same<E, TlMouseWheelEvent>::value) {
    event.wheelDelta = wheel;
    event.button = TlMouseEvent::kNoButton;
  }
  TlEventDispatcher::instance().sendEvent(view, &event);
}

}  // namespace

void SceneFixture::press(int x, int y) { send<TlMouseDownEvent>(view_.get(), x, y); }
void SceneFixture::release(int x, int y) { send<TlMouseUpEvent>(view_.get(), x, y); }
void SceneFixture::click(int x, int y) {
  press(x, y);
  release(x, y);
}
void SceneFixture::hoverEnter(TlGraphicsItem* item) {
  TlHoverEnterEvent event(item);
  TlEventDispatcher::instance().sendEvent(view_.get(), &event);
}
void SceneFixture::hoverLeave(TlGraphicsItem* item) {
  TlHoverLeaveEvent event(item);
  TlEventDispatcher::instance().sendEvent(view_.get(), &event);
}
void SceneFixture::moveTo(int x, int y, int dx, int dy) { send<TlMouseMoveEvent>(view_.get(), x, y, dx, dy); }
void SceneFixture::wheel(int x, int y, double delta) { send<TlMouseWheelEvent>(view_.get(), x, y, 0, 0, delta); }

}  // namespace tl_item_test
