#include "toolkit/windows/tl_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/windows/tl_gdiplus.h"

using Gdiplus::REAL;
namespace gp = tlgdi::gp;

namespace {

REAL f(double v) { return static_cast<REAL>(v); }

Gdiplus::ARGB argbOf(TlColor c) { return tlgdi::argb(c.r, c.g, c.b, c.a); }

bool isEmpty(const RectF& r) { return !(r.width > 0) || !(r.height > 0); }

Gdiplus::CombineMode combineOf(TlScenePainter::ClipMode mode) {
  return mode == TlScenePainter::ClipIntersect ? Gdiplus::CombineModeIntersect : Gdiplus::CombineModeReplace;
}

LONG px(double v) { return static_cast<LONG>(v < 0 ? v - 0.5 : v + 0.5); }

// Whether every rectangle of |clip| (device pixels) lies where |region|, as
// gdiplusRegion makes it and moved by (dx, dy) whole pixels, surely
// covers: inside one of its parts, clear of the rounded corners (with a
// pixel to spare). False when unsure: the clip is then read back.
bool insideRegion(const std::vector<Rect>& clip, const TlRegion& region, LONG dx, LONG dy) {
  for (const Rect& c : clip) {
    bool inside = false;
    for (const TlRegion::Part& part : region.parts()) {
      const LONG l = px(part.rect.x) + dx, t = px(part.rect.y) + dy;
      const LONG r = px(part.rect.x + part.rect.width) - 1 + dx, b = px(part.rect.y + part.rect.height) - 1 + dy;
      const bool rounded = part.ellipseWidth > 0 && part.ellipseHeight > 0;
      const LONG mx = rounded ? px(part.ellipseWidth) / 2 + 1 : 0, my = rounded ? px(part.ellipseHeight) / 2 + 1 : 0;
      const auto within = [&c](LONG left, LONG top, LONG right, LONG bottom) {
        return c.left >= left && c.top >= top && c.right <= right && c.bottom <= bottom;
      };
      if (within(l, t + my, r, b - my) || within(l + mx, t, r - mx, b)) {
        inside = true;
        break;
      }
    }
    if (!inside) return false;
  }
  return true;
}

// The GDI region of a toolkit region (rounded parts exactly as
// CreateRoundRectRgn draws them), as a GDI+ region.
tlgdi::Region gdiplusRegion(const TlRegion& region) {
  tlgdi::GdiRegion joined(::CreateRectRgn(0, 0, 0, 0));
  if (!joined) return nullptr;
  for (const TlRegion::Part& part : region.parts()) {
    const LONG l = px(part.rect.x), t = px(part.rect.y);
    const LONG r = px(part.rect.x + part.rect.width), b = px(part.rect.y + part.rect.height);
    // CreateRoundRectRgn's lower-right corner is exclusive by one more pixel
    // than CreateRectRgn's.
    tlgdi::GdiRegion piece(part.ellipseWidth > 0 && part.ellipseHeight > 0
                               ? ::CreateRoundRectRgn(l, t, r + 1, b + 1, px(part.ellipseWidth),
                                                      px(part.ellipseHeight))
                               : ::CreateRectRgn(l, t, r, b));
    if (!piece) return nullptr;
    ::CombineRgn(joined.get(), joined.get(), piece.get(), RGN_OR);
  }
  Gdiplus::GpRegion* out = nullptr;
  if (gp::GdipCreateRegionHrgn(joined.get(), &out) != Gdiplus::Ok) return nullptr;
  return tlgdi::Region(out);
}

// A painter that owns the bitmap and graphics it draws on.
class TlLayerPainter : public TlPainter {
 public:
  // |pixels| is the memory |bitmap| was made on (premultiplied BGRA, rows
  // width * 4 bytes apart): painted directly and composed directly.
  TlLayerPainter(std::vector<unsigned char> pixels, tlgdi::Image bitmap, tlgdi::Graphics graphics, Size size)
      : TlPainter(graphics.get()),
        pixels_(std::move(pixels)),
        bitmap_(std::move(bitmap)),
        graphics_(std::move(graphics)),
        size_(size) {
    setDirectSurface(pixels_.data(), size.width, size.height);
  }
  ~TlLayerPainter() override = default;
  const unsigned char* pixels() const { return pixels_.data(); }
  Size size() const { return size_; }

