/*
 * Keeps the GDI+ objects that paints reuse: one solid brush recoloured in place, string formats
 * cached by their whole flags value, and up to eight fonts in a vector ordered by last use. Each
 * getter returns a pointer held by Impl. When GDI+ fails to make an object, the getter returns
 * null and nothing new is stored.
 */
#include "toolkit/windows/tl_paint_resources.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace gp = tlgdi::gp;

namespace {

// Captions use a handful of fonts; a scene that cycles through more only
// makes the oldest again.
constexpr std::size_t kKeptFonts = 8;

// A cached font: key is compared with == to find a hit. family stays empty when the generic
// sans-serif family is used, since that one belongs to GDI+.
struct KeptFont {
  TlFont key;
  tlgdi::FontFamily family;
  tlgdi::Font font;
};

}  // namespace

struct TlPaintResources::Impl {
  tlgdi::Brush brush;
  std::map<std::uint32_t, tlgdi::StringFormat> formats;
  std::vector<KeptFont> fonts;  // most recently used last
};

TlPaintResources::TlPaintResources() : d_(std::make_unique<Impl>()) {}
TlPaintResources::~TlPaintResources() = default;

Gdiplus::GpSolidFill* TlPaintResources::solidBrush(TlColor colour) {
  return solidBrushArgb(tlgdi::argb(colour.r, colour.g, colour.b, colour.a));
}

Gdiplus::GpSolidFill* TlPaintResources::solidBrushArgb(std::uint32_t argb) {
  // The brush is reused by changing its colour; if that fails, a new fill replaces it through
  // reset.
  if (d_->brush) {
    auto* fill = static_cast<Gdiplus::GpSolidFill*>(d_->brush.get());
    if (gp::GdipSetSolidFillColor(fill, argb) == Gdiplus::Ok) return fill;
  }
  Gdiplus::GpSolidFill* fill = nullptr;
  if (gp::GdipCreateSolidFill(argb, &fill) != Gdiplus::Ok) return nullptr;
  d_->brush.reset(fill);
  return fill;
}

Gdiplus::GpStringFormat* TlPaintResources::stringFormat(std::uint32_t flags) {
  // Keyed by the full flags value, so flags that differ in any bit get separate formats, even when
  // their alignments match.
  auto found = d_->formats.find(flags);
  if (found != d_->formats.end()) return found->second.get();
  Gdiplus::GpStringFormat* format = nullptr;
  if (gp::GdipCreateStringFormat(0, LANG_NEUTRAL, &format) != Gdiplus::Ok) return nullptr;
  tlgdi::StringFormat owner(format);
  // TlAlignRight wins over TlAlignHCenter when both are set, as TlAlignBottom does over
  // TlAlignVCenter below.
  gp::GdipSetStringFormatAlign(format, (flags & TlAlignRight)     ? Gdiplus::StringAlignmentFar
                                       : (flags & TlAlignHCenter) ? Gdiplus::StringAlignmentCenter
                                                                  : Gdiplus::StringAlignmentNear);
  gp::GdipSetStringFormatLineAlign(format, (flags & TlAlignBottom)    ? Gdiplus::StringAlignmentFar
                                           : (flags & TlAlignVCenter) ? Gdiplus::StringAlignmentCenter
                                                                      : Gdiplus::StringAlignmentNear);
  // Only single-line text gets no-wrap and trimming: an ellipsis with TlTextEllipsis, otherwise a
  // plain cut at a character.
  if (flags & TlTextSingleLine) {
    gp::GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap);
    gp::GdipSetStringFormatTrimming(format, (flags & TlTextEllipsis) ? Gdiplus::StringTrimmingEllipsisCharacter
                                                                     : Gdiplus::StringTrimmingCharacter);
  }
  return d_->formats.emplace(flags, std::move(owner)).first->second.get();
}

Gdiplus::GpFont* TlPaintResources::font(const TlFont& font) {
  for (auto it = d_->fonts.begin(); it != d_->fonts.end(); ++it) {
    if (!(it->key == font)) continue;
    // Moves the hit to the back so the order stays by last use, e.g. [A, B, C] hit on A becomes
    // [B, C, A].
    if (it + 1 != d_->fonts.end()) std::rotate(it, it + 1, d_->fonts.end());
    return d_->fonts.back().font.get();
  }
  KeptFont kept;
  kept.key = font;
  Gdiplus::GpFontFamily* family = nullptr;
  if (gp::GdipCreateFontFamilyFromName(reinterpret_cast<const WCHAR*>(font.family.utf16()), nullptr, &family) ==
      Gdiplus::Ok) {
    kept.family.reset(family);
  } else if (gp::GdipGetGenericFontFamilySansSerif(&family) != Gdiplus::Ok) {
    return nullptr;  // the generic family belongs to GDI+: never deleted
  }
  int style = Gdiplus::FontStyleRegular;
  if (font.bold) style |= Gdiplus::FontStyleBold;
  if (font.italic) style |= Gdiplus::FontStyleItalic;
  if (font.underline) style |= Gdiplus::FontStyleUnderline;
  Gdiplus::GpFont* made = nullptr;
  if (gp::GdipCreateFont(family, static_cast<Gdiplus::REAL>(font.pixelSize), style, Gdiplus::UnitPixel, &made) !=
      Gdiplus::Ok)
    return nullptr;
  kept.font.reset(made);
  // At eight entries, the front (least recently used) entry is erased before the new one is added.
  if (d_->fonts.size() >= kKeptFonts) d_->fonts.erase(d_->fonts.begin());
  d_->fonts.push_back(std::move(kept));
  return d_->fonts.back().font.get();
}
