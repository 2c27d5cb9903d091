/*
 * Draws fills, clears, cached pixels and bitmaps straight into a caller-owned premultiplied BGRA
 * surface instead of through GDI+. Each path first requires source-over compositing, cuts its
 * device rectangle to the surface and to the clip scans, flushes GDI+, then blends row by row. The
 * clip is read back from GDI+ only when the surface holds no known copy; clipToRect and
 * clipToSurface keep that copy current. tlAxisMap and tlDeviceEdges turn logical rectangles into
 * device pixels when the world transform only scales by positive factors and translates. A false
 * result means nothing was written here.
 */
#include "toolkit/windows/tl_painter_direct.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/windows/tl_gdiplus.h"

namespace gp = tlgdi::gp;

namespace {

// Rectangles are inclusive on every edge, so a one-pixel rectangle has right equal to left; it is
// empty only once right passes left.
bool emptyRect(const Rect& r) { return r.right < r.left || r.bottom < r.top; }

// Disjoint inputs give an inverted result, which callers test with emptyRect.
Rect intersect(const Rect& a, const Rect& b) {
  Rect r;
  r.left = std::max(a.left, b.left);
  r.top = std::max(a.top, b.top);
  r.right = std::min(a.right, b.right);
  r.bottom = std::min(a.bottom, b.bottom);
  return r;
}

// The clip of the graphics in device rectangles covering the surface; false
// when it cannot be read.
bool readClip(Gdiplus::GpGraphics* graphics, const Rect& whole, std::vector<Rect>* out) {
  out->clear();
  Gdiplus::GpRegion* region = nullptr;
  if (gp::GdipCreateRegion(&region) != Gdiplus::Ok) return false;
  tlgdi::Region owner(region);
  {
    // GDI+ hands the clip back in world coordinates: with the world
    // transform set aside they are device pixels.
    TlDeviceSpaceScope device(graphics);
    if (!device.ok() || gp::GdipGetClip(graphics, region) != Gdiplus::Ok) return false;
  }
  // A clip with no bounds lets the whole surface through.
  BOOL infinite = FALSE;
  if (gp::GdipIsInfiniteRegion(region, graphics, &infinite) != Gdiplus::Ok) return false;
  if (infinite) {
    out->push_back(whole);
    return true;
  }
  Gdiplus::GpMatrix* identity = nullptr;
  if (gp::GdipCreateMatrix(&identity) != Gdiplus::Ok) return false;
  tlgdi::Matrix identityOwner(identity);
  // The identity matrix asks for the scans in the region's own coordinates, which are device
  // pixels because the region was read with the world transform set aside.
  UINT count = 0;
  if (gp::GdipGetRegionScansCount(region, &count, identity) != Gdiplus::Ok) return false;
  std::vector<Gdiplus::GpRect> scans(count);
  INT got = 0;
  if (count > 0 && gp::GdipGetRegionScansI(region, scans.data(), &got, identity) != Gdiplus::Ok) return false;
  for (INT i = 0; i < got; ++i) {
    Rect r;
    r.left = scans[i].X;
    r.top = scans[i].Y;
    // GDI+ widths are counts, so X 10 and Width 5 give the inclusive right edge 14.
    r.right = r.left + scans[i].Width - 1;
    r.bottom = r.top + scans[i].Height - 1;
    r = intersect(r, whole);
    if (!emptyRect(r)) out->push_back(r);
  }
  return true;
}

// The device rectangles the clip lets through, within |bounds| (which lies
// on the surface); false when the clip cannot be read.
bool clipScans(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& bounds,
               std::vector<Rect>* out) {
  // A stored copy is reused as long as clipKnown holds.
  if (!surface.clipKnown) {
    const Rect whole{0, 0, surface.width - 1, surface.height - 1};
    if (!readClip(graphics, whole, &surface.clip)) return false;
    surface.clipKnown = true;
  }
  out->clear();
  for (const Rect& r : surface.clip) {
    const Rect part = intersect(r, bounds);
    if (!emptyRect(part)) out->push_back(part);
  }
  return true;
}

// The blends here compute source-over only; any other compositing mode is left to GDI+.
bool sourceOver(Gdiplus::GpGraphics* graphics) {
  Gdiplus::CompositingMode mode = Gdiplus::CompositingModeSourceCopy;
  return gp::GdipGetCompositingMode(graphics, &mode) == Gdiplus::Ok && mode == Gdiplus::CompositingModeSourceOver;
}

// Pixels are premultiplied BGRA read as one little-endian word (alpha in
// the top byte). Two channels are worked on at once, one in each half.
using Pixel = std::uint32_t;
// Masking bytes 0 and 2 leaves each channel in a 16-bit lane with room for the product with k.
constexpr Pixel kLanes = 0x00FF00FFu;

// Each lane of |pair| times |k| / 255, rounded to nearest: the same value as
// (v * k + 127) / 255, without the division.
inline Pixel scaleLanes(Pixel pair, Pixel k) {
  // With v and k both 255: t is 65153, t >> 8 is 254, and (65153 + 254) >> 8 gives 255. With both
  // 128 it gives 64, as (16384 + 127) / 255 does.
  const Pixel t = pair * k + 0x00800080u;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Blue and red form one pair and green and alpha the other, so all four channels, alpha included,
// are scaled.
inline Pixel scaled(Pixel p, Pixel k) { return scaleLanes(p & kLanes, k) | (scaleLanes((p >> 8) & kLanes, k) << 8); }

// Source over: s + d * (255 - sa) / 255 per channel. Most pixels of a
// repaint land on cleared (zero) pixels or are opaque: both are copies.
inline Pixel over(Pixel d, Pixel s) {
  // For an opaque white d and s 0x80000000 (half-transparent black): sa is 128, d scaled by 127
  // gives 0x7F7F7F7F, and the sum is 0xFF7F7F7F.
  const Pixel sa = s >> 24;
  if (sa == 255 || d == 0) return s;
  if (sa == 0) return d;
  return s + scaled(d, 255 - sa);
}

inline Pixel load(const unsigned char* p) {
  Pixel v;
  std::memcpy(&v, p, 4);
  return v;
}

inline void store(unsigned char* p, Pixel v) { std::memcpy(p, &v, 4); }

// A row of |count| source pixels over the destination, every source pixel
// first scaled by |k| / 255 (255: as it is).
void blendRow(unsigned char* d, const unsigned char* s, int count, Pixel k) {
  for (int i = 0; i < count; ++i, d += 4, s += 4) {
    Pixel source = load(s);
    // A zero source pixel is fully transparent and leaves the destination as it is.
    if (source == 0) continue;
    if (k != 255) source = scaled(source, k);
    store(d, over(load(d), source));
  }
}

// The rows of |device| (clipped to the surface) that the graphics' clip lets
// through, after GDI+ has finished what it queued for those pixels. False
// when the direct path cannot be used; true with no scans when nothing is to
// be touched.
bool surfaceScans(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& device,
                  std::vector<Rect>* scans) {
  // Without the surface's bits or a graphics the direct path cannot be used.
  if (!surface.bits || !graphics) return false;
  Rect whole;
  whole.left = 0;
  whole.top = 0;
  whole.right = surface.width - 1;
  whole.bottom = surface.height - 1;
  const Rect target = intersect(device, whole);
  // A rectangle entirely off the surface counts as drawn, with no scans.
  if (emptyRect(target)) return true;
  if (!clipScans(graphics, surface, target, scans)) return false;
  // GDI+ drawing still queued must reach the bits before they are read or overwritten here.
  gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  return true;
}

}  // namespace

// Replacing sets the clip to the rectangle cut to the surface. Intersecting needs a known clip; an
// unknown one stays unknown, to be read back later.
void TlDirectSurface::clipToRect(const Rect& device, bool replace) {
  if (!replace && !clipKnown) return;
  const Rect whole{0, 0, width - 1, height - 1};
  std::vector<Rect> kept;
  if (replace) {
    const Rect r = intersect(device, whole);
    if (!emptyRect(r)) kept.push_back(r);
  } else {
    for (const Rect& c : clip) {
      const Rect r = intersect(c, device);
      if (!emptyRect(r)) kept.push_back(r);
    }
  }
  clip = std::move(kept);
  // Without bits there is no direct path, so the copy is not marked as known.
  clipKnown = bits != nullptr;
}

void TlDirectSurface::clipToSurface() {
  clip.assign(1, Rect{0, 0, width - 1, height - 1});
  clipKnown = bits != nullptr;
}

// The old transform is held in saved_, and graphics_ set, only after it was read; only then is the
// transform reset to the identity.
TlDeviceSpaceScope::TlDeviceSpaceScope(Gdiplus::GpGraphics* graphics) {
  Gdiplus::GpMatrix* m = nullptr;
  if (!graphics || gp::GdipCreateMatrix(&m) != Gdiplus::Ok) return;
  if (gp::GdipGetWorldTransform(graphics, m) != Gdiplus::Ok) {
    gp::GdipDeleteMatrix(m);
    return;
  }
  graphics_ = graphics;
  saved_ = m;
  gp::GdipResetWorldTransform(graphics);
}

TlDeviceSpaceScope::~TlDeviceSpaceScope() {
  if (!graphics_) return;
  gp::GdipSetWorldTransform(graphics_, saved_);
  gp::GdipDeleteMatrix(saved_);
}

// The six elements are m11, m12, m21, m22, dx, dy. A rotation, shear or mirroring (non-zero m12 or
// m21, or a non-positive scale) is refused.
bool tlAxisMap(Gdiplus::GpGraphics* graphics, TlAxisMap* out) {
  Gdiplus::GpMatrix* m = nullptr;
  if (!graphics || gp::GdipCreateMatrix(&m) != Gdiplus::Ok) return false;
  tlgdi::Matrix owner(m);
  if (gp::GdipGetWorldTransform(graphics, m) != Gdiplus::Ok) return false;
  Gdiplus::REAL e[6];
  if (gp::GdipGetMatrixElements(m, e) != Gdiplus::Ok) return false;
  if (e[1] != 0 || e[2] != 0 || !(e[0] > 0) || !(e[3] > 0)) return false;
  *out = TlAxisMap{e[0], e[3], e[4], e[5]};
  return true;
}

// For x 2, width 4, sx 1.5 and dx 0, the edges are 3 and 9, giving left 3 and the inclusive right
// 8. Without |round|, an edge more than 1e-4 from a whole pixel is refused.
bool tlDeviceEdges(const TlAxisMap& map, const RectF& r, bool round, Rect* out) {
  const double edges[4] = {r.x * map.sx + map.dx, r.y * map.sy + map.dy, (r.x + r.width) * map.sx + map.dx,
                           (r.y + r.height) * map.sy + map.dy};
  std::int32_t whole[4];
  for (int i = 0; i < 4; ++i) {
    const double nearest = std::floor(edges[i] + 0.5);
    // Single-precision matrices leave a last-bit error on exact products.
    if (!round && std::fabs(edges[i] - nearest) > 1e-4) return false;
    whole[i] = static_cast<std::int32_t>(nearest);
  }
  *out = Rect{whole[0], whole[1], whole[2] - 1, whole[3] - 1};
  return true;
}

bool tlDirectFillRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& device,
                      TlColor colour) {
  if (!graphics || !sourceOver(graphics)) return false;
  std::vector<Rect> scans;
  if (!surfaceScans(graphics, surface, device, &scans)) return false;
  const Pixel a = colour.a;
  // The colour is premultiplied, with red, green and blue scaled by alpha and alpha in the top
  // byte. Red 255 at alpha 128 stores red 128.
  const Pixel px = (scaled((Pixel(colour.r) << 16) | (Pixel(colour.g) << 8) | colour.b, a) & 0x00FFFFFFu) | (a << 24);
  const std::size_t stride = static_cast<std::size_t>(surface.width) * 4;
  for (const Rect& r : scans)
    for (int y = r.top; y <= r.bottom; ++y) {
      unsigned char* row = surface.bits + y * stride + static_cast<std::size_t>(r.left) * 4;
      const int count = r.right - r.left + 1;
      // An opaque colour replaces the pixels, which is what source-over gives for it.
      if (a == 255) {
        for (int x = 0; x < count; ++x) store(row + x * 4, px);
      } else {
        for (int x = 0; x < count; ++x) store(row + x * 4, over(load(row + x * 4), px));
      }
    }
  return true;
}