 protected:
  Gdiplus::GpImage* layerImage() const override { return bitmap_.get(); }

 private:
  std::vector<unsigned char> pixels_;  // declared first: the bitmap draws on it until it goes
  tlgdi::Image bitmap_;
  tlgdi::Graphics graphics_;
  Size size_;
};

bool whole(double v) { return v == static_cast<double>(static_cast<long>(v)); }

// The device rectangle of |r| under the graphics' transform: when it lands
// on whole pixels, or, on a scaled surface, rounded edge by edge.
bool deviceRectOf(Gdiplus::GpGraphics* graphics, const RectF& r, Rect* device, TlAxisMap* map = nullptr) {
  TlAxisMap m;
  if (!tlAxisMap(graphics, &m)) return false;
  if (map) *map = m;
  return tlDeviceEdges(m, r, m.scales(), device);
}

RectF rectFOf(const Rect& r) {
  return RectF{double(r.left), double(r.top), double(r.right - r.left + 1), double(r.bottom - r.top + 1)};
}

// Switches a graphics to nearest-neighbour sampling for one scope.
class InterpolationScope {
 public:
  InterpolationScope(Gdiplus::GpGraphics* graphics, bool nearest) : graphics_(nearest ? graphics : nullptr) {
    if (!graphics_) return;
    gp::GdipGetInterpolationMode(graphics_, &old_);
    gp::GdipSetInterpolationMode(graphics_, Gdiplus::InterpolationModeNearestNeighbor);
  }
  ~InterpolationScope() {
    if (graphics_) gp::GdipSetInterpolationMode(graphics_, old_);
  }
  InterpolationScope(const InterpolationScope&) = delete;
  InterpolationScope& operator=(const InterpolationScope&) = delete;

 private:
  Gdiplus::GpGraphics* graphics_;
  Gdiplus::InterpolationMode old_ = Gdiplus::InterpolationModeBilinear;
};

}  // namespace

TlPaintQuality& tlPaintQuality() {
  // Text is drawn onto transparent pixels of layered windows, where
  // ClearType's coloured fringes would show: plain antialiasing instead.
  static TlPaintQuality quality = {Gdiplus::CompositingQualityHighSpeed,
                                   Gdiplus::InterpolationModeBilinear,
                                   Gdiplus::TextRenderingHintAntiAliasGridFit,
                                   Gdiplus::SmoothingModeNone};
  return quality;
}

void tlApplyPaintQuality(Gdiplus::GpGraphics* graphics) {
  if (!graphics) return;
  const TlPaintQuality& q = tlPaintQuality();
  gp::GdipSetCompositingQuality(graphics, static_cast<Gdiplus::CompositingQuality>(q.compositingQuality));
  gp::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(q.interpolationMode));
  gp::GdipSetTextRenderingHint(graphics, static_cast<Gdiplus::TextRenderingHint>(q.textRenderingHint));
  gp::GdipSetSmoothingMode(graphics, static_cast<Gdiplus::SmoothingMode>(q.smoothingMode));
}

Size tlImageSize(Gdiplus::GpImage* image) {
  Size s;
  if (!image) return s;
  UINT w = 0, h = 0;
  if (gp::GdipGetImageWidth(image, &w) != Gdiplus::Ok || gp::GdipGetImageHeight(image, &h) != Gdiplus::Ok)
    return s;
  s.width = static_cast<std::int32_t>(w);
  s.height = static_cast<std::int32_t>(h);
  return s;
}

TlPainter::TlPainter(Gdiplus::GpGraphics* graphics) : graphics_(graphics) {}

