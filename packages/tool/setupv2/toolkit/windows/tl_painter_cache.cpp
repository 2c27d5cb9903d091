// TlPainter::drawCached: an item's paint kept as device pixels.
//
// Under Wine, GDI+ draws nine-grid pictures, antialiased shapes and text in
// software, pixel by pixel, and a window repaint drew them all again for
// every hover frame. A cached item is drawn once into memory of its own,
// through a painter like any other (so its pixels are what a direct paint
// makes on a transparent surface), and then only composed: the same
// source-over step the direct paths use, inside the current clip.
//
// What the pixels were drawn for is the key: the world transform's scale
// (the display scale and any scaling of the item) and the item's bounds. Only
// items whose corner lies on a whole device pixel are cached; a move by whole
// device pixels keeps the pixels, anything else draws them anew.
#include <cmath>
#include <vector>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

namespace gp = tlgdi::gp;

class TlPixelCache : public TlPaintCache {
 public:
  struct Key {
    double sx = 0, sy = 0;  // world transform's scale
    double fx = 0, fy = 0;  // the corner's fraction of a device pixel
    RectF bounds;
    double deviceScale = 0;
    int width = 0, height = 0;      // device pixels

    bool operator==(const Key& o) const {
      const auto same = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
      return same(sx, o.sx) && same(sy, o.sy) && same(fx, o.fx) && same(fy, o.fy) && bounds.x == o.bounds.x && bounds.y == o.bounds.y && bounds.width == o.bounds.width &&
             bounds.height == o.bounds.height && deviceScale == o.deviceScale && width == o.width &&
             height == o.height;
    }
  };

  explicit TlPixelCache(const Key& key)
      : key_(key), pixels_(static_cast<std::size_t>(key.width) * key.height * 4, 0) {}
  const Key& key() const { return key_; }
  unsigned char* bits() { return pixels_.data(); }
  int stride() const { return key_.width * 4; }
  // Called once the pixels are drawn.
  void finish() { runs_ = tlPixelRuns(pixels_.data(), stride(), key_.width, key_.height); }
  const TlPixelRuns& runs() const { return runs_; }

 private:
  Key key_;
  std::vector<unsigned char> pixels_;  // premultiplied BGRA, rows top-down
  TlPixelRuns runs_;
};

// Larger than any window the toolkit makes at 200 %; a bigger item is
// painted directly rather than held twice in memory.
constexpr int kMaxCacheSide = 8192;

}  // namespace

bool TlPainter::drawCached(std::unique_ptr<TlPaintCache>* cache, const RectF& bounds, double opacity,
                           CachePlacement placement, const std::function<void(TlScenePainter&)>& paint) {
  if (!graphics_ || !surface_.bits || !cache || !paint) return false;
  TlAxisMap map;
  if (!tlAxisMap(graphics_, &map)) return false;
  const double left = bounds.x * map.sx + map.dx, top = bounds.y * map.sy + map.dy;
  const double right = (bounds.x + bounds.width) * map.sx + map.dx;
  const double bottom = (bounds.y + bounds.height) * map.sy + map.dy;
  // The matrix is single precision: a whole-pixel edge may come back a
  // last bit off.
  const double x = std::floor(left + 1e-4), y = std::floor(top + 1e-4);
  // Off whole pixels, GDI+ rasterises stretched pictures on the surface
  // differently from the same draw shifted into the cache's corner: such an
  // item is painted directly, so that caching never changes a pixel. An
  // item that allows any offset is drawn into the cache at its fraction;
  // below full opacity its direct paint goes through a layer that GDI+
  // resamples there, so it is painted directly too (its cache is kept).
  const bool whole = left - x <= 1e-4 && top - y <= 1e-4;
  if (!whole && (placement != CacheAtAnyOffset || opacity < 1.0)) return false;
  TlPixelCache::Key key;
  key.fx = whole ? 0 : left - x;
  key.fy = whole ? 0 : top - y;
  key.sx = map.sx;
  key.sy = map.sy;
  key.bounds = bounds;
  key.deviceScale = deviceScale_;
  key.width = static_cast<int>(std::ceil(right - 1e-4) - x);
  key.height = static_cast<int>(std::ceil(bottom - 1e-4) - y);
  if (key.width <= 0 || key.height <= 0 || key.width > kMaxCacheSide || key.height > kMaxCacheSide) return false;

  TlPixelCache* pixels = cachingAllowed_ ? dynamic_cast<TlPixelCache*>(cache->get()) : nullptr;
  std::unique_ptr<TlPixelCache> fresh;
  if (!pixels || !(pixels->key() == key)) {
    fresh = std::make_unique<TlPixelCache>(key);
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(key.width, key.height, fresh->stride(), PixelFormat32bppPARGB, fresh->bits(),
                                      &bitmap) != Gdiplus::Ok)
      return false;
    tlgdi::Image bitmapOwner(bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gp::GdipGetImageGraphicsContext(bitmap, &graphics) != Gdiplus::Ok) return false;
    {
      tlgdi::Graphics graphicsOwner(graphics);
      tlApplyPaintQuality(graphics);
      TlPainter target(graphics);
      target.setDirectSurface(fresh->bits(), key.width, key.height);
      target.setDeviceScale(deviceScale_);
      target.setResources(&resources());
      // The item lands on the cache's pixels as it would on the surface,
      // shifted by the whole pixels of (x, y).
      const double s = deviceScale_;
      target.setTransform(TlTransform(map.sx / s, 0, 0, map.sy / s, (map.dx - x) / s, (map.dy - y) / s));
      paint(target);
      gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
    }
    fresh->finish();
    pixels = fresh.get();
  }
  const bool drawn = tlDirectBlendPixels(graphics_, surface_, pixels->bits(), pixels->stride(), key.width,
                                         key.height, static_cast<int>(x), static_cast<int>(y), opacity,
                                         &pixels->runs());
  if (fresh && cachingAllowed_) *cache = std::move(fresh);
  return drawn;
}
