/*
 * Checks the uninstaller's compiled resource table against the pictures its windows use, in table
 * order, with their sizes and colour types.
 */
#include <gtest/gtest.h>

#include "res/resource_table_check.h"
#include "res/uninstall_resource_table.h"

namespace {

using kivo_test::ExpectedEntry;
using kivo_test::PictureKind;

// Pictures only, with no Text entry, so checkResourceTable expects 16 + 16 × 3 = 64 entries: the
// 1x ones, then one per picture and scale.
const ExpectedEntry kUninstall[] = {
    {"hover_close.png", 22, 22, PictureKind::Rgba},
    {"normal_close.png", 22, 22, PictureKind::Rgba},
    {"press_close.png", 22, 22, PictureKind::Rgba},
    {"edit_bk.png", 77, 24, PictureKind::Rgba},
    {"title_bg.png", 328, 31, PictureKind::Rgb},
    {"warning_icon.png", 36, 36, PictureKind::Rgba},
    {"question_icon.png", 36, 36, PictureKind::Rgba},
    {"confirmbtn_normal.png", 74, 28, PictureKind::Rgba},
    {"confirmbtn_hover.png", 74, 28, PictureKind::Rgba},
    {"confirmbtn_down.png", 74, 28, PictureKind::Rgba},
    {"cancelbtn_normal.png", 74, 28, PictureKind::Rgba},
    {"cancelbtn_hover.png", 74, 28, PictureKind::Rgba},
    {"cancelbtn_down.png", 74, 28, PictureKind::Rgba},
    {"installation-progress.png", 547, 12, PictureKind::Rgba},
    {"installation-progress_bg.png", 547, 12, PictureKind::Rgba},
    {"installation_bg.png", 614, 464, PictureKind::Rgba},
};

TEST(UninstallResourcesTest, EveryPictureDecodesAtItsSize) {
  // For title_bg.png, the only Rgb picture here, the 1250 variant must be (328·1250+500)/1000 =
  // 410 by (31·1250+500)/1000 = 39 pixels.
  kivo_test::checkResourceTable(kivoUninstallResourceTable, L"uninstall", kUninstall);
}

}  // namespace