TlDeviceTextScope::TlDeviceTextScope(Gdiplus::GpGraphics* graphics, const RectF& logicalBox) : box_(logicalBox) {
  TlAxisMap map;
  if (!graphics || !tlAxisMap(graphics, &map) || !map.scales() || map.sx != map.sy) return;
  Rect device;
  if (!tlDeviceEdges(map, logicalBox, true, &device)) return;
  deviceSpace_ = std::make_unique<TlDeviceSpaceScope>(graphics);
  if (!deviceSpace_->ok()) {
    deviceSpace_.reset();
    return;
  }
  fontScale_ = map.sx;
  box_ = rectFOf(device);
}

TlDeviceTextScope::~TlDeviceTextScope() = default;

void TlPainter::setDirectSurface(unsigned char* bits, int width, int height) {
  surface_.bits = width > 0 && height > 0 ? bits : nullptr;
  surface_.clipChanged();
  surface_.width = width;
  surface_.height = height;
}

TlPainter::~TlPainter() = default;

void TlPainter::save() {
  if (!graphics_) return;
  Gdiplus::GraphicsState state = 0;
  gp::GdipSaveGraphics(graphics_, &state);
  states_.push_back(state);
  savedClips_.push_back(SavedClip{surface_.clip, surface_.clipKnown});
}

void TlPainter::restore() {
  if (!graphics_ || states_.empty()) return;
  gp::GdipRestoreGraphics(graphics_, states_.back());
  surface_.clip = std::move(savedClips_.back().clip);
  surface_.clipKnown = savedClips_.back().known;
  states_.pop_back();
  savedClips_.pop_back();
}

void TlPainter::trackClip(const Rect* device, ClipMode mode) {
  if (device && surface_.bits) surface_.clipToRect(*device, mode == ClipReplace);
  else surface_.clipChanged();
}

void TlPainter::setDeviceScale(double scale) {
  deviceScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0;
  resetTransform();
}

void TlPainter::setTransform(const TlTransform& t) {
  if (!graphics_) return;
  // Row vectors: logical -> t -> device scale.
  const double s = deviceScale_;
  Gdiplus::GpMatrix* m = nullptr;
  if (gp::GdipCreateMatrix2(f(t.m11() * s), f(t.m12() * s), f(t.m21() * s), f(t.m22() * s), f(t.dx() * s),
                            f(t.dy() * s), &m) != Gdiplus::Ok)
    return;
  tlgdi::Matrix owner(m);
  gp::GdipSetWorldTransform(graphics_, m);
}

void TlPainter::resetTransform() {
  if (!graphics_) return;
  if (deviceScale_ == 1.0) {
    gp::GdipResetWorldTransform(graphics_);
    return;
  }
  setTransform(TlTransform());
}

void TlPainter::setClipRect(const RectF& r, ClipMode mode) {
  if (!graphics_) return;
  TlAxisMap map;
  Rect device;
  const bool mapped = r.width > 0 && r.height > 0 && tlAxisMap(graphics_, &map);
  if (mapped && map.scales() && tlDeviceEdges(map, r, true, &device)) {
    // Scaled: the clip's edges are the same rounded pixel edges the
    // rectangle's fill would have.
    {
      TlDeviceSpaceScope deviceSpace(graphics_);
      gp::GdipSetClipRect(graphics_, f(device.left), f(device.top), f(device.right - device.left + 1),
                          f(device.bottom - device.top + 1), combineOf(mode));
    }
    trackClip(&device, mode);
    return;
  }
  gp::GdipSetClipRect(graphics_, f(r.x), f(r.y), f(std::max(0.0, r.width)), f(std::max(0.0, r.height)),
                      combineOf(mode));
  // Unscaled, the clip is known without reading it back only when its edges
  // fall on whole pixels.
  const bool exact = mapped && !map.scales() && tlDeviceEdges(map, r, false, &device);
  trackClip(exact ? &device : nullptr, mode);
}

