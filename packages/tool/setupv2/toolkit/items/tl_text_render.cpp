/*
 * Builds GDI+ fonts and string formats from a TlTextFont, then uses them to measure and draw text.
 * Fonts are tried family by family until one can be made. Measuring makes a throwaway memory-DC
 * graphics with the painter's quality settings, scales the font to the system display scale and
 * divides the box back. Drawing goes through the painter's graphics, scaled by a device text
 * scope, with a TlTextFontCache that keeps the font between draws of the same shape.
 */
#include "toolkit/items/tl_text_render.h"

#include <cmath>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_window_dpi.h"

namespace {

using namespace tlgdi;

constexpr int kMeasureTrailingSpaces = 0x800;
constexpr int kNoClip = 0x4000;
constexpr double kDrawSlack = 1.0;

// An empty name is not looked up; both it and a failed lookup return a default FontFamily.
FontFamily makeFamily(const TlString& name) {
  GpFontFamily* family = nullptr;
  if (!name.isEmpty() && gp::GdipCreateFontFamilyFromName(reinterpret_cast<const WCHAR*>(name.utf16()), nullptr,
                                                          &family) == Gdiplus::Ok)
    return FontFamily(family);
  return FontFamily();
}

// The size goes to GDI+ as pixels, and the style bits pass through unchanged.
Font fontFrom(GpFontFamily* family, const TlTextFont& textFont) {
  GpFont* font = nullptr;
  if (family == nullptr || gp::GdipCreateFont(family, static_cast<Gdiplus::REAL>(textFont.size), textFont.style,
                                              Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
    return Font();
  return Font(font);
}

// A family can exist and still refuse to make a font (a face that Wine
// only knows by a replacement name, a style it lacks): every candidate is
// tried until one gives a font.
Font makeFont(const TlTextFont& textFont) {
  static const wchar_t* const kFallbacks[] = {L"\x5FAE\x8F6F\x96C5\x9ED1", L"\x5B8B\x4F53"};
  if (Font font = fontFrom(makeFamily(textFont.family).get(), textFont)) return font;
  for (const wchar_t* name : kFallbacks)
    if (Font font = fontFrom(makeFamily(TlString(name)).get(), textFont)) return font;
  // The generic family belongs to GDI+ and is never deleted.
  GpFontFamily* generic = nullptr;
  if (gp::GdipGetGenericFontFamilySansSerif(&generic) != Gdiplus::Ok) return Font();
  return fontFrom(generic, textFont);
}

// Works on a clone of the generic default so that adding flags does not alter the shared generic
// format. The extra flags are ORed onto those the clone already has.
StringFormat makeFormat(int extraFlags) {
  GpStringFormat* generic = nullptr;
  GpStringFormat* format = nullptr;
  if (gp::GdipStringFormatGetGenericDefault(&generic) != Gdiplus::Ok ||
      gp::GdipCloneStringFormat(generic, &format) != Gdiplus::Ok)
    return StringFormat();
  INT flags = 0;
  gp::GdipGetStringFormatFlags(format, &flags);
  gp::GdipSetStringFormatFlags(format, flags | extraFlags);
  return StringFormat(format);
}

// Measures with a layout rectangle of (0, 0, width, 0): a zero side is
// unbounded.
bool measure(const TlString& text, const TlTextFont& textFont, double width, int extraFlags, Gdiplus::RectF* box) {
  // A memory DC is enough for measuring. The painter's rendering hint, interpolation and
  // compositing settings are copied so that measured advances match drawn ones.
  MemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return false;
  GpGraphics* raw = nullptr;
  if (gp::GdipCreateFromHDC(dc.get(), &raw) != Gdiplus::Ok) return false;
  Graphics graphics(raw);
  const TlPaintQuality& quality = tlPaintQuality();
  gp::GdipSetTextRenderingHint(raw, static_cast<Gdiplus::TextRenderingHint>(quality.textRenderingHint));
  gp::GdipSetInterpolationMode(raw, static_cast<Gdiplus::InterpolationMode>(quality.interpolationMode));
  gp::GdipSetCompositingQuality(raw, static_cast<Gdiplus::CompositingQuality>(quality.compositingQuality));
  // Example: a 14 px font at scale 1.5 is measured as 21 px, in a layout 150 wide for width 100. A
  // box 180 wide comes back as 120.
  const double scale = tlTextLayoutScale();
  TlTextFont deviceFont = textFont;
  deviceFont.size = textFont.size * scale;
  Font font = makeFont(deviceFont);
  StringFormat format = makeFormat(extraFlags);
  if (!font || !format) return false;
  Gdiplus::RectF layout(0, 0, static_cast<Gdiplus::REAL>(width * scale), 0);
  *box = Gdiplus::RectF();
  if (gp::GdipMeasureString(raw, reinterpret_cast<const WCHAR*>(text.utf16()), text.length(), font.get(), &layout,
                            format.get(), box, nullptr, nullptr) != Gdiplus::Ok)
    return false;
  if (scale != 1.0) {
    const auto back = [scale](Gdiplus::REAL v) { return static_cast<Gdiplus::REAL>(v / scale); };
    *box = Gdiplus::RectF(back(box->X), back(box->Y), back(box->Width), back(box->Height));
  }
  return true;
}

}  // namespace

double tlTextLayoutScale() {
  // Read once: a process learns its screen's DPI when it starts.
  static const double scale = TlDeviceScale::fromDpi(tlSystemDpi()).factor();
  return scale;
}

unsigned tlTextArgb(const TlColor& c) {
  return argb(c.r, c.g, c.b, c.a == 255 ? 254 : c.a);
}

SizeF tlMeasureText(const TlString& text, const TlTextFont& font) {
  Gdiplus::RectF box;
  // Width 0 leaves the line unbounded; on failure the size is (0, 0).
  if (!measure(text, font, 0, kMeasureTrailingSpaces, &box)) return SizeF{};
  return SizeF{box.Width, box.Height};
}

SizeF tlMeasureTextInWidth(const TlString& text, const TlTextFont& font, double width) {
  Gdiplus::RectF box;
  // The returned width is always the requested one, not the box's, and a failed measurement
  // reports height 0. A measured height of 40.2 becomes 41.
  if (!measure(text, font, width, kMeasureTrailingSpaces | kNoClip, &box)) return SizeF{width, 0};
  return SizeF{width, std::ceil(static_cast<double>(box.Height))};
}

struct TlTextFontCache::Impl {
  Font font;
  StringFormat format;
  TlTextFont shape;
  bool made = false;
};

TlTextFontCache::TlTextFontCache() : d_(new Impl) {}
TlTextFontCache::~TlTextFontCache() = default;

// Colour is not part of the shape, so a colour change reuses the font. A failed make is also kept
// (null) until the shape changes.
Gdiplus::GpFont* TlTextFontCache::font(const TlTextFont& textFont) {
  if (!d_->made || !d_->shape.sameShape(textFont)) {
    d_->font = makeFont(textFont);
    d_->shape = textFont;
    d_->made = true;
  }
  return d_->font.get();
}

Gdiplus::GpStringFormat* TlTextFontCache::drawFormat() {
  // Made lazily and retried while it is empty; unlike measuring with a width, it is made without
  // kNoClip.
  if (!d_->format) d_->format = makeFormat(kMeasureTrailingSpaces);
  return d_->format.get();
}

void tlDrawText(TlPainter& painter, const TlString& text, const TlTextFont& textFont, const RectF& rect,
                TlTextFontCache* cache) {
  GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || text.isEmpty()) return;
  // The scope supplies the font scale and the box to lay out in. Because the cache sees the scaled
  // size, a change of device scale remakes the font.
  TlDeviceTextScope device(graphics, rect);
  TlTextFont scaled = textFont;
  scaled.size = textFont.size * device.fontScale();
  TlTextFontCache local;
  // Without a caller's cache, a local one makes the font for this call and releases it on return.
  TlTextFontCache& fonts = cache != nullptr ? *cache : local;
  GpFont* font = fonts.font(scaled);
  GpStringFormat* format = fonts.drawFormat();
  if (font == nullptr || format == nullptr) return;
  GpSolidFill* brush = painter.resources().solidBrushArgb(tlTextArgb(textFont.color));
  if (brush == nullptr) return;
  // The item is exactly as wide as the text measured; drawing through the
  // painter's transform can come out a hair wider, and GDI+ then wraps the
  // last glyph out of the rectangle (a lone "+" vanishes). One pixel of
  // slack keeps measured text on its line.
  const RectF& box = device.box();
  // At font scale 2 the slack is 2 units, so a box of 40 × 16 is laid out as 42 × 18.
  const double slack = kDrawSlack * device.fontScale();
  Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(box.x), static_cast<Gdiplus::REAL>(box.y),
                        static_cast<Gdiplus::REAL>(box.width + slack), static_cast<Gdiplus::REAL>(box.height + slack));
  gp::GdipDrawString(graphics, reinterpret_cast<const WCHAR*>(text.utf16()), text.length(), font, &layout, format,
                     brush);
}
