#include "toolkit/resources/tl_resource_lib.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "toolkit/resources/tl_assign_lib.h"

extern const TlResourceTable tlResourcesTestTable;

namespace {

// A file of its own under %TEMP%, removed when the test ends.
class TempFile {
 public:
  explicit TempFile(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    path_ = std::wstring(dir) + L"tl_res_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::wstring& path() const { return path_; }
  void write(const std::string& bytes) const {
    HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    ASSERT_EQ(written, bytes.size());
  }

 private:
  std::wstring path_;
};

std::string bytesOf(const TlByteArray& a) { return a.toStdString(); }

// The bytes of the test table's entry |name|, straight from the arrays.
std::string tableBytes(const char* name) {
  TlResourceEntry e = tlFindResource(tlResourcesTestTable, name);
  return e.found ? std::string(reinterpret_cast<const char*>(e.bytes), e.size) : std::string();
}

TEST(TlResourceLibTest, TableEntriesBecomeDllUrls) {
  TlResourceLib lib;
  ASSERT_TRUE(lib.registerResourceTable(tlResourcesTestTable));
  TlResourceMapping* dll = lib.mapping(L"dll");
  ASSERT_NE(dll, nullptr);
  struct Case {
    const char* url;
    const char* entry;  // null: nothing is stored
  };
  const Case cases[] = {
      {"dll:///test/still.png", "test/still.png"},
      {"dll:///test/blink.gif", "test/blink.gif"},
      {"dll:///test/not_a_picture.txt", "test/not_a_picture.txt"},
      // An entry of zero bytes is not registered.
      {"dll:///test/empty.bin", nullptr},
      {"dll:///test/missing.png", nullptr},
      {"dll:///still.png", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const TlUrl url = TlUrl(c.url);
    EXPECT_EQ(dll->contains(url), c.entry != nullptr);
    const std::string expected = c.entry != nullptr ? tableBytes(c.entry) : std::string();
    if (c.entry != nullptr) {
      ASSERT_FALSE(expected.empty());
    }
    EXPECT_EQ(bytesOf(lib.load(url)), expected);
  }
  // A zero-byte entry sits in the middle of nothing: the entries around it
  // still start where the sizes say (checked above through their bytes).
  EXPECT_TRUE(tlFindResource(tlResourcesTestTable, "test/empty.bin").found);
}

TEST(TlResourceLibTest, AddReplacesAndEntryCreatesASlot) {
  TlResourceLib lib;
  TlResourceMapping* dll = lib.mapping(L"dll");
  const TlUrl url("dll:///x/a.txt");
  EXPECT_TRUE(dll->add(url, TlByteArray("one", 3)));
  EXPECT_TRUE(dll->add(url, TlByteArray("two", 3)));
  EXPECT_EQ(bytesOf(lib.load(url)), "two");
  // The same key reached through another spelling of the name.
  EXPECT_EQ(bytesOf(lib.load(TlUrl("dll:///x/a.txt//"))), "two");
  const TlUrl fresh("dll:///x/b.txt");
  EXPECT_FALSE(dll->contains(fresh));
  dll->entry(fresh) = TlByteArray("three", 5);
  EXPECT_TRUE(dll->contains(fresh));
  EXPECT_EQ(bytesOf(lib.load(fresh)), "three");
}

int g_made = 0;
class TagMapping : public TlResourceMapping {
 public:
  TlByteArray load(const TlUrl& url) override {
    const std::wstring path = url.path().toWString();
    return TlByteArray(std::string("tag:") + std::string(path.begin(), path.end()));
  }
};
TlResourceMapping* makeTag() {
  ++g_made;
  return new TagMapping;
}
TlResourceMapping* makeNothing() { return nullptr; }

TEST(TlResourceLibTest, MappingsAreChosenByScheme) {
  TlResourceLib lib;
  EXPECT_NE(lib.mapping(L"dll"), nullptr);
  EXPECT_NE(lib.mapping(L"file"), nullptr);
  EXPECT_EQ(lib.mapping(L"tag"), nullptr);
  EXPECT_TRUE(lib.load(TlUrl("tag:///a")).isEmpty());

  g_made = 0;
  EXPECT_TRUE(lib.registerMapping(L"tag", &makeTag));
  EXPECT_EQ(bytesOf(lib.load(TlUrl("tag:///a/b"))), "tag:a/b");
  // A scheme keeps its first mapping; nothing new is made for it.
  EXPECT_FALSE(lib.registerMapping(L"tag", &makeTag));
  EXPECT_FALSE(lib.registerMapping(L"dll", &makeTag));
  EXPECT_EQ(g_made, 1);
  EXPECT_FALSE(lib.registerMapping(L"none", nullptr));
  EXPECT_FALSE(lib.registerMapping(L"none", &makeNothing));
  EXPECT_EQ(lib.mapping(L"none"), nullptr);
}

TEST(TlResourceLibTest, FileMappingReadsTheDiskOnEveryLoad) {
  const TempFile temp(L"licence 中文.txt");
  const std::wstring& file = temp.path();
  temp.write("first");
  TlResourceLib lib;
  TlResourceMapping* files = lib.mapping(L"file");

  // A Windows path (backslashes) and the file:/// form are the same file.
  const TlUrl plain{TlString(file)};
  const TlUrl prefixed{TlString(L"file:///") + TlString(file)};
  EXPECT_EQ(plain.scheme(), TlString(L"file"));
  EXPECT_EQ(plain.toString(), prefixed.toString());
  EXPECT_TRUE(files->contains(plain));
  EXPECT_EQ(bytesOf(lib.load(prefixed)), "first");

  temp.write("second, longer");
  EXPECT_EQ(bytesOf(lib.load(plain)), "second, longer");

  // Bytes added for the key answer before the disk does.
  files->add(plain, TlByteArray("stored", 6));
  EXPECT_EQ(bytesOf(lib.load(plain)), "stored");

  const TlUrl missing{TlString(file + L".missing")};
  EXPECT_FALSE(files->contains(missing));
  EXPECT_TRUE(lib.load(missing).isEmpty());
}

TEST(TlResourceLibTest, LoadResourceBringsTheToolkitTable) {
  const TlByteArray shadow = loadResource(TlUrl("tlgui:shadow.png"));
  ASSERT_GT(shadow.size(), 8);
  EXPECT_EQ(bytesOf(shadow).substr(1, 3), "PNG");
  EXPECT_TRUE(loadResource(TlUrl("tlgui:no_such_picture.png")).isEmpty());
  EXPECT_TRUE(loadResource(TlUrl("unknownscheme:///a.png")).isEmpty());
}

TEST(TlResourceLibTest, ProgramFolderAssignsPointAtThisProgram) {
  // This test program's own folder is the build folder of this library,
  // whose name is no build-output word: "home" and "bin" agree and name a
  // folder that holds the program.
  const TlUrl bin("bin:tl_resources_tests.exe");
  EXPECT_EQ(bin.scheme(), TlString(L"file"));
  EXPECT_EQ(TlUrl("home:tl_resources_tests.exe").toString(), bin.toString());
  EXPECT_EQ(TlUrl("root:tl_resources_tests.exe").toString(), bin.toString());
  EXPECT_TRUE(tlResourceLib()->mapping(L"file")->contains(bin));
}

}  // namespace
