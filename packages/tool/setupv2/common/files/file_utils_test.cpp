/*
 * Tests the file utilities against the real file system. Each test that writes uses a ScratchDir,
 * builds paths with its / operator, and sets and checks contents with writeBytes and readBytes.
 * Missing-drive cases depend on Q: not existing, which the first test asserts. Files opened with
 * share mode 0 produce the sharing violations that copyFile, copyDirectory and renameToOld have to
 * report.
 */
#include "common/files/file_utils.h"

#include <gtest/gtest.h>

#include "toolkit/core/win_handle.h"
#include "testing/unit/scratch_dir.h"

namespace {

using namespace kivo;
using kivo_test::readBytes;
using kivo_test::ScratchDir;
using kivo_test::writeBytes;

// Wine maps C: and Z:; no test machine has a Q: drive.
const wchar_t kMissingDrive[] = L"Q:\\";

bool isDirectory(const std::wstring& path) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  // Any failure to read attributes, such as a missing path, counts as not a directory.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(IsValidInstallPathTest, AcceptsUsableAndRejectsUnusableDirectories) {
  // If Q: existed, the missing-drive cases would prove nothing, so the test stops here.
  ASSERT_EQ(::GetDriveTypeW(kMissingDrive), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  struct Case {
    std::wstring path;
    bool valid;
  } cases[] = {
      {L"C:\\Games\\Mixer", true},
      {L"c:/games//mixer/", true},
      {L"C:\\\u6211\u7684 \u5e94\u7528\\Kivo Mixer", true},
      {L"C:\\does\\not\\exist\\yet", true},
      {L"C:\\a*b", false},
      {L"C:\\", false},
      {L"C:\\a\\ \\b", false},
      {L"Q:\\Kivo", false},
      {L"Kivo\\Mixer", false},
      {L"", false},
  };
  // The expectations show that only the drive has to exist (does\not\exist\yet is valid), while a
  // drive root, a wildcard, a blank component and a relative path are rejected. The size is
  // streamed instead of the path to identify a failing case.
  for (const Case& c : cases) EXPECT_EQ(isValidInstallPath(c.path), c.valid) << c.path.size();
}

TEST(FreeMegabytesTest, KnownAndMissingDrive) {
  EXPECT_GT(freeMegabytes(L"C:\\Kivo"), 0.0);
  // A drive that cannot be queried reports 0.0, never a negative or stale value.
  EXPECT_EQ(freeMegabytes(L"Q:\\Kivo"), 0.0);
}

TEST(CreateDirectoryTreeTest, CreatesMissingParentsAndFailsOnMissingDrive) {
  ScratchDir dir;
  const std::wstring deep = dir / L"a\\\u4e2d\u6587 b\\c";
  EXPECT_TRUE(createDirectoryTree(deep));
  EXPECT_TRUE(isDirectory(deep));
  // The second call finds the path present, so missing is empty and the result is true.
  EXPECT_TRUE(createDirectoryTree(deep));  // nothing left to create
  // No ancestor of Q:\a\b exists, so the parent climb fails.
  EXPECT_FALSE(createDirectoryTree(L"Q:\\a\\b"));
}

TEST(CopyFileTest, ReportsInUseOnlyForASharingViolation) {
  ScratchDir dir;
  writeBytes(dir / L"src.bin", "payload");

  // Starts true to prove that a successful copy clears it.
  bool inUse = true;
  EXPECT_TRUE(copyFile(dir / L"src.bin", dir / L"plain.bin", inUse));
  EXPECT_FALSE(inUse);
  EXPECT_EQ(readBytes(dir / L"plain.bin"), "payload");

  {
    // Share mode 0 refuses every other open, so copying onto held.bin fails with a sharing
    // violation.
    UniqueHandle held(::CreateFileW((dir / L"held.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(held.valid());
    EXPECT_FALSE(copyFile(dir / L"src.bin", dir / L"held.bin", inUse));
    EXPECT_TRUE(inUse);
  }

  // Any other failure leaves the flag clear. (A read-only destination would
  // be the Windows example, but Wine running as root writes through it.)
  ASSERT_TRUE(::CreateDirectoryW((dir / L"a directory").c_str(), nullptr));
  // A directory as destination fails with a different error, so inUse stays false.
  EXPECT_FALSE(copyFile(dir / L"src.bin", dir / L"a directory", inUse));
  EXPECT_FALSE(inUse);
  EXPECT_FALSE(copyFile(dir / L"missing.bin", dir / L"x.bin", inUse));
  EXPECT_FALSE(inUse);
}

TEST(CopyDirectoryTest, CopiesTheTreeAndTreatsMissingSourceAsEmpty) {
  ScratchDir dir;
  createDirectoryTree(dir / L"src\\sub\\\u4e2d\u6587");
  writeBytes(dir / L"src\\a.txt", "a");
  writeBytes(dir / L"src\\sub\\\u4e2d\u6587\\b.txt", "b");

  EXPECT_TRUE(copyDirectory(dir / L"src", dir / L"dst"));
  EXPECT_EQ(readBytes(dir / L"dst\\a.txt"), "a");
  EXPECT_EQ(readBytes(dir / L"dst\\sub\\\u4e2d\u6587\\b.txt"), "b");

  // A source that cannot be listed copies nothing but still creates the destination and succeeds.
  EXPECT_TRUE(copyDirectory(dir / L"missing", dir / L"made"));
  EXPECT_TRUE(isDirectory(dir / L"made"));
}

TEST(CopyDirectoryTest, OneFailedFileFailsTheWholeButTheWalkGoesOn) {
  ScratchDir dir;
  createDirectoryTree(dir / L"src");
  writeBytes(dir / L"src\\1.txt", "1");
  writeBytes(dir / L"src\\2.txt", "2");
  createDirectoryTree(dir / L"dst");
  // Holding dst\1.txt makes that one copy fail. 2.txt is still copied, which shows the walk did
  // not stop.
  UniqueHandle held(::CreateFileW((dir / L"dst\\1.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr));
  EXPECT_FALSE(copyDirectory(dir / L"src", dir / L"dst"));
  EXPECT_EQ(readBytes(dir / L"dst\\2.txt"), "2");
}

TEST(DeleteDirectoryTreeTest, RemovesEverythingButReadOnlyFiles) {
  ScratchDir dir;
  createDirectoryTree(dir / L"tree\\a\\b");
  writeBytes(dir / L"tree\\a\\b\\x.txt", "x");
  writeBytes(dir / L"tree\\y.txt", "y");
  deleteDirectoryTree(dir / L"tree");
  EXPECT_FALSE(fileExists(dir / L"tree"));

  createDirectoryTree(dir / L"kept\\sub");
  writeBytes(dir / L"kept\\sub\\ro.txt", "ro");
  ::SetFileAttributesW((dir / L"kept\\sub\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  deleteDirectoryTree(dir / L"kept");
  EXPECT_EQ(readBytes(dir / L"kept\\sub\\ro.txt"), "ro");

  deleteDirectoryTree(dir / L"never-there");  // nothing to do, nothing breaks
}

TEST(RenameToOldTest, MovesTheFileAsideReplacingAnOldCopy) {
  ScratchDir dir;
  writeBytes(dir / L"KivoMixer.exe", "new");
  // An existing .old with other contents must be replaced by the moved file.
  writeBytes(dir / L"KivoMixer.exe.old", "older");
  EXPECT_EQ(renameToOld(dir / L"KivoMixer.exe"), 0u);
  EXPECT_FALSE(fileExists(dir / L"KivoMixer.exe"));
  EXPECT_EQ(readBytes(dir / L"KivoMixer.exe.old"), "new");
}

TEST(RenameToOldTest, LockedOldCopyStillTriesAndReportsAnError) {
  ScratchDir dir;
  writeBytes(dir / L"a.dll", "new");
  // The open handle keeps a.dll.old from being deleted or overwritten, so both rename attempts
  // fail and a.dll keeps its contents.
  UniqueHandle held(::CreateFileW((dir / L"a.dll.old").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(held.valid());
  EXPECT_NE(renameToOld(dir / L"a.dll"), 0u);
  EXPECT_EQ(readBytes(dir / L"a.dll"), "new");
}

TEST(RenameToOldTest, MissingFileReportsAnError) {
  ScratchDir dir;
  // A missing source makes both rename attempts fail, so a non-zero error is returned.
  EXPECT_NE(renameToOld(dir / L"missing.dll"), 0u);
}

TEST(AppendPathTest, JoinsAndRefusesOverlongResults) {
  std::wstring p = L"C:\\a";
  EXPECT_TRUE(appendPath(p, L"b c"));
  EXPECT_EQ(p, L"C:\\a\\b c");
  // 253 units plus a separator and 20 more exceed the 260-unit buffer, so PathAppendW fails and
  // the path keeps its text.
  std::wstring longPath = L"C:\\" + std::wstring(250, L'x');
  EXPECT_FALSE(appendPath(longPath, std::wstring(20, L'y')));
  EXPECT_EQ(longPath, L"C:\\" + std::wstring(250, L'x'));
}

TEST(PathKeyTest, IsTheMd5OfTheNormalizedAnsiPath) {
  EXPECT_EQ(pathKey(L"d:\\a"), L"d1a38e447b32222c6c327f95a3d4c490");
  // Different spellings give one key, so normalization happens before hashing. Inputs that
  // normalize to empty give an empty key.
  EXPECT_EQ(pathKey(L"D:/A/"), pathKey(L"d:\\a"));
  EXPECT_EQ(pathKey(L""), L"");
  EXPECT_EQ(pathKey(L"\\\\"), L"");
}

TEST(PathKeyTest, ChinesePathIsHashedInCodePage936) {
  // The digest is over ANSI bytes, so the expected value holds only under code page 936.
  if (::GetACP() != 936) GTEST_SKIP() << "needs the Chinese ANSI code page (LANG=zh_CN.UTF-8)";
  EXPECT_EQ(pathKey(L"c:\\Program Files\\\u5e94\u7528 Kivo\\"), L"a0fd9caefff7d6516c935e6fd81d7ce4");
}

TEST(DataDirectoryTest, IsASiblingOfTheUserDataDirectoryNamedByTheKey) {
  const std::wstring user = userDataDirectory();
  EXPECT_TRUE(isDirectory(user));
  EXPECT_EQ(user.substr(user.size() - 17), L"\\tarlan\\kivomixer");
  const std::wstring data = dataDirectoryFor(L"d:\\a");
  EXPECT_EQ(data, user + L"d1a38e447b32222c6c327f95a3d4c490\\");
  EXPECT_TRUE(isDirectory(data));
  ::RemoveDirectoryW(data.c_str());
}

TEST(CodePageTest, ConversionEdges) {
  EXPECT_EQ(toAnsi(nullptr), "");
  EXPECT_EQ(toAnsi(L"abc", -2), "");
  EXPECT_EQ(toAnsi(L"abc", 0), "");
  // With the default -1 the terminating zero is not kept in the result.
  EXPECT_EQ(toAnsi(L"abc"), "abc");        // no terminating zero kept
  EXPECT_EQ(toAnsi(L"abc", 2), "ab");
  EXPECT_EQ(toWide(nullptr), L"");
  EXPECT_EQ(toWide("abc", -5), L"");
  EXPECT_EQ(toWide("abc"), L"abc");
  EXPECT_EQ(toWide("abc", 1), L"a");
  // A round trip through UTF-8 must give back the same wide text.
  EXPECT_EQ(toWide(toAnsi(L"\u5e94\u7528", -1, CP_UTF8).c_str(), -1, CP_UTF8), L"\u5e94\u7528");
}

}  // namespace