bool tlDirectClearRect(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, const Rect& device) {
  std::vector<Rect> scans;
  if (!surfaceScans(graphics, surface, device, &scans)) return false;
  const std::size_t stride = static_cast<std::size_t>(surface.width) * 4;
  for (const Rect& r : scans)
    for (int y = r.top; y <= r.bottom; ++y)
      std::memset(surface.bits + y * stride + static_cast<std::size_t>(r.left) * 4, 0,
                  static_cast<std::size_t>(r.right - r.left + 1) * 4);
  return true;
}

// Each row's non-zero pixels are split into runs that are either all opaque or all translucent,
// with end exclusive. Alphas 0, 255, 255, 128, 0 give an opaque run [1, 3) and a translucent run
// [3, 4). rowStart[row] to rowStart[row + 1] bound a row's runs.
TlPixelRuns tlPixelRuns(const unsigned char* pixels, int stride, int width, int height) {
  TlPixelRuns out;
  out.rowStart.reserve(static_cast<std::size_t>(height) + 1);
  for (int row = 0; row < height; ++row) {
    out.rowStart.push_back(out.runs.size());
    const unsigned char* p = pixels + static_cast<std::size_t>(row) * stride;
    int col = 0;
    while (col < width) {
      const unsigned a = p[col * 4 + 3];
      if (load(p + col * 4) == 0) {
        ++col;
        continue;
      }
      TlPixelRuns::Run run;
      run.begin = col;
      run.opaque = a == 255;
      while (col < width && load(p + col * 4) != 0 && (p[col * 4 + 3] == 255) == run.opaque) ++col;
      run.end = col;
      out.runs.push_back(run);
    }
  }
  // The closing entry gives rowStart height + 1 entries, which tlDirectBlendPixels checks.
  out.rowStart.push_back(out.runs.size());
  return out;
}

