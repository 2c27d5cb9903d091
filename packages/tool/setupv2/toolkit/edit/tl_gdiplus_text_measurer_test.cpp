// The GDI+ measurer: caret offsets that follow the glyphs, in the format's
// font, and the line height of that font.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/edit/tl_gdiplus_text_measurer.h"
#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_text_layout_engine.h"

namespace {

TlCharFormat formatOf(double size, bool bold = false) {
  TlCharFormat format;
  format.family = TlString(L"Tahoma");
  format.pixelSize = size;
  format.bold = bold;
  return format;
}

std::vector<double> offsetsOf(const TlGdiplusTextMeasurer& measurer, const TlCharFormat& format,
                              const wchar_t* text) {
  const TlString s(text);
  // Pre-filled with -7 so an entry the measurer leaves unwritten fails the growth check.
  std::vector<double> offsets(static_cast<std::size_t>(s.length()) + 1, -7);
  measurer.caretOffsets(format, s.utf16(), s.length(), offsets.data());
  return offsets;
}

TEST(GdiplusTextMeasurer, OffsetsStartAtZeroAndGrowWithEveryCharacter) {
  TlGdiplusTextMeasurer measurer;
  // Includes inner and trailing spaces and units beyond ASCII; every offset must be strictly above
  // the one before.
  for (const wchar_t* text : {L"Hello world", L"a b  c ", L"\x4E2D\x6587x"}) {
    const std::vector<double> offsets = offsetsOf(measurer, formatOf(16), text);
    EXPECT_EQ(offsets[0], 0) << text;
    for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_GT(offsets[i], offsets[i - 1]) << text << " at " << i;
  }
}

TEST(GdiplusTextMeasurer, WidthsFollowTheGlyphsAndTheFont) {
  TlGdiplusTextMeasurer measurer;
  const double wide = offsetsOf(measurer, formatOf(16), L"WWWW").back();
  const double narrow = offsetsOf(measurer, formatOf(16), L"iiii").back();
  // The wide glyphs must take more than twice the narrow ones' width.
  EXPECT_GT(wide, 2 * narrow);
  const double big = offsetsOf(measurer, formatOf(32), L"WWWW").back();
  // Doubling the pixel size must roughly double the width, within a quarter of it.
  EXPECT_NEAR(big, 2 * wide, wide * 0.25);
  // A trailing space has a width (the caret after it moves on).
  const std::vector<double> spaced = offsetsOf(measurer, formatOf(16), L"a ");
  // The space after the last glyph must still add width, as the format counts trailing spaces.
  EXPECT_GT(spaced[2] - spaced[1], 1);
  EXPECT_GT(measurer.lineHeight(formatOf(32)), measurer.lineHeight(formatOf(16)));
  EXPECT_GT(measurer.lineHeight(formatOf(16)), 10);
}

TEST(GdiplusTextMeasurer, TheEngineMapsPointsBackToTheSamePositions) {
  TlGdiplusTextMeasurer measurer;
  TlTextDocument document(formatOf(16));
  TlTextLayoutEngine engine(&document, &measurer);
  document.setText(TlString(L"Layout Wii"));
  for (std::int32_t p = 0; p <= document.length(); ++p) {
    const PointF at = engine.pointForPosition(p);
    // Half a pixel right of and one pixel below each caret point must map back to the same
    // position, which holds only if the engine's offsets agree with the measured glyph edges.
    EXPECT_EQ(engine.positionForPoint(PointF{at.x + 0.5, at.y + 1}), p) << p;
  }
}

}  // namespace
