// The application object is the only GDI+ session of this test program (it
// links no GDI+ test environment), just as in the shipped programs.
#include "toolkit/app/tl_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/tl_debug_line.h"
#include "toolkit/resources/tl_gdiplus_session.h"
#include "toolkit/resources/tl_image_cache.h"

namespace {

std::vector<std::wstring> g_lines;

void collect(const wchar_t* message) { g_lines.push_back(message); }

class TlApplicationShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    previous_ = tlSetDebugSink(&collect);
  }
  void TearDown() override { tlSetDebugSink(previous_); }

  static TlImage loadButton() { return imageFromUrl(TlUrl("tlgui:btn_4word_normal.png")); }

  TlDebugSink previous_ = nullptr;
};

TEST_F(TlApplicationShutdownTest, DisposesCachedPicturesBeforeGdiplusStops) {
  ASSERT_FALSE(tlGdiplusRunning());
  {
    tl::TlApplication application;
    ASSERT_TRUE(tlGdiplusRunning());
    const TlImage picture = loadButton();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(tlImageCache()->count(), 0u);
  }
  EXPECT_FALSE(tlGdiplusRunning());
  EXPECT_EQ(tlImageCache()->count(), 0u);
  // A bitmap released after the shutdown would have left a line here.
  EXPECT_TRUE(g_lines.empty()) << (g_lines.empty() ? std::string() : std::string(g_lines[0].begin(), g_lines[0].end()));
}

TEST_F(TlApplicationShutdownTest, HandleKeptBeyondTheApplicationLeavesItsBitmap) {
  TlImage kept;
  {
    tl::TlApplication application;
    kept = loadButton();
    ASSERT_FALSE(kept.isNull());
  }
  EXPECT_EQ(tlImageCache()->count(), 0u);
  EXPECT_TRUE(g_lines.empty());
  kept = TlImage();
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_NE(g_lines[0].find(L"outlived GDI+"), std::wstring::npos);
  EXPECT_NE(g_lines[0].find(L"btn_4word_normal.png"), std::wstring::npos);
}

}  // namespace