bool tlDirectBlendPixels(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface,
                         const unsigned char* pixels, int stride, int width, int height, int x, int y,
                         double opacity, const TlPixelRuns* runs) {
  if (!graphics || !pixels || width <= 0 || height <= 0 || !sourceOver(graphics) ||
      (runs && runs->rowStart.size() != static_cast<std::size_t>(height) + 1))
    return false;
  // Opacity is clamped to 0..1 and rounded to a byte, so 0.5 gives 128.
  const unsigned k = static_cast<unsigned>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
  std::vector<Rect> scans;
  if (!surfaceScans(graphics, surface, Rect{x, y, x + width - 1, y + height - 1}, &scans)) return false;
  // At zero opacity nothing changes, though GDI+ has still been flushed.
  if (k == 0) return true;
  // Without runs every pixel of a row is one translucent run.
  const TlPixelRuns::Run wholeRow{0, width, false};
  const std::size_t surfaceStride = static_cast<std::size_t>(surface.width) * 4;
  for (const Rect& r : scans)
    for (int row = r.top; row <= r.bottom; ++row) {
      const int sourceRow = row - y;
      unsigned char* line = surface.bits + row * surfaceStride;
      const unsigned char* source = pixels + static_cast<std::size_t>(sourceRow) * stride;
      const TlPixelRuns::Run* first = runs ? runs->runs.data() + runs->rowStart[sourceRow] : &wholeRow;
      const TlPixelRuns::Run* last = runs ? runs->runs.data() + runs->rowStart[sourceRow + 1] : &wholeRow + 1;
      for (const TlPixelRuns::Run* run = first; run != last; ++run) {
        // The run's columns on the surface, cut to this scan.
        const int from = std::max(run->begin + x, r.left), to = std::min(run->end + x, r.right + 1);
        if (from >= to) continue;
        unsigned char* d = line + static_cast<std::size_t>(from) * 4;
        const unsigned char* s = source + static_cast<std::size_t>(from - x) * 4;
        // An opaque run at full opacity is a plain copy under source-over.
        if (run->opaque && k == 255) {
          std::memcpy(d, s, static_cast<std::size_t>(to - from) * 4);
        } else {
          blendRow(d, s, to - from, k);
        }
      }
    }
  return true;
}