void TlPainter::setClipRegion(const TlRegion& region, ClipMode mode) {
  if (!graphics_) return;
  // A region that surely covers a known clip leaves it as it is (a window's
  // rounded frame around a repaint away from its corners); any other
  // region clip is read back when the direct paths need it.
  const auto track = [this, mode](const TlRegion& device, LONG dx, LONG dy) {
    if (mode != ClipIntersect || !surface_.clipKnown || !insideRegion(surface_.clip, device, dx, dy))
      surface_.clipChanged();
  };
  TlAxisMap map;
  const bool mapped = tlAxisMap(graphics_, &map);
  if (mapped && map.scales()) {
    // Scaled: the region is made in device pixels, so rounded corners are
    // cut at the surface's own resolution rather than enlarged in steps.
    TlRegion device;
    for (const TlRegion::Part& part : region.parts()) {
      Rect edges;
      if (!tlDeviceEdges(map, part.rect, true, &edges)) continue;
      device.addRoundedRect(rectFOf(edges), part.ellipseWidth * map.sx, part.ellipseHeight * map.sy);
    }
    tlgdi::Region native = gdiplusRegion(device);
    {
      TlDeviceSpaceScope deviceSpace(graphics_);
      if (native) gp::GdipSetClipRegion(graphics_, native.get(), combineOf(mode));
    }
    if (native) track(device, 0, 0);
    else surface_.clipChanged();
    return;
  }
  // An empty region clips everything away, as an empty rectangle would.
  tlgdi::Region native = gdiplusRegion(region);
  if (native) gp::GdipSetClipRegion(graphics_, native.get(), combineOf(mode));
  // Known only when the transform moves the region by whole pixels.
  Rect origin;
  if (native && mapped && tlDeviceEdges(map, RectF{}, false, &origin)) track(region, origin.left, origin.top);
  else surface_.clipChanged();
}

std::unique_ptr<TlScenePainter> TlPainter::createLayer(int logicalWidth, int logicalHeight) {
  if (logicalWidth <= 0 || logicalHeight <= 0) return nullptr;
  // The layer has this surface's resolution: it is copied 1:1 back.
  const int width = static_cast<int>(std::ceil(logicalWidth * deviceScale_ - 1e-6));
  const int height = static_cast<int>(std::ceil(logicalHeight * deviceScale_ - 1e-6));
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, pixels.data(), &bitmap) !=
      Gdiplus::Ok)
    return nullptr;
  tlgdi::Image bitmapOwner(bitmap);
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gp::GdipGetImageGraphicsContext(bitmap, &graphics) != Gdiplus::Ok) return nullptr;
  tlgdi::Graphics graphicsOwner(graphics);
  tlApplyPaintQuality(graphics);
  auto layer = std::make_unique<TlLayerPainter>(std::move(pixels), std::move(bitmapOwner), std::move(graphicsOwner),
                                                Size{width, height});
  layer->setDeviceScale(deviceScale_);
  layer->setResources(&resources());
  return layer;
}

void TlPainter::drawLayer(TlScenePainter& layer, const RectF& target, double opacity) {
  TlPainter* source = layer.painter();
  if (!source || source == this) return;
  Gdiplus::GpImage* image = source->layerImage();
  if (image && source->graphics_) gp::GdipFlush(source->graphics_, Gdiplus::FlushIntentionSync);
  // On whole pixels, the layer's pixels are composed as a cached item's
  // are: the one way translucency is applied, whichever path drew it.
  auto* own = dynamic_cast<TlLayerPainter*>(source);
  TlAxisMap map;
  Rect device;
  if (own && surface_.bits && tlAxisMap(graphics_, &map) && map.sx == deviceScale_ && map.sy == deviceScale_ &&
      tlDeviceEdges(map, RectF{target.x, target.y, 0, 0}, false, &device) &&
      tlDirectBlendPixels(graphics_, surface_, own->pixels(), own->size().width * 4, own->size().width,
                          own->size().height, device.left, device.top, opacity))
    return;
  if (deviceScale_ != 1.0 && image) {
    // The layer's pixels are device pixels: drawn at their own size.
    const Size pixels = tlImageSize(image);
    drawImageWithOpacity(image, RectF{target.x, target.y, pixels.width / deviceScale_, pixels.height / deviceScale_},
                         opacity);
    return;
  }
  drawImageWithOpacity(image, target, opacity);
}

