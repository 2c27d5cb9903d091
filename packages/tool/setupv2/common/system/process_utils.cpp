/*
 * Helpers for finding processes and their windows, enabling token privileges and starting
 * programs. Process and module lists come from Toolhelp snapshots, each held in a UniqueHandle so
 * that it is closed on every return. The window search goes through EnumWindows, with a
 * WindowSearch record passed as the callback context. runProcess is the single path to
 * CreateProcessW, and startRegsvr32 builds on it using the path from systemProgram.
 */
#include "common/system/process_utils.h"

#include <shlwapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// Diagnostics nobody reads in a windowed program; kept for console runs.
void diagnostic(const char* text) { std::printf("%s\n", text); }

// Carries the search key into matchWindow and the match back out. found stays null when no window
// matches.
struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  wchar_t name[MAX_PATH] = {0};
  if (::GetClassNameW(window, name, MAX_PATH) == 0) return TRUE;
  if (::lstrcmpiW(name, search->className) != 0) return TRUE;
  search->found = window;
  // FALSE stops EnumWindows at the first window whose owning process and class name both match.
  return FALSE;
}

bool processHasModule(DWORD processId, const wchar_t* moduleName, const wchar_t* exeName) {
  UniqueHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!modules) {
    std::printf("CreateToolhelp32Snapshot() failed! %ls\n", exeName);
    return false;
  }
  MODULEENTRY32W module = {};
  module.dwSize = sizeof module;
  if (!::Module32FirstW(modules.get(), &module)) {
    diagnostic("Module32First");
    return false;
  }
  do {
    // Returns at the first module whose base name matches, ignoring case, so a process is reported
    // at most once. A false result covers both an absent module and a module list that cannot be
    // read.
    if (::lstrcmpiW(module.szModule, moduleName) == 0) return true;
  } while (::Module32NextW(modules.get(), &module));
  return false;
}

}  // namespace

bool enablePrivilege(const wchar_t* name) {
  HANDLE rawToken = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken)) {
    diagnostic("enable_privilege");
    return false;
  }
  UniqueHandle token(rawToken);
  TOKEN_PRIVILEGES wanted = {};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TOKEN_PRIVILEGES previous = {};
  DWORD previousSize = sizeof previous;
  // AdjustTokenPrivileges reports success even when the privilege was not assigned, so
  // ERROR_NOT_ALL_ASSIGNED from GetLastError is checked as well. An unknown name already fails at
  // LookupPrivilegeValueW.
  const bool ok = ::LookupPrivilegeValueW(nullptr, name, &wanted.Privileges[0].Luid) &&
                  ::AdjustTokenPrivileges(token.get(), FALSE, &wanted, sizeof previous, &previous,
                                          &previousSize) &&
                  ::GetLastError() != ERROR_NOT_ALL_ASSIGNED;
  if (!ok) diagnostic("enable_token_privilege");
  return ok;
}

bool findProcessesWithModule(const wchar_t* moduleName, std::vector<std::wstring>& executables) {
  executables.clear();
  UniqueHandle processes(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!processes) {
    diagnostic("CreateToolhelp32Snapshot (of processes)");
    return false;
  }
  PROCESSENTRY32W process = {};
  process.dwSize = sizeof process;
  if (!::Process32FirstW(processes.get(), &process)) {
    diagnostic("Process32First");
    return false;
  }
  do {
    // Runs before each process's module snapshot. A process whose modules cannot be read is
    // skipped and does not fail the walk.
    enablePrivilege(L"SeDebugPrivilege");
    if (processHasModule(process.th32ProcessID, moduleName, process.szExeFile))
      executables.push_back(process.szExeFile);
  } while (::Process32NextW(processes.get(), &process));
  return true;
}

HWND findProcessWindow(DWORD processId, const wchar_t* className) {
  WindowSearch search = {processId, className, nullptr};
  ::EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring processCommandLine(const wchar_t* program, const wchar_t* argument) {
  std::wstring line;
  // With an argument, both parts are wrapped in quotes as given, without escaping: (C:\K\a.exe,
  // install) gives "C:\K\a.exe" "install". With a null argument the program text is used bare.
  if (argument != nullptr) {
    line = L"\"";
    line += program;
    line += L"\" \"";
    line += argument;
    line += L"\"";
  } else {
    line = program;
  }
  // The cut applies to the whole quoted line: a 2000-character program with no argument comes back
  // as its first 1022 characters.
  if (line.size() > 1022) line.resize(1022);
  return line;
}

ProcessOutcome runProcess(const ProcessStart& start) {
  ProcessOutcome outcome;
  // An empty or relative path is refused before CreateProcessW, so nothing is resolved through the
  // search path.
  if (start.application.empty() || ::PathIsRelativeW(start.application.c_str())) {
    outcome.error = ERROR_BAD_PATHNAME;
    return outcome;
  }
  // CreateProcessW may write into the command line: it gets a copy.
  std::vector<wchar_t> commandLine(start.commandLine.begin(), start.commandLine.end());
  // The terminator is appended because the vector's data is passed as a C string.
  commandLine.push_back(L'\0');

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (start.show != SW_SHOWDEFAULT) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(start.show);
  }
  PROCESS_INFORMATION info = {};
  // An empty command line is passed as null, so the new process sees only the application path.
  if (!::CreateProcessW(start.application.c_str(), start.commandLine.empty() ? nullptr : commandLine.data(),
                        nullptr, nullptr, FALSE, 0, nullptr,
                        start.workingDirectory.empty() ? nullptr : start.workingDirectory.c_str(), &startup,
                        &info)) {
    outcome.error = ::GetLastError();
    return outcome;
  }
  outcome.started = true;
  // Both handles are closed on return. The started process keeps running unless it is waited on.
  UniqueHandle process(info.hProcess);
  UniqueHandle thread(info.hThread);
  // timedOut is set only when the wait returned WAIT_TIMEOUT; a failed wait leaves it false.
  if (start.waitMs != 0) outcome.timedOut = ::WaitForSingleObject(process.get(), start.waitMs) == WAIT_TIMEOUT;
  return outcome;
}

int startRegsvr32(const std::wstring& commandLine) {
  ProcessStart start;
  start.application = systemProgram(L"regsvr32.exe");
  start.commandLine = commandLine;
  start.show = SW_HIDE;
  const ProcessOutcome outcome = runProcess(start);
  return outcome.started ? 33 : static_cast<int>(outcome.error);
}

std::wstring systemProgram(const wchar_t* fileName) {
  wchar_t folder[MAX_PATH] = {0};
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  // GetSystemDirectoryW returns the needed size when the buffer is too small, so a length of
  // MAX_PATH or more counts as failure.
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  std::wstring path(folder, length);
  // The separator is added only when missing, so a folder that already ends in a backslash does
  // not get two.
  if (path.back() != L'\\') path += L'\\';
  return path + fileName;
}

std::wstring processImagePath(DWORD processId) {
  UniqueHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!modules) return std::wstring();
  MODULEENTRY32W module = {};
  module.dwSize = sizeof module;
  if (!::Module32FirstW(modules.get(), &module)) return std::wstring();
  return module.szExePath;
}

}  // namespace kivo
