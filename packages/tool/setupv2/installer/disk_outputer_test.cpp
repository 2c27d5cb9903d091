/*
 * Tests CDiskOutputer against real scratch directories. They cover how the base directory is
 * normalised, where entries land once their first path component is dropped, which names are
 * refused without writing anything, and how progress reaches a fake observer. The outputers are
 * built with a null observer and a null cancel source, and without a transaction, so files are
 * written straight to the disk.
 */
#include "installer/disk_outputer.h"

#include <gtest/gtest.h>

#include "installer/setup_interfaces.h"
#include "testing/unit/fake_setup_observer.h"
#include "testing/unit/scratch_dir.h"

namespace {

using kivo::CDiskOutputer;
using kivo_test::readBytes;
using kivo_test::ScratchDir;

TEST(DiskOutputerTest, BaseDirectoryGetsBackslashesAndOneTrailingBackslash) {
  // Forward slashes become backslashes and one trailing backslash is added; the second case
  // already ends in one, so nothing is doubled.
  EXPECT_EQ(CDiskOutputer(L"C:/Kivo/Check", nullptr, nullptr).baseDirectory(), L"C:\\Kivo\\Check\\");
  EXPECT_EQ(CDiskOutputer(L"C:\\Kivo\\", nullptr, nullptr).baseDirectory(), L"C:\\Kivo\\");
  EXPECT_EQ(CDiskOutputer(L"", nullptr, nullptr).baseDirectory(), L"");
}

TEST(DiskOutputerTest, WritesFilesAndDirectoriesBelowTheBaseOnly) {
  ScratchDir dir;
  ScratchDir outside;
  CDiskOutputer sink(dir.path(), nullptr, nullptr);
  const unsigned char bytes[] = {'a', 0, 'b'};
  // The leading "install/" label is dropped: this entry lands at a\b\c.bin under the base
  // directory, and the embedded zero byte survives the write.
  EXPECT_TRUE(sink.output(L"install/a/b/c.bin", false, bytes, sizeof bytes));
  EXPECT_EQ(readBytes(dir / L"a\\b\\c.bin"), std::string("a\0b", 3));
  EXPECT_TRUE(sink.output(L"install/empty.txt", false, nullptr, 0));
  EXPECT_EQ(::GetFileAttributesW((dir / L"empty.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_TRUE(sink.output(L"install/d/e", true, nullptr, 0));
  EXPECT_NE(::GetFileAttributesW((dir / L"d\\e").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // A whole root label is nothing to write.
  EXPECT_TRUE(sink.output(L"AppData", true, nullptr, 0));
  EXPECT_EQ(::GetFileAttributesW((dir / L"AppData").c_str()), INVALID_FILE_ATTRIBUTES);

  // The hostile names reach the second scratch directory only when both directories share a
  // parent, so this takes the last component of its path.
  const std::wstring outsideName = outside.path().substr(outside.path().rfind(L'\\') + 1);
  for (const std::wstring& hostile :
       {L"install/../" + outsideName + L"/evil.dll", std::wstring(L"install/C:evil.dll"),
        L"install/..\\" + outsideName + L"\\evil.dll", std::wstring(L"install/NUL.dll")}) {
    // Each name is refused: climbing out with either kind of slash, a drive-relative name and a
    // reserved device name.
    EXPECT_FALSE(sink.output(hostile, false, bytes, sizeof bytes)) << hostile;
  }
  EXPECT_EQ(::GetFileAttributesW((outside / L"evil.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(DiskOutputerTest, PathsBeyondTheWin32LimitAreRefused) {
  ScratchDir dir;
  CDiskOutputer sink(dir.path(), nullptr, nullptr);
  // The name alone is 240 characters; with the scratch base in front, the whole path runs past the
  // limit the test names, so the entry is refused before anything is written.
  const std::wstring longName = L"install/" + std::wstring(240, L'x');
  EXPECT_FALSE(sink.output(longName, false, nullptr, 0));
}

TEST(DiskOutputerTest, ProgressGoesToTheObserverAsAFractionOfNineTenths) {
  kivo_test::FakeSetupObserver observer;
  CDiskOutputer sink(L"C:\\Kivo", &observer, nullptr);
  // 3 * 0.9 / 4 = 0.675, which is the one fraction expected below.
  sink.reportProgress(3, 4, L"KivoMixer.exe");
  sink.reportProgress(1, 0, L"none");  // no entries: nothing to report
  ASSERT_EQ(observer.fractions().size(), 1u);
  EXPECT_DOUBLE_EQ(observer.fractions()[0], 0.675);
  EXPECT_EQ(observer.texts(), std::vector<std::wstring>{L"正在解压文件：KivoMixer.exe"});
}

}  // namespace