void TlPainter::resetClip() {
  if (!graphics_) return;
  gp::GdipResetClip(graphics_);
  surface_.clipToSurface();
}

void TlPainter::fillRect(const RectF& r, TlColor colour) {
  if (!graphics_ || isEmpty(r) || colour.a == 0) return;
  Rect device;
  TlAxisMap map;
  const bool onPixels = deviceRectOf(graphics_, r, &device, &map);
  if (onPixels && surface_.bits && tlDirectFillRect(graphics_, surface_, device, colour)) return;
  Gdiplus::GpSolidFill* brush = resources().solidBrush(colour);
  if (!brush) return;
  if (onPixels && map.scales()) {
    if (device.right < device.left || device.bottom < device.top) return;
    TlDeviceSpaceScope deviceSpace(graphics_);
    gp::GdipFillRectangleI(graphics_, brush, device.left, device.top, device.right - device.left + 1,
                           device.bottom - device.top + 1);
    return;
  }
  gp::GdipFillRectangle(graphics_, brush, f(r.x), f(r.y), f(r.width), f(r.height));
}

void TlPainter::fillGradient(const RectF& r, TlColor from, TlColor to, bool vertical) {
  if (!graphics_ || isEmpty(r)) return;
  // The brush rectangle is one pixel larger than the fill: GDI+ wraps a
  // line gradient at its end, which would show the start colour on the
  // last row.
  Gdiplus::GpRectF box(f(r.x), f(r.y), f(r.width + (vertical ? 0 : 1)), f(r.height + (vertical ? 1 : 0)));
  Gdiplus::GpLineGradient* brush = nullptr;
  if (gp::GdipCreateLineBrushFromRect(&box, argbOf(from), argbOf(to),
                                      vertical ? Gdiplus::LinearGradientModeVertical
                                               : Gdiplus::LinearGradientModeHorizontal,
                                      Gdiplus::WrapModeTileFlipXY, &brush) != Gdiplus::Ok)
    return;
  tlgdi::Brush owner(brush);
  gp::GdipFillRectangle(graphics_, brush, f(r.x), f(r.y), f(r.width), f(r.height));
}

void TlPainter::fillRoundRect(const RectF& r, double radius, TlColor colour) {
  if (!graphics_ || isEmpty(r) || colour.a == 0) return;
  radius = std::min(radius, std::min(r.width, r.height) / 2);
  if (radius <= 0) return fillRect(r, colour);
  Gdiplus::GpPath* path = nullptr;
  if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) return;
  tlgdi::Path pathOwner(path);
  const REAL d = f(radius * 2);
  const REAL x = f(r.x), y = f(r.y), w = f(r.width), h = f(r.height);
  gp::GdipAddPathArc(path, x, y, d, d, 180, 90);
  gp::GdipAddPathArc(path, x + w - d, y, d, d, 270, 90);
  gp::GdipAddPathArc(path, x + w - d, y + h - d, d, d, 0, 90);
  gp::GdipAddPathArc(path, x, y + h - d, d, d, 90, 90);
  gp::GdipClosePathFigure(path);
  Gdiplus::GpSolidFill* brush = resources().solidBrush(colour);
  Gdiplus::SmoothingMode old = Gdiplus::SmoothingModeNone;
  gp::GdipGetSmoothingMode(graphics_, &old);
  gp::GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
  if (brush) gp::GdipFillPath(graphics_, brush, path);
  gp::GdipSetSmoothingMode(graphics_, old);
}

void TlPainter::drawRect(const RectF& r, TlColor colour, double penWidth) {
  if (!graphics_ || isEmpty(r) || colour.a == 0 || penWidth <= 0) return;
  Gdiplus::GpPen* pen = nullptr;
  if (gp::GdipCreatePen1(argbOf(colour), f(penWidth), Gdiplus::UnitPixel, &pen) != Gdiplus::Ok) return;
  tlgdi::Pen owner(pen);
  gp::GdipDrawRectangle(graphics_, pen, f(r.x), f(r.y), f(r.width), f(r.height));
}

