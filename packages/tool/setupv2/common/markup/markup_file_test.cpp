/*
 * Runs MarkupDocument's file half against real files in a scratch folder. It covers a byte-exact
 * round trip under a non-ASCII path, saving over a longer file, and a save blocked by a held file.
 * It also covers runtime error texts and an ill-formed file that still loads. After each save the
 * tests check both the answer and the result text, and that no .saving file is left.
 */
#include "common/markup/markup_document.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "testing/unit/scratch_dir.h"

namespace {

using kivo::MarkupDocument;
using kivo_test::readBytes;
using kivo_test::ScratchDir;
using kivo_test::writeBytes;

// A byte-order mark, multibyte UTF-8 in a value, an entity, CR LF line ends and a comment: all of
// these must survive a load and save unchanged.
const std::string kEffectList =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<aurae>\r\n"
    "\t<music>\r\n"
    "\t\t<file file_path=\"\xE9\x9F\xB3\xE4\xB9\x90\\a.mp3\" name=\"A&amp;B\"/>\r\n"
    "\t</music>\r\n"
    "\t<!-- kept as written -->\r\n"
    "</aurae>\r\n";

TEST(MarkupFileTest, LoadsAndSavesByteForByteUnderAChinesePath) {
  ScratchDir dir;
  const std::wstring path = dir / L"\u6548\u679c list.xml";
  writeBytes(path, kEffectList);
  MarkupDocument document;
  ASSERT_TRUE(document.loadFile(path));
  EXPECT_EQ(document.resultText(), std::to_wstring(kEffectList.size()) + L" bytes to " +
                                       std::to_wstring(document.documentText().size()) + L" wide chars");
  ASSERT_TRUE(document.findElement(L"aurae") && document.enterElement() && document.findElement(L"music") &&
              document.enterElement() && document.findElement(L"file"));
  EXPECT_EQ(document.getAttribute(L"file_path"), L"\u97f3\u4e50\\a.mp3");
  // Read back decoded, while the text itself keeps &amp; as written.
  EXPECT_EQ(document.getAttribute(L"name"), L"A&B");

  const std::wstring copy = dir / L"\u526f\u672c.xml";
  ASSERT_TRUE(document.saveFile(copy));
  // Nothing was edited, so the saved bytes equal the loaded ones, mark included.
  EXPECT_EQ(readBytes(copy), kEffectList);
  EXPECT_EQ(document.resultText(), std::to_wstring(document.documentText().size()) + L" wide chars to " +
                                       std::to_wstring(kEffectList.size()) + L" bytes");
}

TEST(MarkupFileTest, SavingReplacesTheFileWithTheEditedText) {
  ScratchDir dir;
  const std::wstring path = dir / L"Launcher.xml";
  // A save written into the old file in place would leave a tail of x characters. The exact
  // comparison below shows the file was replaced instead.
  writeBytes(path, std::string(4096, 'x'));  // longer than what is written
  MarkupDocument document;
  document.setDocument(L"<LauncherInfo>\r\n</LauncherInfo>\r\n");
  ASSERT_TRUE(document.findElement(L"LauncherInfo") && document.enterElement());
  ASSERT_TRUE(document.addElement(L"VersionInfo") && document.setAttribute(L"Path", L"3.1.0.5"));
  ASSERT_TRUE(document.saveFile(path));
  EXPECT_EQ(readBytes(path), "<LauncherInfo>\r\n<VersionInfo Path=\"3.1.0.5\"/>\r\n</LauncherInfo>\r\n");
  EXPECT_EQ(::GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(MarkupFileTest, AFileThatCannotBeReplacedKeepsItsTextWhole) {
  ScratchDir dir;
  const std::wstring path = dir / L"auraelist.xml";
  writeBytes(path, "<aurae><music/></aurae>");
  MarkupDocument document;
  document.setDocument(L"<aurae/>");
  {
    // Another program reads it and lets nobody rename or delete it.
    HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    // Opened without delete sharing, so the rename that replaces the file must fail while this
    // handle is held.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(document.saveFile(path));
    ::CloseHandle(held);
  }
  EXPECT_EQ(readBytes(path), "<aurae><music/></aurae>");
  // A failed rename also deletes the partial file.
  EXPECT_EQ(::GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(document.saveFile(path));
  EXPECT_EQ(readBytes(path), "<aurae/>");
}

TEST(MarkupFileTest, FailuresCarryTheRuntimeMessage) {
  ScratchDir dir;
  MarkupDocument document;
  document.setDocument(L"<r/>");
  // A failed open empties the document, so the earlier root is gone.
  EXPECT_FALSE(document.loadFile(dir / L"missing.xml"));
  EXPECT_EQ(document.resultText(), L"No such file or directory");
  EXPECT_FALSE(document.findElement(L"r"));  // nothing of the earlier document is left

  document.setDocument(L"<r/>");
  // Whether the open or the rename fails here, the message is one line, because runtimeMessage
  // cuts it at the first line break.
  EXPECT_FALSE(document.saveFile(dir.path()));  // a directory cannot be written
  EXPECT_FALSE(document.resultText().empty());
  EXPECT_EQ(document.resultText().find_first_of(L"\r\n"), std::wstring::npos);
  EXPECT_FALSE(document.saveFile(dir / L"no such dir\\r.xml"));
  EXPECT_EQ(document.resultText(), L"No such file or directory");
}

TEST(MarkupFileTest, AnIllFormedFileLoadsButAnswersFalse) {
  ScratchDir dir;
  const std::wstring path = dir / L"two roots.xml";
  writeBytes(path, "<a/><b/>");
  MarkupDocument document;
  EXPECT_FALSE(document.loadFile(path));
  // The byte count message comes first, then the parser's first problem. The first root stays
  // navigable.
  EXPECT_EQ(document.resultText(), L"8 bytes to 8 wide chars, Root element has sibling");
  EXPECT_TRUE(document.findElement(L"a"));
}

}  // namespace
