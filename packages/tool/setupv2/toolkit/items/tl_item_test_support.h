// Fixtures for item and widget tests: pictures made from pixel colours, a
// scene drawn into a GDI+ bitmap whose pixels can be read, and a scene
// with a view that mouse events can be sent through.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/resources/tl_image.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_scene_test_support.h"
#include "toolkit/windows/tl_color.h"

namespace tl_item_test {

// A |width| x |height| still picture; |colourAt(x, y)| gives each pixel
// as 0xAARRGGBB.
TlImage makeImage(int width, int height, std::uint32_t (*colourAt)(int x, int y, int w, int h));

// A transparent ARGB canvas that a scene (or one item) is drawn into.
// Surface::Window makes it what a window's back buffer is: premultiplied
// pixels of its own that the painter writes straight into, where items keep
// paint caches.
class Canvas {
 public:
  enum class Surface { Bitmap, Window };
  Canvas(int width, int height, Surface surface = Surface::Bitmap);
  ~Canvas();
  // |deviceScale|: canvas pixels per logical unit (the painter's display
  // scale). |caching| off draws every item as if it kept no cache (only a
  // Window canvas uses caches at all).
  void render(TlGraphicsScene& scene, double deviceScale = 1, bool caching = true);
  // 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  // How many pixels differ from |other|'s (same size), and the first one.
  int differingPixels(const Canvas& other, int* firstX = nullptr, int* firstY = nullptr) const;
  // Saves the canvas as PNG (for looking at a failure).
  void save(const wchar_t* path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// A scene with a recording view: events go through the dispatcher as from
// a window whose view shows the scene 1:1.
class SceneFixture {
 public:
  SceneFixture();
  ~SceneFixture();
  TlGraphicsScene& scene() { return scene_; }

  void press(int x, int y);
  void release(int x, int y);
  void click(int x, int y);
  void hoverEnter(TlGraphicsItem* item);
  void hoverLeave(TlGraphicsItem* item);
  void moveTo(int x, int y, int dx, int dy);
  // |delta| in wheel units (120 per notch, positive away from the user).
  void wheel(int x, int y, double delta);

 private:
  class View;
  TlGraphicsScene scene_;
  std::unique_ptr<View> view_;
};

}  // namespace tl_item_test