void TlPainter::drawLine(const PointF& from, const PointF& to, TlColor colour, double penWidth) {
  if (!graphics_ || colour.a == 0 || penWidth <= 0) return;
  Gdiplus::GpPen* pen = nullptr;
  if (gp::GdipCreatePen1(argbOf(colour), f(penWidth), Gdiplus::UnitPixel, &pen) != Gdiplus::Ok) return;
  tlgdi::Pen owner(pen);
  gp::GdipDrawLine(graphics_, pen, f(from.x), f(from.y), f(to.x), f(to.y));
}

void TlPainter::drawText(const TlString& text, const RectF& r, const TlFont& font, TlColor colour,
                         std::uint32_t flags) {
  if (!graphics_ || text.isEmpty() || colour.a == 0) return;
  TlDeviceTextScope deviceText(graphics_, r);
  TlFont scaled = font;
  scaled.pixelSize = font.pixelSize * deviceText.fontScale();
  drawTextWith(text, deviceText.box(), scaled, colour, flags);
}

void TlPainter::drawTextWith(const TlString& text, const RectF& r, const TlFont& font, TlColor colour,
                             std::uint32_t flags) {
  TlPaintResources& kept = resources();
  Gdiplus::GpFont* gpFont = kept.font(font);
  Gdiplus::GpStringFormat* format = kept.stringFormat(flags);
  Gdiplus::GpSolidFill* brush = kept.solidBrush(colour);
  if (!gpFont || !format || !brush) return;
  Gdiplus::GpRectF box(f(r.x), f(r.y), f(r.width), f(r.height));
  gp::GdipDrawString(graphics_, reinterpret_cast<const WCHAR*>(text.utf16()), text.length(), gpFont, &box, format,
                     brush);
}

TlPaintResources& TlPainter::resources() {
  if (resources_) return *resources_;
  if (!ownResources_) ownResources_ = std::make_unique<TlPaintResources>();
  return *ownResources_;
}

void TlPainter::drawImage(Gdiplus::GpImage* image, const RectF& target, const RectF* source) {
  if (!graphics_ || !image || isEmpty(target)) return;
  RectF src;
  if (source) {
    src = *source;
  } else {
    const Size s = tlImageSize(image);
    src = RectF{0, 0, double(s.width), double(s.height)};
  }
  if (isEmpty(src)) return;
  // A picture drawn at its own size on whole pixels needs no filtering:
  // nearest-neighbour gives the same pixels, much faster. And only the part
  // inside the clip needs drawing: a small repaint over a large picture
  // then costs only its own area. On a scaled surface "its own size" is the
  // picture's pixels covering as many device pixels (a picture made for
  // that scale), its place rounded once to whole pixels.
  TlAxisMap map;
  Rect device;
  if (tlAxisMap(graphics_, &map) && tlDeviceEdges(map, target, map.scales(), &device) &&
      double(device.right - device.left + 1) == src.width && double(device.bottom - device.top + 1) == src.height) {
    TlDeviceSpaceScope deviceSpace(graphics_);
    RectF dst = rectFOf(device);
    Gdiplus::GpRectF clip;
    if (gp::GdipGetClipBounds(graphics_, &clip) == Gdiplus::Ok) {
      const double l = std::max(dst.x, std::floor(double(clip.X)));
      const double t = std::max(dst.y, std::floor(double(clip.Y)));
      const double r = std::min(dst.x + dst.width, std::ceil(double(clip.X) + clip.Width));
      const double b = std::min(dst.y + dst.height, std::ceil(double(clip.Y) + clip.Height));
      if (r <= l || b <= t) return;
      src = RectF{src.x + (l - dst.x), src.y + (t - dst.y), r - l, b - t};
      dst = RectF{l, t, r - l, b - t};
    }
    if (surface_.bits && whole(src.x) && whole(src.y) && whole(dst.width) && whole(dst.height) &&
        tlDirectDrawImage(graphics_, surface_, image, static_cast<int>(src.x), static_cast<int>(src.y),
                          static_cast<int>(dst.width), static_cast<int>(dst.height), static_cast<int>(dst.x),
                          static_cast<int>(dst.y)))
      return;
    drawImageScaled(image, dst, src, true);
    return;
  }
  // Stretched: only the part of the picture that reaches the clip is
  // handed to GDI+ (which otherwise resamples all of it, however little
  // shows). The part is widened to whole source pixels and two more on each
  // side, so that the filter sees the same neighbours inside the clip.
  RectF dst = target;
  Gdiplus::GpRectF clip;
  if (gp::GdipGetClipBounds(graphics_, &clip) == Gdiplus::Ok) {
    const double kx = src.width / dst.width, ky = src.height / dst.height;
    const double l = std::max(dst.x, double(clip.X)), t = std::max(dst.y, double(clip.Y));
    const double r = std::min(dst.x + dst.width, double(clip.X) + clip.Width);
    const double b = std::min(dst.y + dst.height, double(clip.Y) + clip.Height);
    if (r <= l || b <= t) return;
    const double sl = std::max(src.x, std::floor(src.x + (l - dst.x) * kx) - 2);
    const double st = std::max(src.y, std::floor(src.y + (t - dst.y) * ky) - 2);
    const double sr = std::min(src.x + src.width, std::ceil(src.x + (r - dst.x) * kx) + 2);
    const double sb = std::min(src.y + src.height, std::ceil(src.y + (b - dst.y) * ky) + 2);
    if (sl > src.x || st > src.y || sr < src.x + src.width || sb < src.y + src.height) {
      dst = RectF{dst.x + (sl - src.x) / kx, dst.y + (st - src.y) / ky, (sr - sl) / kx, (sb - st) / ky};
      src = RectF{sl, st, sr - sl, sb - st};
    }
  }
  drawImageScaled(image, dst, src, false);
}

