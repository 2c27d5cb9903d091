/*
 * Tests the installer's compiled resource table: every entry appears in the listed order with its
 * picture's size and colour type, and the licence text is UTF-8 with a byte order mark, of bounded
 * size, free of carriage returns and containing the agreement title.
 */
#include <gtest/gtest.h>

#include <string>

#include "res/resource_table_check.h"
#include "res/setup_resource_table.h"
#include "toolkit/io/tl_text_codec.h"

namespace {

using kivo_test::ExpectedEntry;
using kivo_test::PictureKind;

// Order matters: checkResourceTable compares entry i of the table with element i here, so a new
// resource goes in at its place in the table's order. The Text entry's zero size is never checked.
const ExpectedEntry kSetup[] = {
    {"licence_bk.png", 472, 234, PictureKind::Rgba},
    {"hover_close.png", 22, 22, PictureKind::Rgba},
    {"normal_close.png", 22, 22, PictureKind::Rgba},
    {"press_close.png", 22, 22, PictureKind::Rgba},
    {"hover_close02.png", 22, 22, PictureKind::Rgba},
    {"normal_close02.png", 22, 22, PictureKind::Rgba},
    {"press_close02.png", 22, 22, PictureKind::Rgba},
    {"licence.txt", 0, 0, PictureKind::Text},
    {"title_bg.png", 328, 31, PictureKind::Rgb},
    {"anz_icon.png", 16, 18, PictureKind::Rgba},
    {"shadow.png", 60, 60, PictureKind::Rgba},
    {"checkbox_checkeddown.png", 14, 14, PictureKind::Rgba},
    {"checkbox_checkedhover.png", 14, 14, PictureKind::Rgba},
    {"checkbox_checkednormal.png", 14, 14, PictureKind::Rgba},
    {"checkbox_uncheckedhover.png", 14, 14, PictureKind::Rgba},
    {"checkbox_uncheckednormal.png", 14, 14, PictureKind::Rgba},
    {"welcome.png", 588, 246, PictureKind::Palette},
    {"publicity.png", 588, 246, PictureKind::Rgba},
    {"installationok_icon.png", 68, 68, PictureKind::Rgba},
    {"installationbutton_normal.png", 200, 50, PictureKind::Rgba},
    {"installationbutton_hover.png", 200, 50, PictureKind::Rgba},
    {"installationbutton_down.png", 200, 50, PictureKind::Rgba},
    {"installation-progress.png", 547, 12, PictureKind::Rgba},
    {"installation-progress_bg.png", 547, 12, PictureKind::Rgba},
    {"cancelbtn_down.png", 74, 28, PictureKind::Rgba},
    {"cancelbtn_hover.png", 74, 28, PictureKind::Rgba},
    {"cancelbtn_normal.png", 74, 28, PictureKind::Rgba},
    {"confirmbtn_down.png", 74, 28, PictureKind::Rgba},
    {"confirmbtn_hover.png", 74, 28, PictureKind::Rgba},
    {"confirmbtn_normal.png", 74, 28, PictureKind::Rgba},
    {"installationbutton_disable.png", 200, 50, PictureKind::Rgba},
    {"installation_bg.png", 614, 464, PictureKind::Rgba},
    {"warning_icon.png", 36, 36, PictureKind::Rgba},
    {"question_icon.png", 36, 36, PictureKind::Rgba},
};

TEST(SetupResourcesTest, EveryPictureDecodesAtItsSize) {
  kivo_test::checkResourceTable(kivoSetupResourceTable, L"setup", kSetup);
}

TEST(SetupResourcesTest, LicenceIsUtf8WithAMark) {
  // Registers the table and the assign itself, so this test does not depend on the other test
  // having run first.
  tlResourceLib()->registerResourceTable(kivoSetupResourceTable);
  tlAssignLib()->insert(L"setup", L"dll:///res");
  const TlByteArray bytes = loadResource(TlUrl("setup:licence.txt"));
  ASSERT_GT(bytes.size(), 3);
  // The first three bytes must be the UTF-8 byte order mark; they are skipped before decoding
  // below.
  EXPECT_EQ(bytes.toStdString().substr(0, 3), "\xEF\xBB\xBF");
  // Bounds the file between 12 and 14 KiB, so a truncated or much longer licence fails.
  EXPECT_GT(bytes.size(), 12 * 1024);
  EXPECT_LT(bytes.size(), 14 * 1024);
  // Strict UTF-8: the decoded text encodes back to the same bytes.
  const TlString text = tlStringFromUtf8(bytes.constData() + 3, bytes.size() - 3);
  EXPECT_EQ(tlStringToUtf8(text).toStdString(), bytes.toStdString().substr(3));
  // indexOf answers -1 when the text is absent, so >= 0 means the agreement title occurs
  // somewhere.
  EXPECT_GE(text.indexOf(TlString(L"Kivo伴侣许可及服务协议")), 0);
  // Lines end in a bare line feed: the text item would draw a carriage
  // return as a box.
  EXPECT_EQ(text.indexOf(L'\r'), -1);
}

}  // namespace
