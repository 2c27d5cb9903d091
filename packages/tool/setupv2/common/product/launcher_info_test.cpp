/*
 * Checks launcherVersionFolders against a table of launcher info texts, each paired with the
 * folder list it must give back. The cases set the rules: a byte-order mark and an XML declaration
 * are accepted, No is used when Path is empty, trailing slashes are trimmed, and only whole
 * element and attribute names count. Paths that climb out or name a root, drive or share are
 * skipped, entities are decoded, and text that is malformed or lies outside LauncherInfo gives
 * nothing.
 */
#include "common/product/launcher_info.h"

#include <gtest/gtest.h>

namespace {

using kivo::launcherVersionFolders;

TEST(LauncherInfoTest, ListedFoldersTable) {
  using Folders = std::vector<WString>;
  const struct {
    const char* name;
    std::string xml;
    // Expected folders in document order; an empty list means nothing usable was found.
    Folders folders;
  } cases[] = {
      {"with mark and declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<LauncherInfo>\r\n  <VersionInfo No=\"3.1.0.5\" Path=\"3.1.0.5\" "
       "Enable=\"1\"/>\r\n</LauncherInfo>",
       {KW("3.1.0.5")}},
      {"No when Path is empty", "<LauncherInfo><VersionInfo No=\"3.2.0.1\" Path=\"\"/></LauncherInfo>",
       {KW("3.2.0.1")}},
      {"version last", "<LauncherInfo><VersionInfo version='4.0'/></LauncherInfo>", {KW("4.0")}},
      {"other elements and trailing slashes",
       "<LauncherInfo><VersionInfoX Path=\"x\"/><VersionInfo\r\n Path=\"a\\\"/><VersionInfo Path=\"b/\"/>"
       "</LauncherInfo>",
       {KW("a"), KW("b")}},
      {"whole attribute names", "<LauncherInfo><VersionInfo OldPath=\"x\" Path=\"y\"/></LauncherInfo>", {KW("y")}},
      {"every element in order, unsafe ones skipped",
       "<LauncherInfo><VersionInfo Path=\"..\\..\\Windows\"/><VersionInfo Path=\"C:\\Windows\"/>"
       "<VersionInfo Path=\"a\\b\"/><VersionInfo Path=\"..\"/><VersionInfo Path=\".\"/>"
       "<VersionInfo Path=\"D:\"/><VersionInfo Path=\"\\\\server\\share\"/><VersionInfo No=\"3.0.0.1\"/>"
       "</LauncherInfo>",
       {KW("3.0.0.1")}},
      {"entities decoded", "<LauncherInfo><VersionInfo Path=\"R&amp;D\"/></LauncherInfo>", {KW("R&D")}},
      {"no elements", "<LauncherInfo></LauncherInfo>", {}},
      {"outside LauncherInfo", "<Other><VersionInfo Path=\"x\"/></Other>", {}},
      {"not well formed", "<LauncherInfo><VersionInfo Path=\"x\"/>", {}},
      {"empty", "", {}},
  };
  // The case name goes with each failure, so a broken row shows at once.
  for (const auto& c : cases) EXPECT_EQ(launcherVersionFolders(c.xml), c.folders) << c.name;
}

}  // namespace