void TlPainter::drawImageScaled(Gdiplus::GpImage* image, const RectF& dst, const RectF& src, bool oneToOne) {
  InterpolationScope exact(graphics_, oneToOne);
  // Filtering at the picture's edges would otherwise mix in transparent
  // pixels from outside it: mirror the edges instead.
  Gdiplus::GpImageAttributes* attributes = nullptr;
  gp::GdipCreateImageAttributes(&attributes);
  tlgdi::ImageAttributes owner(attributes);
  if (attributes) gp::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  gp::GdipDrawImageRectRect(graphics_, image, f(dst.x), f(dst.y), f(dst.width), f(dst.height), f(src.x),
                            f(src.y), f(src.width), f(src.height), Gdiplus::UnitPixel, attributes, nullptr,
                            nullptr);
}

void TlPainter::drawImageMargins(Gdiplus::GpImage* image, const RectF& target, const TlMargins& margins,
                                 bool drawCentre) {
  if (!graphics_ || !image || isEmpty(target)) return;
  const Size s = tlImageSize(image);
  const double iw = s.width, ih = s.height;
  if (iw <= 0 || ih <= 0) return;
  // Source margins, limited to the picture.
  double sl = std::max(0.0, margins.left), sr = std::max(0.0, margins.right);
  double st = std::max(0.0, margins.top), sb = std::max(0.0, margins.bottom);
  if (sl + sr > iw) sl = sr = iw / 2;
  if (st + sb > ih) st = sb = ih / 2;
  // Target margins: the same, shrunk in proportion when the target is
  // narrower or lower than the two margins together.
  double tl = sl, tr = sr, tt = st, tb = sb;
  if (tl + tr > target.width) {
    const double k = target.width / (tl + tr);
    tl *= k;
    tr *= k;
  }
  if (tt + tb > target.height) {
    const double k = target.height / (tt + tb);
    tt *= k;
    tb *= k;
  }
  const double sx[4] = {0, sl, iw - sr, iw};
  const double sy[4] = {0, st, ih - sb, ih};
  const double tx[4] = {target.x, target.x + tl, target.x + target.width - tr, target.x + target.width};
  const double ty[4] = {target.y, target.y + tt, target.y + target.height - tb, target.y + target.height};
  // Stretched pieces sample their neighbours' edge pixels under bilinear
  // filtering; clamping the sampling to the piece keeps the seams clean.
  Gdiplus::GpImageAttributes* attributes = nullptr;
  gp::GdipCreateImageAttributes(&attributes);
  tlgdi::ImageAttributes owner(attributes);
  if (attributes) gp::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  // Pieces are stretched along bands that do not change in that direction:
  // nearest-neighbour sampling repeats them exactly, where filtering leaves
  // seams at the piece boundaries.
  Gdiplus::InterpolationMode oldMode = Gdiplus::InterpolationModeBilinear;
  gp::GdipGetInterpolationMode(graphics_, &oldMode);
  gp::GdipSetInterpolationMode(graphics_, Gdiplus::InterpolationModeNearestNeighbor);
  Gdiplus::PixelOffsetMode oldOffset = Gdiplus::PixelOffsetModeDefault;
  gp::GdipGetPixelOffsetMode(graphics_, &oldOffset);
  gp::GdipSetPixelOffsetMode(graphics_, Gdiplus::PixelOffsetModeHalf);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
      const double dw = tx[col + 1] - tx[col], dh = ty[row + 1] - ty[row];
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      if (row == 1 && col == 1 && !drawCentre) continue;
      gp::GdipDrawImageRectRect(graphics_, image, f(tx[col]), f(ty[row]), f(dw), f(dh), f(sx[col]),
                                f(sy[row]), f(sw), f(sh), Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    }
  }
  gp::GdipSetPixelOffsetMode(graphics_, oldOffset);
  gp::GdipSetInterpolationMode(graphics_, oldMode);
}

