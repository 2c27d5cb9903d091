#include "toolkit/resources/tl_assign_lib.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/resources/tl_program_dir.h"

namespace {

std::u16string u16(const TlString& s) { return std::u16string(s.utf16(), s.utf16() + s.length()); }
std::u16string u16(const WChar* s) { return u16(TlString(s)); }
std::string trace(const WChar* s) {
  std::u16string t = u16(s);
  return std::string(t.begin(), t.end());
}

TEST(TlProgramDirTest, HomeSkipsBuildOutputFolders) {
  struct Case {
    const WChar* module;
    const WChar* bin;
    const WChar* home;
  };
  const Case cases[] = {
      {KW("C:\\Apps\\Kivo\\setup.exe"), KW("C:/Apps/Kivo"), KW("C:/Apps/Kivo")},
      {KW("C:\\Apps\\Kivo\\Release\\setup.exe"), KW("C:/Apps/Kivo/Release"), KW("C:/Apps/Kivo")},
      {KW("C:\\Apps\\Kivo\\Debug\\setup.exe"), KW("C:/Apps/Kivo/Debug"), KW("C:/Apps/Kivo")},
      {KW("C:\\Apps\\Kivo\\Win32\\setup.exe"), KW("C:/Apps/Kivo/Win32"), KW("C:/Apps/Kivo")},
      {KW("C:\\Apps\\Kivo\\rElEaSe\\setup.exe"), KW("C:/Apps/Kivo/rElEaSe"), KW("C:/Apps/Kivo")},
      // Five characters are compared: "Releases" and "Debugger" match too.
      {KW("C:\\Apps\\Releases\\setup.exe"), KW("C:/Apps/Releases"), KW("C:/Apps")},
      {KW("C:\\Apps\\Debugger\\setup.exe"), KW("C:/Apps/Debugger"), KW("C:/Apps")},
      // A shorter name matches when it is a prefix of one of the words.
      {KW("C:\\Apps\\Win\\setup.exe"), KW("C:/Apps/Win"), KW("C:/Apps")},
      {KW("C:\\Apps\\d\\setup.exe"), KW("C:/Apps/d"), KW("C:/Apps")},
      {KW("C:\\Apps\\Relay\\setup.exe"), KW("C:/Apps/Relay"), KW("C:/Apps/Relay")},
      {KW("C:\\Apps\\Tools\\setup.exe"), KW("C:/Apps/Tools"), KW("C:/Apps/Tools")},
      // Forward slashes, and a folder name that ends in separators.
      {KW("Z:/build/Release//setup.exe"), KW("Z:/build/Release"), KW("Z:/build")},
      // A program at a drive root: its folder has no name, so no build folder.
      {KW("C:\\setup.exe"), KW("C:"), KW("C:")},
      {KW("setup.exe"), KW(""), KW("")},
      {KW(""), KW(""), KW("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(trace(c.module));
    EXPECT_EQ(u16(tlProgramDirectory(c.module, false)), u16(c.bin));
    EXPECT_EQ(u16(tlProgramDirectory(c.module, true)), u16(c.home));
  }
}

TEST(TlProgramDirTest, ParentPathStopsAtAnySeparator) {
  struct Case {
    const WChar* path;
    const WChar* parent;
  };
  const Case cases[] = {
      {KW("a/b/c"), KW("a/b")}, {KW("a\\b\\c"), KW("a\\b")}, {KW("C:file"), KW("C")},
      {KW("a/b/"), KW("a")},    {KW("abc"), KW("")},         {KW(""), KW("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(trace(c.path));
    EXPECT_EQ(u16(tlParentPath(c.path)), u16(c.parent));
  }
}

TlString releaseProgram() { return TlString(KW("C:\\Apps\\Kivo\\Release\\KivoMixerSetup.exe")); }
TlString noProgram() { return TlString(); }

TEST(TlAssignLibTest, ExpandsBuiltInsAndAddedAssigns) {
  TlAssignLib lib(&releaseProgram);
  lib.insert(KW("setup"), KW("dll:///res"));
  lib.insert(KW("colon"), KW("mem:"));
  lib.insert(KW("colonslash"), KW("mem:/"));
  lib.insert(KW("blank"), KW(""));
  lib.insert(KW("skin"), KW("tlgui:skins"));
  lib.insert(KW("C"), KW("dll:///drive"));
  struct Case {
    const WChar* name;
    const WChar* resolved;
  };
  const Case cases[] = {
      {KW("setup:installation_bg.png"), KW("dll:///res/installation_bg.png")},
      {KW("tlgui:edit_focus.png"), KW("dll:///theme/gui/edit_focus.png")},
      {KW("home:a.png"), KW("file:///C:/Apps/Kivo/a.png")},
      {KW("bin:a.png"), KW("file:///C:/Apps/Kivo/Release/a.png")},
      {KW("root:a.png"), KW("file:///C:/Apps/Kivo/Release/a.png")},
      // Trailing slashes and backslashes go; backslashes become slashes.
      {KW("tlgui:icon.png//"), KW("dll:///theme/gui/icon.png")},
      {KW("tlgui:icon.png\\\\"), KW("dll:///theme/gui/icon.png")},
      {KW("tlgui:sub\\a.png"), KW("dll:///theme/gui/sub/a.png")},
      // No '/' after a value that ends with ':' or ":/", nor after an empty one.
      {KW("colon:a.png"), KW("mem:a.png")},
      {KW("colonslash:a.png"), KW("mem:/a.png")},
      {KW("blank:a.png"), KW("a.png")},
      // An assign may expand into another one.
      {KW("skin:dark/a.png"), KW("dll:///theme/gui/skins/dark/a.png")},
      // A drive letter is never an assign, even when one has that name.
      {KW("C:/dir/a.png"), KW("C:/dir/a.png")},
      {KW("nope:a.png"), KW("nope:a.png")},
      {KW("a.png"), KW("a.png")},
      {KW(""), KW("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(trace(c.name));
    EXPECT_EQ(u16(lib.resolve(c.name)), u16(c.resolved));
  }
}

TEST(TlAssignLibTest, InsertReplacesAnExistingName) {
  TlAssignLib lib(&releaseProgram);
  lib.insert(KW("setup"), KW("dll:///res"));
  EXPECT_EQ(u16(lib.resolve(KW("setup:a.png"))), u16(KW("dll:///res/a.png")));
  lib.insert(KW("setup"), KW("dll:///other"));
  EXPECT_EQ(u16(lib.resolve(KW("setup:a.png"))), u16(KW("dll:///other/a.png")));
  lib.insert(KW("tlgui"), KW("dll:///mytheme"));
  EXPECT_EQ(u16(lib.resolve(KW("tlgui:a.png"))), u16(KW("dll:///mytheme/a.png")));
}

TEST(TlAssignLibTest, UnknownProgramFolderLeavesOutTheFolderAssigns) {
  TlAssignLib lib(&noProgram);
  EXPECT_EQ(u16(lib.resolve(KW("home:a.png"))), u16(KW("home:a.png")));
  EXPECT_FALSE(lib.contains(KW("bin")));
  EXPECT_FALSE(lib.contains(KW("root")));
  EXPECT_EQ(u16(lib.value(KW("tlgui"))), u16(KW("dll:///theme/gui")));
}

TEST(TlAssignLibTest, AnAssignCycleEnds) {
  TlAssignLib lib(&releaseProgram);
  lib.insert(KW("loop"), KW("loop:x"));
  const TlString resolved = lib.resolve(KW("loop:a"));
  // It stops after a bounded number of rounds, still starting with the name.
  EXPECT_EQ(u16(resolved.mid(0, 5)), u16(KW("loop:")));
  EXPECT_LT(resolved.length(), 6 * (TlAssignLib::kMaxExpansions + 2));
}

}  // namespace