// Only bitmaps are drawn, at their own size. The source area (sx, sy, width, height) is locked as
// premultiplied ARGB and placed with its corner at (x, y).
bool tlDirectDrawImage(Gdiplus::GpGraphics* graphics, const TlDirectSurface& surface, Gdiplus::GpImage* image, int sx, int sy, int width, int height, int x, int y) {
  if (!surface.bits || !graphics || !image || width <= 0 || height <= 0 || !sourceOver(graphics)) return false;
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  if (gp::GdipGetImageType(image, &type) != Gdiplus::Ok || type != Gdiplus::ImageTypeBitmap) return false;
  Rect whole;
  whole.left = 0;
  whole.top = 0;
  whole.right = surface.width - 1;
  whole.bottom = surface.height - 1;
  Rect target;
  target.left = x;
  target.top = y;
  target.right = x + width - 1;
  target.bottom = y + height - 1;
  target = intersect(target, whole);
  if (emptyRect(target)) return true;
  std::vector<Rect> scans;
  if (!clipScans(graphics, surface, target, &scans)) return false;
  Gdiplus::GpRect area(sx, sy, width, height);
  Gdiplus::BitmapData data = {};
  auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
  if (gp::GdipBitmapLockBits(bitmap, &area, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
      Gdiplus::Ok)
    return false;
  // The flush comes after the lock, so a lock failure returns before GDI+ is flushed.
  gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
  const std::size_t stride = static_cast<std::size_t>(surface.width) * 4;
  const auto* source = static_cast<const unsigned char*>(data.Scan0);
  for (const Rect& r : scans)
    for (int row = r.top; row <= r.bottom; ++row) {
      unsigned char* d = surface.bits + row * stride + static_cast<std::size_t>(r.left) * 4;
      // The scans lie inside the target, so each row and column offset from (x, y) falls within
      // the locked area.
      const unsigned char* s = source + (row - y) * data.Stride + (r.left - x) * 4;
      blendRow(d, s, r.right - r.left + 1, 255);
    }
  gp::GdipBitmapUnlockBits(bitmap, &data);
  return true;
}
