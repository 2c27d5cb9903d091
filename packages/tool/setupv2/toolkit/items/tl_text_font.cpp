#include "toolkit/items/tl_text_font.h"

// Kept for the whole process (never destroyed): text items made by static
// objects may still copy it during shut-down.
TlTextFont& TlTextFont::store() {
  static TlTextFont* const font = new TlTextFont(Fields{}, TlString(L"SimSun"), Regular, 14.0, TlColor(0, 0, 0, 255));
  return *font;
}

TlTextFont::TlTextFont()
    : family(store().family), style(store().style), size(store().size), color(store().color) {}

TlTextFont::TlTextFont(const TlString& fam, double sz) : TlTextFont() {
  family = fam;
  size = sz;
}

const TlTextFont& TlTextFont::defaultFont() { return store(); }

void TlTextFont::setDefaultSize(double sz) { store().size = sz; }

void TlTextFont::setDefaultFont(const TlTextFont& font) { store() = font; }
