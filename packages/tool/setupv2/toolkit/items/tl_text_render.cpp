#include "toolkit/items/tl_text_render.h"

#include <cmath>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

using namespace tlgdi;

constexpr int kMeasureTrailingSpaces = 0x800;
constexpr int kNoClip = 0x4000;

FontFamily makeFamily(const TlString& name) {
  GpFontFamily* family = nullptr;
  if (!name.isEmpty() && gp::GdipCreateFontFamilyFromName(reinterpret_cast<const WCHAR*>(name.utf16()), nullptr,
                                                          &family) == Gdiplus::Ok)
    return FontFamily(family);
  return FontFamily();
}

Font makeFont(const TlTextFont& textFont) {
  FontFamily family = makeFamily(textFont.family);
  static const wchar_t* const kFallbacks[] = {L"\x5FAE\x8F6F\x96C5\x9ED1", L"\x5B8B\x4F53"};
  for (const wchar_t* name : kFallbacks) {
    if (family) break;
    family = makeFamily(TlString(name));
  }
  if (!family) {
    GpFontFamily* generic = nullptr;
    // The generic family belongs to GDI+: it is cloned so that the owner
    // can delete it like any other.
    if (gp::GdipGetGenericFontFamilySansSerif(&generic) != Gdiplus::Ok || generic == nullptr) return Font();
    GpFontFamily* copy = nullptr;
    if (gp::GdipCloneFontFamily(generic, &copy) != Gdiplus::Ok) return Font();
    family.reset(copy);
  }
  GpFont* font = nullptr;
  if (gp::GdipCreateFont(family.get(), static_cast<Gdiplus::REAL>(textFont.size), textFont.style,
                         Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
    return Font();
  return Font(font);
}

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
  MemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return false;
  GpGraphics* raw = nullptr;
  if (gp::GdipCreateFromHDC(dc.get(), &raw) != Gdiplus::Ok) return false;
  Graphics graphics(raw);
  const TlPaintQuality& quality = tlPaintQuality();
  gp::GdipSetTextRenderingHint(raw, static_cast<Gdiplus::TextRenderingHint>(quality.textRenderingHint));
  gp::GdipSetInterpolationMode(raw, static_cast<Gdiplus::InterpolationMode>(quality.interpolationMode));
  gp::GdipSetCompositingQuality(raw, static_cast<Gdiplus::CompositingQuality>(quality.compositingQuality));
  Font font = makeFont(textFont);
  StringFormat format = makeFormat(extraFlags);
  if (!font || !format) return false;
  Gdiplus::RectF layout(0, 0, static_cast<Gdiplus::REAL>(width), 0);
  *box = Gdiplus::RectF();
  return gp::GdipMeasureString(raw, reinterpret_cast<const WCHAR*>(text.utf16()), text.length(), font.get(),
                               &layout, format.get(), box, nullptr, nullptr) == Gdiplus::Ok;
}

}  // namespace

unsigned tlTextArgb(const TlColor& c) {
  return argb(c.r, c.g, c.b, c.a == 255 ? 254 : c.a);
}

SizeF tlMeasureText(const TlString& text, const TlTextFont& font) {
  Gdiplus::RectF box;
  if (!measure(text, font, 0, kMeasureTrailingSpaces, &box)) return SizeF{};
  return SizeF{box.Width, box.Height};
}

SizeF tlMeasureTextInWidth(const TlString& text, const TlTextFont& font, double width) {
  Gdiplus::RectF box;
  if (!measure(text, font, width, kMeasureTrailingSpaces | kNoClip, &box)) return SizeF{width, 0};
  return SizeF{width, std::ceil(static_cast<double>(box.Height))};
}

void tlDrawText(TlPainter& painter, const TlString& text, const TlTextFont& textFont, const RectF& rect) {
  GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || text.isEmpty()) return;
  Font font = makeFont(textFont);
  StringFormat format = makeFormat(kMeasureTrailingSpaces);
  if (!font || !format) return;
  GpSolidFill* fill = nullptr;
  if (gp::GdipCreateSolidFill(tlTextArgb(textFont.color), &fill) != Gdiplus::Ok) return;
  Brush brush(fill);
  Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rect.x), static_cast<Gdiplus::REAL>(rect.y),
                        static_cast<Gdiplus::REAL>(rect.width), static_cast<Gdiplus::REAL>(rect.height));
  gp::GdipDrawString(graphics, reinterpret_cast<const WCHAR*>(text.utf16()), text.length(), font.get(), &layout,
                     format.get(), brush.get());
}
