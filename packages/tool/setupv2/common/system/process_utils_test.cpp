/*
 * Tests the process helpers against the test process itself. They cover module lookup by name,
 * top-level window search by class, command-line quoting and truncation, and the refusal of
 * relative program paths. They also run the system cmd.exe and wait for it, and check privilege
 * enabling.
 */
#include "common/system/process_utils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kivo::findProcessesWithModule;
using kivo::findProcessWindow;

// The file name part of this test executable's path, which is the form findProcessesWithModule
// lists.
std::wstring ownExecutableName() {
  wchar_t path[MAX_PATH] = {0};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const wchar_t* slash = std::wcsrchr(path, L'\\');
  return slash ? slash + 1 : path;
}

TEST(ProcessUtilsTest, ModuleNobodyLoadedGivesAnEmptyList) {
  // Starts non-empty to show that the list is cleared even when nothing is found.
  std::vector<std::wstring> found = {L"left over"};
  EXPECT_TRUE(findProcessesWithModule(L"no-such-module-4711.dll", found));
  EXPECT_TRUE(found.empty());
}

TEST(ProcessUtilsTest, ListsThisProcessOnceForAModuleItHasLoaded) {
  std::vector<std::wstring> found;
  // Case is ignored; kernel32 is loaded once, shell32 brings more modules.
  ASSERT_TRUE(findProcessesWithModule(L"KERNEL32.dll", found));
  // Exactly once, although the process has many modules loaded.
  EXPECT_EQ(std::count(found.begin(), found.end(), ownExecutableName()), 1);
}

LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return ::DefWindowProcW(w, m, wp, lp); }

TEST(ProcessUtilsTest, FindsATopLevelWindowOfTheProcessByClassIgnoringCase) {
  WNDCLASSW topClass = {};
  topClass.lpfnWndProc = plainProc;
  topClass.lpszClassName = L"Kivo Test Top";
  ::RegisterClassW(&topClass);
  WNDCLASSW childClass = topClass;
  childClass.lpszClassName = L"Kivo Test Child";
  ::RegisterClassW(&childClass);

  // Creates a top-level window and a child of it, both in this process. The child's class must not
  // be found, because EnumWindows visits top-level windows only.
  HWND top = ::CreateWindowExW(0, L"Kivo Test Top", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  HWND child = ::CreateWindowExW(0, L"Kivo Test Child", L"", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr,
                                 nullptr);
  ASSERT_NE(child, nullptr);

  EXPECT_EQ(findProcessWindow(::GetCurrentProcessId(), L"KIVO TEST TOP"), top);
  EXPECT_EQ(findProcessWindow(::GetCurrentProcessId(), L"Kivo Test Child"), nullptr);
  // A different process id must not match this process's window.
  EXPECT_EQ(findProcessWindow(::GetCurrentProcessId() + 4, L"Kivo Test Top"), nullptr);
  ::DestroyWindow(top);
}

TEST(ProcessUtilsTest, CommandLineQuotesTheArgumentAlways) {
  // Each case gives a program, an argument and the expected line. The third case shows that an
  // argument already in quotes is wrapped again, not escaped.
  const struct {
    const wchar_t* program;
    const wchar_t* argument;
    const wchar_t* line;
  } cases[] = {
      {L"C:\\K\\installstat.exe", L"install", L"\"C:\\K\\installstat.exe\" \"install\""},
      {L"C:\\K\\installstat.exe", L"", L"\"C:\\K\\installstat.exe\" \"\""},
      {L"C:\\K\\a.exe", L"\"x\"", L"\"C:\\K\\a.exe\" \"\"x\"\""},
      {L"C:\\My Apps\\a.exe", nullptr, L"C:\\My Apps\\a.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(kivo::processCommandLine(c.program, c.argument), c.line);
  // A 2000-character program with no argument is cut to the 1022-character limit.
  EXPECT_EQ(kivo::processCommandLine(std::wstring(2000, L'a').c_str(), nullptr).size(), 1022u);
}

TEST(ProcessUtilsTest, RefusesAProgramThatTheSearchPathWouldResolve) {
  // A bare or relative name would be looked up in the program's own folder
  // first, where anybody may have put a program of that name.
  for (const wchar_t* name : {L"regsvr32.exe", L"regsvr32", L"sub\\regsvr32.exe", L".\\a.exe", L""}) {
    kivo::ProcessStart start;
    start.application = name;
    start.commandLine = L"regsvr32 -s x.ax";
    // The command line plays no part here; the application path alone decides.
    const kivo::ProcessOutcome outcome = kivo::runProcess(start);
    EXPECT_FALSE(outcome.started) << name;
    EXPECT_EQ(outcome.error, static_cast<DWORD>(ERROR_BAD_PATHNAME)) << name;
  }
}

TEST(ProcessUtilsTest, StartsAProgramByItsFullPathAndWaitsForIt) {
  const std::wstring cmd = kivo::systemProgram(L"cmd.exe");
  // At least a drive, a backslash and a file name. The second and third characters, checked next,
  // show a drive-letter path.
  ASSERT_GE(cmd.size(), 8u);
  EXPECT_EQ(cmd.substr(1, 2), L":\\");
  EXPECT_NE(::GetFileAttributesW(cmd.c_str()), INVALID_FILE_ATTRIBUTES) << cmd;

  wchar_t temp[MAX_PATH] = {0};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring marker = std::wstring(temp) + L"kivo-run-process.txt";
  ::DeleteFileW(marker.c_str());
  kivo::ProcessStart start;
  start.application = cmd;
  // cmd resolves the marker's relative name against the working directory, which is the temp
  // folder.
  start.commandLine = L"cmd /c echo ran> kivo-run-process.txt";
  start.workingDirectory = temp;
  start.show = SW_HIDE;
  // With an infinite wait, the marker already exists when it is checked below, provided cmd ran in
  // that folder.
  start.waitMs = INFINITE;
  const kivo::ProcessOutcome outcome = kivo::runProcess(start);
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.timedOut);
  // Waited for, in the given working directory.
  EXPECT_NE(::GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
  ::DeleteFileW(marker.c_str());
}

TEST(ProcessUtilsTest, EnablesAPrivilegeTheTokenHolds) {
  // True for a privilege the test token holds; false for a name that LookupPrivilegeValueW does
  // not know.
  EXPECT_TRUE(kivo::enablePrivilege(L"SeChangeNotifyPrivilege"));
  EXPECT_FALSE(kivo::enablePrivilege(L"NoSuchPrivilege"));
}

}  // namespace
