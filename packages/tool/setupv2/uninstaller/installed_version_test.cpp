#include "uninstaller/installed_version.h"

#include <gtest/gtest.h>

#include "common/files/file_utils.h"
#include "testing/unit/scratch_dir.h"

namespace {

using namespace kivo;
using kivo_test::ScratchDir;
using kivo_test::writeBytes;

const char kMark[] = "\xEF\xBB\xBF";

TEST(InstalledVersionTest, ProductInfoTable) {
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
    int expected;
  };
  const Case cases[] = {
      {"missing", false, "", 1},
      {"empty", true, "", 1},
      {"mark only", true, kMark, 1},
      {"without equals", true, std::string(kMark) + "ProductId 7\r\n", 1},
      {"zero", true, std::string(kMark) + "ProductId=0\r\n", 1},
      {"seven", true, std::string(kMark) + "ProductId=7\r\n", 7},
      {"blanks and second line", true, std::string(kMark) + "ProductId=  42x\r\nOther=9\r\n", 42},
      {"only the first line counts", true, std::string(kMark) + "Name\r\nProductId=5\r\n", 1},
  };
  for (const Case& c : cases) {
    ScratchDir install;
    const std::wstring d = install.path() + L"\\";
    const std::wstring file = dataDirectoryFor(d) + L"ProductInfo.txt";
    ::DeleteFileW(file.c_str());
    if (c.present) writeBytes(file, c.bytes);
    EXPECT_EQ(readProductNumber(d), c.expected) << c.name;
    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(dataDirectoryFor(d).c_str());
  }
}

TEST(InstalledVersionTest, FirstListedFolderOfTheInstallation) {
  ScratchDir install;
  const std::wstring d = install.path() + L"\\";
  EXPECT_EQ(readInstalledVersionFolder(d), L"");  // no Launcher.xml
  writeBytes(d + L"Launcher.xml",
             std::string(kMark) + "<LauncherInfo><VersionInfo Path=\"..\\x\"/><VersionInfo No=\"3.0.0.1\"/>"
                                  "<VersionInfo No=\"3.1.0.5\"/></LauncherInfo>");
  EXPECT_EQ(readInstalledVersionFolder(d), L"3.0.0.1");
}

}  // namespace
