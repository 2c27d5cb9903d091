// A console helper that end-to-end tests run inside their Wine prefix to
// set up what a real machine would have: a named event that a client
// signals, a file another program holds open.
//
//   kivo_test_helper hold-event NAME signaled|unsignaled [SIGNAL_AFTER_MS]
//   kivo_test_helper hold-file PATH [share-delete]
//   kivo_test_helper run APPLICATION "COMMAND LINE"
//   kivo_test_helper hold-mutex NAME
//   kivo_test_helper make-link LINK TARGET [WORKDIR]
//   kivo_test_helper read-link LINK
//   kivo_test_helper gui-objects EXE_NAME
//   kivo_test_helper hold-library PATH
//   kivo_test_helper post-message EXE_NAME MESSAGE
//
// hold-file opens PATH for reading and writing and shares nothing, or with
// share-delete only lets others rename or delete it (as a loaded program
// does). hold-* print "ready" once the object exists and then keep it until their
// standard input is closed. run starts APPLICATION with exactly COMMAND LINE
// (Wine's own argument quoting would not let a test choose it), waits, and
// prints "exit=<code> ms=<elapsed> peak_ws=<bytes> peak_private=<bytes>",
// the code as a signed number, the time measured inside Windows (so that
// Wine's start-up does not count), the program's peak working set and its
// peak private memory (commit).
// make-link writes a shell link to TARGET (with WORKDIR as its working
// directory); read-link prints a link's "target=<path>", "workdir=<path>",
// "arguments=<text>", "icon=<path>", "icon_index=<n>" and
// "description=<text>" in UTF-8.
// gui-objects prints "gdi=<n> user=<n> private=<bytes>" for the first
// process whose image name is EXE_NAME (ignoring case), or "none".
// hold-library keeps a DLL loaded (as a program using a filter does).
// post-message posts MESSAGE (a number, both parameters 0) to every visible
// top-level window of the processes named EXE_NAME and prints how many.
#include <windows.h>
#include <psapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <string>

namespace {

void waitForStdinToClose() {
  char buffer[64];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
  }
}

void ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

int holdEvent(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  const bool signaled = std::wcscmp(argv[3], L"signaled") == 0;
  HANDLE event = ::CreateEventW(nullptr, TRUE, signaled ? TRUE : FALSE, argv[2]);
  if (event == nullptr) return 1;
  ready();
  if (argc > 4) {
    ::Sleep(static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)));
    ::SetEvent(event);
    std::printf("signaled\n");
    std::fflush(stdout);
  }
  waitForStdinToClose();
  ::CloseHandle(event);
  return 0;
}

int holdFile(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const bool shareDelete = argc > 3 && std::wcscmp(argv[3], L"share-delete") == 0;
  HANDLE file = ::CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, shareDelete ? FILE_SHARE_DELETE : 0,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  ready();
  waitForStdinToClose();
  ::CloseHandle(file);
  return 0;
}

int holdMutex(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, argv[2]);
  if (mutex == nullptr) return 1;
  ready();
  waitForStdinToClose();
  ::CloseHandle(mutex);
  return 0;
}

std::string utf8(const wchar_t* text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  return out;
}

int withLink(const wchar_t* file, bool load, const wchar_t* newTarget, const wchar_t* newWorkdir = nullptr) {
  ::CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* persist = nullptr;
  int rc = 1;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
    if (load) {
      if (SUCCEEDED(persist->Load(file, STGM_READ))) {
        wchar_t target[MAX_PATH] = {0};
        wchar_t workdir[MAX_PATH] = {0};
        wchar_t arguments[MAX_PATH] = {0};
        wchar_t icon[MAX_PATH] = {0};
        wchar_t description[MAX_PATH] = {0};
        int iconIndex = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_UNCPRIORITY);
        link->GetWorkingDirectory(workdir, MAX_PATH);
        link->GetArguments(arguments, MAX_PATH);
        link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        link->GetDescription(description, MAX_PATH);
        std::printf("target=%s\nworkdir=%s\narguments=%s\nicon=%s\nicon_index=%d\ndescription=%s\n",
                    utf8(target).c_str(), utf8(workdir).c_str(), utf8(arguments).c_str(), utf8(icon).c_str(),
                    iconIndex, utf8(description).c_str());
        rc = 0;
      }
    } else {
      link->SetPath(newTarget);
      if (newWorkdir != nullptr) link->SetWorkingDirectory(newWorkdir);
      rc = SUCCEEDED(persist->Save(file, TRUE)) ? 0 : 1;
    }
  }
  if (persist) persist->Release();
  if (link) link->Release();
  ::CoUninitialize();
  std::fflush(stdout);
  return rc;
}

