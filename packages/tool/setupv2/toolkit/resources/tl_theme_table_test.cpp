// The toolkit's own pictures: every entry, in the order and at the size the
// toolkit's widgets expect, decodes through the toolkit's own image path.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_theme_table.h"

namespace {

struct Expected {
  const char* file;
  int width, height;
  bool rgb;  // 8-bit RGB; every other entry is 8-bit RGBA
};

// The order must match the table's first entries, because row i is checked against names[i].
const Expected kTheme[] = {
    {"btn_4word_hover.png", 60, 20, false},
    {"btn_4word_normal.png", 60, 20, false},
    {"btn_4word_pushed.png", 60, 20, false},
    {"button_disable.png", 15, 22, false},
    {"button_focus.png", 15, 22, false},
    {"button_hover.png", 15, 22, false},
    {"button_normal.png", 15, 22, false},
    {"button_pressdown.png", 15, 22, false},
    {"checkbox_default_disable.png", 15, 15, false},
    {"checkbox_default_hover.png", 16, 16, false},
    {"checkbox_default_normal.png", 16, 16, false},
    {"checkbox_default_pressdown.png", 16, 16, false},
    {"checkbox_selected_disable.png", 15, 15, false},
    {"checkbox_selected_hover.png", 16, 16, false},
    {"checkbox_selected_normal.png", 16, 16, false},
    {"checkbox_selected_pressdown.png", 16, 16, false},
    {"checkbox_normal.png", 14, 14, false},
    {"checkbox_selected.png", 14, 14, false},
    {"close_down.png", 44, 22, false},
    {"close_hover.png", 44, 22, false},
    {"close_normal.png", 44, 22, false},
    {"edit_disable.png", 22, 22, false},
    {"edit_focus.png", 22, 22, false},
    {"edit_hover.png", 22, 22, false},
    {"edit_normal.png", 22, 22, false},
    {"edit_pressdown.png", 22, 22, false},
    {"head.png", 40, 40, true},
    {"icon_background_hover.png", 20, 20, false},
    {"icon_background_pressdown.png", 20, 20, false},
    {"icon_notice.png", 16, 16, false},
    {"mask_dialog.png", 225, 225, false},
    {"mask_mainframe.png", 210, 510, false},
    {"mask_popup.png", 150, 150, false},
    {"max_down.png", 28, 22, false},
    {"max_hover.png", 28, 22, false},
    {"max_normal.png", 28, 22, false},
    {"min_down.png", 28, 22, false},
    {"min_hover.png", 28, 22, false},
    {"min_normal.png", 28, 22, false},
    {"restore_down.png", 28, 22, false},
    {"restore_hover.png", 28, 22, false},
    {"restore_normal.png", 28, 22, false},
    {"shadow.png", 60, 60, false},
    {"icon.png", 16, 16, false},
    {"slider_hover.png", 12, 21, false},
    {"scroll_bk.png", 12, 12, false},
    {"slider_pressdown.png", 12, 21, false},
    {"slider_normal.png", 12, 21, false},
};

// Besides 1x, every picture is rendered at these display scales.
const std::uint32_t kScales[] = {1250, 1500, 2000};

// The format starts at 0, so a failed query returns 0 and never equals the expected format.
Gdiplus::PixelFormat pixelFormat(const TlImage& image) {
  Gdiplus::PixelFormat format = 0;
  Gdiplus::DllExports::GdipGetImagePixelFormat(image.bitmap(), &format);
  return format;
}

TEST(TlThemeTableTest, EveryEntryDecodesAtItsSizeAndAtEveryScale) {
  // The count check only holds if the table has exactly one entry per picture for 1x and for each
  // of the three scales.
  const std::uint32_t pictures = sizeof kTheme / sizeof kTheme[0];
  // The 1x entries first, in order; then one entry per picture and scale.
  ASSERT_EQ(tlThemeGuiTable.count, pictures * (1 + sizeof kScales / sizeof kScales[0]));
  // Only the first |pictures| entries are checked by name; the scaled entries after them are
  // reached through forScale.
  for (std::uint32_t i = 0; i < pictures; ++i) {
    const Expected& e = kTheme[i];
    SCOPED_TRACE(e.file);
    EXPECT_EQ(std::string(tlThemeGuiTable.names[i]), std::string("theme/gui/") + e.file);
    // A per-mille value of 1000 is the 1x scale, so these first entries are the ones copied into
    // the "dll" mapping.
    EXPECT_EQ(tlResourceScale(tlThemeGuiTable, i), 1000u);
    // imageFromUrl registers the theme table first, so this test needs no setup.
    const TlImage image = imageFromUrl(TlUrl((std::string("tlgui:") + e.file).c_str()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), (Size{e.width, e.height}));
    const Gdiplus::PixelFormat wanted = e.rgb ? PixelFormat24bppRGB : PixelFormat32bppARGB;
    EXPECT_EQ(pixelFormat(image), wanted);
    EXPECT_EQ(image.frameCount(), 1u);
    for (std::uint32_t scale : kScales) {
      SCOPED_TRACE(scale);
      // The table's own picture for the scale, not one resampled from
      // another: same colour type, the size rounded halves up.
      const TlImage variant = image.forScale(scale / 1000.0);
      ASSERT_FALSE(variant.isNull());
      // The logical size stays at 1x; only the pixel size grows.
      EXPECT_EQ(variant.size(), image.size());
      // Adding 500 before dividing rounds halves up. A height of 22 at 1250 gives (27500 + 500) /
      // 1000 = 28. A width of 60 at 1250 gives 75.
      EXPECT_EQ(variant.pixelSize(), (Size{static_cast<std::int32_t>((e.width * scale + 500) / 1000),
                                           static_cast<std::int32_t>((e.height * scale + 500) / 1000)}));
      EXPECT_EQ(pixelFormat(variant), wanted);
    }
  }
}

}  // namespace
