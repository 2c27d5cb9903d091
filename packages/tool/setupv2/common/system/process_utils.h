// Process, window and privilege helpers shared by both programs. None of
// them writes to the log; every failure is absorbed into the result (false,
// null, an empty list). They keep no state and may run on any thread;
// enablePrivilege changes the process token, which all threads share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kivo {

// Enables one privilege (e.g. L"SeDebugPrivilege") in this process's token
// for the rest of the process. True when it is now enabled.
bool enablePrivilege(const wchar_t* name);

// Lists the executable names (no path, in process-walk order, each process
// at most once) of the processes that have a module of the given base name
// loaded, ignoring case. False only when the process list cannot be read;
// processes whose module list cannot be read are skipped.
bool findProcessesWithModule(const wchar_t* moduleName, std::vector<std::wstring>& executables);

// The first top-level window of the process whose class name equals
// |className| ignoring case, or null. Child windows are not searched.
HWND findProcessWindow(DWORD processId, const wchar_t* className);

// How to start a program. Both programs run elevated, so the program is
// always named by its full path as the application name: nothing is ever
// looked up through the search path (the program's own folder comes first
// there, and that may be a Downloads folder or a user-writable install
// directory).
struct ProcessStart {
  std::wstring application;       // full path; required
  std::wstring commandLine;       // empty: the application path alone
  std::wstring workingDirectory;  // empty: the caller's
  int show = SW_SHOWDEFAULT;      // wShowWindow, e.g. SW_HIDE
  DWORD waitMs = 0;               // 0: do not wait; INFINITE: no time-out
};

struct ProcessOutcome {
  bool started = false;
  DWORD error = 0;        // GetLastError of CreateProcessW when not started
  bool timedOut = false;  // still running when the wait ended
};

// The one way both programs start a program: CreateProcessW, no handle
// inheritance, the caller's environment. A relative application path is
// refused (started false, ERROR_BAD_PATHNAME). Any thread.
ProcessOutcome runProcess(const ProcessStart& start);

// A command line that passes one argument: "program" "argument" (always
// quoted, even when empty or already quoted). At most 1,022 characters.
std::wstring processCommandLine(const wchar_t* program, const wchar_t* argument);

// Starts the system folder's regsvr32 hidden, without waiting, with
// |commandLine| ("regsvr32 -s ..." as both programs log it). The result is
// what both programs have always logged, in WinExec's convention: 33 when
// started (above 31), else the error code.
int startRegsvr32(const std::wstring& commandLine);

// The full path of a program in the system folder (GetSystemDirectoryW; a
// 32-bit process on 64-bit Windows gets SysWOW64, the matching one), e.g.
// systemProgram(L"regsvr32.exe"). Empty when the folder is unknown.
std::wstring systemProgram(const wchar_t* fileName);

// The full path of a process's executable (its first module), or empty
// when its modules cannot be read.
std::wstring processImagePath(DWORD processId);

}  // namespace kivo