int runExact(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  std::wstring line = argv[3];
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const DWORD started = ::GetTickCount();
  if (!::CreateProcessW(argv[2], &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    std::printf("start-failed=%lu\n", ::GetLastError());
    return 1;
  }
  // Wine can read a process's memory counters only while it lives: sample
  // them until it ends.
  SIZE_T peak = 0;
  SIZE_T peakPrivate = 0;
  do {
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
      if (memory.PeakWorkingSetSize > peak) peak = memory.PeakWorkingSetSize;
      if (memory.WorkingSetSize > peak) peak = memory.WorkingSetSize;
      if (memory.PeakPagefileUsage > peakPrivate) peakPrivate = memory.PeakPagefileUsage;
      if (memory.PagefileUsage > peakPrivate) peakPrivate = memory.PagefileUsage;
    }
  } while (::WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT);
  const DWORD elapsed = ::GetTickCount() - started;
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  std::printf("exit=%ld ms=%lu peak_ws=%lu peak_private=%lu\n", static_cast<long>(static_cast<LONG>(code)), elapsed,
              static_cast<unsigned long>(peak), static_cast<unsigned long>(peakPrivate));
  std::fflush(stdout);
  return 0;
}

int holdLibrary(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  HMODULE module = ::LoadLibraryExW(argv[2], nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return 1;
  ready();
  waitForStdinToClose();
  ::FreeLibrary(module);
  return 0;
}

struct PostTarget {
  const wchar_t* exeName;
  UINT message;
  int posted;
};

bool processHasName(DWORD pid, const wchar_t* exeName) {
  bool match = false;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof(entry);
  for (BOOL ok = ::Process32FirstW(snapshot, &entry); ok; ok = ::Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == pid) match = ::lstrcmpiW(entry.szExeFile, exeName) == 0;
  ::CloseHandle(snapshot);
  return match;
}

BOOL CALLBACK postToWindow(HWND window, LPARAM context) {
  auto* target = reinterpret_cast<PostTarget*>(context);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (::IsWindowVisible(window) && processHasName(pid, target->exeName) &&
      ::PostMessageW(window, target->message, 0, 0))
    ++target->posted;
  return TRUE;
}

int postMessage(const wchar_t* exeName, const wchar_t* message) {
  PostTarget target{exeName, static_cast<UINT>(std::wcstoul(message, nullptr, 10)), 0};
  ::EnumWindows(&postToWindow, reinterpret_cast<LPARAM>(&target));
  std::printf("posted=%d\n", target.posted);
  return target.posted > 0 ? 0 : 1;
}

int guiObjects(const wchar_t* exeName) {
  DWORD pid = 0;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot != INVALID_HANDLE_VALUE) {
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL ok = ::Process32FirstW(snapshot, &entry); ok && pid == 0; ok = ::Process32NextW(snapshot, &entry))
      if (::lstrcmpiW(entry.szExeFile, exeName) == 0) pid = entry.th32ProcessID;
    ::CloseHandle(snapshot);
  }
  HANDLE process = pid != 0 ? ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid) : nullptr;
  if (process == nullptr) {
    std::printf("none\n");
    return 1;
  }
  PROCESS_MEMORY_COUNTERS memory = {};
  ::GetProcessMemoryInfo(process, &memory, sizeof(memory));
  std::printf("gdi=%lu user=%lu private=%lu\n", ::GetGuiResources(process, GR_GDIOBJECTS),
              ::GetGuiResources(process, GR_USEROBJECTS), static_cast<unsigned long>(memory.PagefileUsage));
  ::CloseHandle(process);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  if (std::wcscmp(argv[1], L"hold-event") == 0) return holdEvent(argc, argv);
  if (std::wcscmp(argv[1], L"hold-file") == 0) return holdFile(argc, argv);
  if (std::wcscmp(argv[1], L"run") == 0) return runExact(argc, argv);
  if (std::wcscmp(argv[1], L"hold-mutex") == 0) return holdMutex(argc, argv);
  if (std::wcscmp(argv[1], L"make-link") == 0 && argc >= 4)
    return withLink(argv[2], false, argv[3], argc >= 5 ? argv[4] : nullptr);
  if (std::wcscmp(argv[1], L"read-link") == 0 && argc >= 3) return withLink(argv[2], true, nullptr);
  if (std::wcscmp(argv[1], L"gui-objects") == 0 && argc >= 3) return guiObjects(argv[2]);
  if (std::wcscmp(argv[1], L"hold-library") == 0) return holdLibrary(argc, argv);
  if (std::wcscmp(argv[1], L"post-message") == 0 && argc >= 4) return postMessage(argv[2], argv[3]);
  return 2;
}