void TlPainter::drawImageWithOpacity(Gdiplus::GpImage* image, const RectF& target, double opacity) {
  if (!graphics_ || !image || isEmpty(target)) return;
  if (!(opacity > 0)) return;
  if (opacity >= 1) return drawImage(image, target);
  Gdiplus::ColorMatrix matrix = {};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
  matrix.m[3][3] = f(opacity);
  Gdiplus::GpImageAttributes* attributes = nullptr;
  if (gp::GdipCreateImageAttributes(&attributes) != Gdiplus::Ok) return;
  tlgdi::ImageAttributes owner(attributes);
  gp::GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                        Gdiplus::ColorMatrixFlagsDefault);
  gp::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  const Size s = tlImageSize(image);
  gp::GdipDrawImageRectRect(graphics_, image, f(target.x), f(target.y), f(target.width), f(target.height), 0,
                            0, f(s.width), f(s.height), Gdiplus::UnitPixel, attributes, nullptr, nullptr);
}

void TlPainter::clearRect(const RectF& r) {
  if (!graphics_) return;
  if (isEmpty(r)) {
    const Rect all{0, 0, surface_.width - 1, surface_.height - 1};
    if (surface_.bits && tlDirectClearRect(graphics_, surface_, all)) return;
    gp::GdipGraphicsClear(graphics_, 0);
    return;
  }
  Rect device;
  TlAxisMap map;
  const bool onPixels = deviceRectOf(graphics_, r, &device, &map);
  if (onPixels && surface_.bits && tlDirectClearRect(graphics_, surface_, device)) return;
  Gdiplus::CompositingMode old = Gdiplus::CompositingModeSourceOver;
  gp::GdipGetCompositingMode(graphics_, &old);
  gp::GdipSetCompositingMode(graphics_, Gdiplus::CompositingModeSourceCopy);
  Gdiplus::GpSolidFill* brush = resources().solidBrush(TlColor(0, 0, 0, 0));
  if (brush && onPixels && map.scales()) {
    TlDeviceSpaceScope deviceSpace(graphics_);
    gp::GdipFillRectangleI(graphics_, brush, device.left, device.top, device.right - device.left + 1,
                           device.bottom - device.top + 1);
  } else if (brush) {
    gp::GdipFillRectangle(graphics_, brush, f(r.x), f(r.y), f(r.width), f(r.height));
  }
  gp::GdipSetCompositingMode(graphics_, old);
}
