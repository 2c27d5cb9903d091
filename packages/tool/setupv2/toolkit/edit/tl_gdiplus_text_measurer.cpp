/*
 * Measures and draws text with GDI+ for the layout engine. Measuring runs on a GDI+ graphics made
 * lazily on a memory DC, with the font enlarged by tlTextLayoutScale and the results divided back,
 * so offsets and heights come out in layout units. Drawing maps the origin through
 * TlDeviceTextScope on the painter's graphics. Both paths use one cloned typographic string
 * format, and fonts come from one of two caches keyed by TlTextFont.
 */
#include "toolkit/edit/tl_gdiplus_text_measurer.h"

#include <cmath>

#include "toolkit/items/tl_text_render.h"
#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace {

using namespace tlgdi;

constexpr int kMeasureTrailingSpaces = 0x800;
constexpr int kNoWrap = 0x1000;
constexpr int kNoClip = 0x4000;

// Clones the generic typographic format so the added flags change only this copy; any failure
// gives an empty StringFormat, after which measuring reports -1 and drawing does nothing.
StringFormat makeTypographicFormat() {
  GpStringFormat* generic = nullptr;
  GpStringFormat* format = nullptr;
  if (gp::GdipStringFormatGetGenericTypographic(&generic) != Gdiplus::Ok ||
      gp::GdipCloneStringFormat(generic, &format) != Gdiplus::Ok)
    return StringFormat();
  INT flags = 0;
  gp::GdipGetStringFormatFlags(format, &flags);
  gp::GdipSetStringFormatFlags(format, flags | kMeasureTrailingSpaces | kNoWrap | kNoClip);
  return StringFormat(format);
}

void applyQuality(GpGraphics* graphics) {
  const TlPaintQuality& quality = tlPaintQuality();
  gp::GdipSetTextRenderingHint(graphics, static_cast<Gdiplus::TextRenderingHint>(quality.textRenderingHint));
}

}  // namespace

TlTextFont tlTextFontFromFormat(const TlCharFormat& format) {
  // A size that is zero, negative, infinite or NaN falls back to 12 pixels.
  TlTextFont font(format.family, format.pixelSize > 0 && std::isfinite(format.pixelSize) ? format.pixelSize : 12);
  font.style = (format.bold ? TlTextFont::Bold : 0) | (format.italic ? TlTextFont::Italic : 0) |
               (format.underline ? TlTextFont::Underline : 0);
  font.color = TlColor(format.color.red, format.color.green, format.color.blue, format.color.alpha);
  return font;
}

struct TlGdiplusTextMeasurer::Impl {
  TlTextFontCache fonts;
  // Drawing on a scaled surface wants the device-size font; a cache of its
  // own keeps measuring from remaking its font on every line.
  TlTextFontCache drawFonts;
  StringFormat format = makeTypographicFormat();
  MemoryDc dc{::CreateCompatibleDC(nullptr)};
  Graphics graphics;

  GpGraphics* measuringGraphics() {
    // A failed creation leaves graphics empty, so the next call tries again.
    if (!graphics && dc) {
      GpGraphics* raw = nullptr;
      if (gp::GdipCreateFromHDC(dc.get(), &raw) == Gdiplus::Ok) {
        graphics.reset(raw);
        applyQuality(raw);
      }
    }
    return graphics.get();
  }

  // The width of |count| units, or -1 when they cannot be measured.
  double width(GpGraphics* g, GpFont* font, const WChar* units, std::int32_t count) {
    // An empty prefix is 0 without a GDI+ call.
    if (count == 0) return 0;
    // A layout box of no size leaves the line unbounded, matching the no-wrap, no-clip flags.
    Gdiplus::RectF layout(0, 0, 0, 0);
    Gdiplus::RectF box;
    if (gp::GdipMeasureString(g, reinterpret_cast<const WCHAR*>(units), count, font, &layout, format.get(), &box,
                              nullptr, nullptr) != Gdiplus::Ok)
      return -1;
    return box.Width;
  }
};

TlGdiplusTextMeasurer::TlGdiplusTextMeasurer() : d_(new Impl) {}
TlGdiplusTextMeasurer::~TlGdiplusTextMeasurer() = default;

void TlGdiplusTextMeasurer::caretOffsets(const TlCharFormat& format, const WChar* units, std::int32_t count,
                                         double* offsets) const {
  // offsets must hold count + 1 entries; entry 0 is the start of the line.
  offsets[0] = 0;
  GpGraphics* g = d_->measuringGraphics();
  // Measured at the size the text is drawn at on this screen (see
  // tlTextLayoutScale), so that carets sit between the glyphs drawn.
  const double scale = tlTextLayoutScale();
  TlTextFont textFont = tlTextFontFromFormat(format);
  textFont.size *= scale;
  GpFont* font = d_->fonts.font(textFont);
  // Entry i is the width of the first i units: at scale 1.5 a 16-pixel format measures with a
  // 24-pixel font, and a measured 30 becomes 20.
  for (std::int32_t i = 1; i <= count; ++i) {
    // The engine reads a failed (negative) figure as no advance.
    const double w = (g != nullptr && font != nullptr && d_->format) ? d_->width(g, font, units, i) : -1;
    offsets[i] = w < 0 ? w : w / scale;
  }
}

double TlGdiplusTextMeasurer::lineHeight(const TlCharFormat& format) const {
  GpGraphics* g = d_->measuringGraphics();
  const double scale = tlTextLayoutScale();
  TlTextFont textFont = tlTextFontFromFormat(format);
  textFont.size *= scale;
  GpFont* font = d_->fonts.font(textFont);
  Gdiplus::REAL height = 0;
  if (g == nullptr || font == nullptr || gp::GdipGetFontHeight(font, g, &height) != Gdiplus::Ok) return 0;
  // Rounded up in layout units: a 29-pixel height at scale 1.5 gives 19.33, so 20.
  return std::ceil(static_cast<double>(height) / scale);
}

void TlGdiplusTextMeasurer::drawLine(TlPainter& painter, const TlCharFormat& format, const WChar* units,
                                     std::int32_t count, double x, double y) const {
  GpGraphics* graphics = painter.graphics();
  if (graphics == nullptr || !d_->format || count <= 0) return;
  // The line's origin maps like a box of no size would.
  TlDeviceTextScope device(graphics, RectF{x, y, 1, 1});
  // Sized for the device scale the scope found, so the glyphs land at the device size.
  TlTextFont textFont = tlTextFontFromFormat(format);
  textFont.size *= device.fontScale();
  // When the device scale equals the measuring scale the measuring cache's font is reused, so
  // drawn glyphs match the measured ones; any other scale uses drawFonts and leaves the measuring
  // font cached.
  GpFont* font = device.fontScale() == tlTextLayoutScale() ? d_->fonts.font(textFont) : d_->drawFonts.font(textFont);
  if (font == nullptr) return;
  GpSolidFill* fill = nullptr;
  if (gp::GdipCreateSolidFill(tlTextArgb(textFont.color), &fill) != Gdiplus::Ok) return;
  Brush brush(fill);
  // Drawn from the mapped box's top-left with no bounds, as the text was measured.
  Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(device.box().x), static_cast<Gdiplus::REAL>(device.box().y), 0,
                        0);
  gp::GdipDrawString(graphics, reinterpret_cast<const WCHAR*>(units), count, font, &layout, d_->format.get(),
                     brush.get());
}
