// The extraction worker under Wine, with the sample application as its
// payload (compiled into this test program as resource ZIP 101, exactly as
// in the installer) and the sample KivoMixer.exe as the running client.
#include "installer/mixer_setup_decompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "common/log/log_file.h"
#include "common/system/process_utils.h"
#include "installer/setup_interfaces.h"
#include "testing/unit/fake_setup_observer.h"
#include "testing/unit/scratch_dir.h"

namespace {

using kivo::MixerSetupDecompressor;
using kivo_test::readBytes;
using kivo_test::ScratchDir;

const std::wstring kSampleApp = KIVO_SAMPLE_APP_DIR;
// Window class that findProcessWindow looks for. A client counts as started only once a window of
// this class belongs to its process id.
const wchar_t kClientClass[] = L"TARLAN SPEAK MAIN FRAME | 4D1BB563-E5FC-4771-AD17-6442A4147044";

using kivo_test::FakeSetupObserver;

// Builds a SetupRun for the given model and directory. Every test passes installDir(), which ends
// in a backslash.
kivo::SetupRun runIn(const std::wstring& directory, kivo::InstallModel model) {
  kivo::SetupRun run;
  run.setModel(model);
  run.setInstallDirectory(directory);
  return run;
}

// Relative paths (backslashes) of everything below |root|, files and
// directories, sorted by the walk.
void listTree(const std::wstring& root, const std::wstring& relative, std::vector<std::wstring>& out) {
  // Each call lists one directory and recurses into subdirectories with their relative path.
  // Entries therefore come out depth-first and are sorted only later, by treeOf.
  WIN32_FIND_DATAW data;
  const std::wstring dir = relative.empty() ? root : root + L"\\" + relative;
  HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &data);
  // A missing or unreadable directory adds nothing to the list instead of failing the test.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    // Skipping the self and parent entries keeps the recursion from walking back into the same
    // folders.
    if (name == L"." || name == L"..") continue;
    const std::wstring child = relative.empty() ? name : relative + L"\\" + name;
    out.push_back(child);
    // A directory is recorded before its contents, so an empty folder such as install still
    // appears as one entry.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) listTree(root, child, out);
  } while (::FindNextFileW(find, &data));
  ::FindClose(find);
}

// Sorting makes two trees compare equal whatever order FindNextFileW returns; for example {"b",
// "a\x", "a"} becomes {"a", "a\x", "b"}.
std::vector<std::wstring> treeOf(const std::wstring& root) {
  std::vector<std::wstring> out;
  listTree(root, L"", out);
  std::sort(out.begin(), out.end());
  return out;
}

// Missing paths give false. INVALID_FILE_ATTRIBUTES has every bit set, including the directory
// bit, so it is checked first.
bool isDirectory(const std::wstring& path) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The log lines this test program wrote since the mark.
class LogWatch {
 public:
  // Writes a marker line and stores the log length after it, so since() returns only what this
  // process logged later.
  LogWatch() {
    logPrintf(L"--- test mark ---");
    start_ = text().size();
  }
  std::wstring since() const { return text().substr(start_); }
  // This is a substring search, so a line counts if it appears anywhere after the mark, even
  // inside a longer line.
  bool saw(const std::wstring& line) const { return since().find(line) != std::wstring::npos; }

 private:
  // Rereads the whole log file on every call, so each check sees the lines written up to that
  // moment.
  static std::wstring text() { return kivo_test::readUtf16Log(kivo::LogFile::instance().openedPath()); }
  size_t start_;
};

// A sample client started from |exe| (copied there first) with |arguments|;
// ended when the test ends if it is still running.
class Client {
 public:
  // Creates only the immediate parent folder, then copies the sample executable over whatever is
  // at exe. If CreateProcessW fails, process_ stays null and started() reports false.
  Client(const std::wstring& exe, const std::wstring& arguments = L"") {
    ::CreateDirectoryW(exe.substr(0, exe.rfind(L'\\')).c_str(), nullptr);
    ::CopyFileW((kSampleApp + L"\\3.1.0.5\\KivoMixer.exe").c_str(), exe.c_str(), FALSE);
    // The path is quoted so folders with spaces survive. CreateProcessW may write into the
    // command-line buffer, which is why it gets a mutable string.
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
      return;
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    // Polls up to 500 times at 10 ms (about 5 s) for the client's window, so the test proceeds
    // only once the client can receive posted messages.
    for (int i = 0; i < 500 && kivo::findProcessWindow(id_, kClientClass) == nullptr; ++i) ::Sleep(10);
  }
  // Only a client that is still running is terminated; one that has already quit is just waited
  // for and its handle closed.
  ~Client() {
    if (process_ == nullptr) return;
    if (running()) ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, 5000);
    ::CloseHandle(process_);
  }
  // Requires both a process and its window, not merely a successful CreateProcessW.
  bool started() const { return process_ != nullptr && kivo::findProcessWindow(id_, kClientClass) != nullptr; }
  // A zero-timeout wait times out exactly while the process handle is unsignaled, that is, while
  // the process is alive.
  bool running() const { return ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  bool waitForEnd(DWORD ms) const { return ::WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }
  DWORD exitCode() const {
    DWORD code = 0;
    ::GetExitCodeProcess(process_, &code);
    return code;
  }
  DWORD id() const { return id_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

class DecompressorTest : public testing::Test {
 protected:
  // All tests log to one file. LogWatch reads it through the opened path, so the name is set once
  // before any test runs.
  static void SetUpTestSuite() { kivo::LogFile::instance().setFileName(L"decompressor_test.log"); }

  // The worker receives the directory with a trailing backslash, while the tree comparisons use
  // the bare path.
  std::wstring installDir() const { return dir_.path() + L"\\"; }

  // A fresh scratch directory for each test, so every extraction starts from an empty folder.
  ScratchDir dir_;
};

TEST_F(DecompressorTest, SilentRunLaysEveryFileDownByteForByteAndReportsProgress) {
  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kSilent);
  MixerSetupDecompressor worker(&observer, run);
  LogWatch log;
  // start(false) runs the extraction before returning, so the finish report can be asserted
  // immediately.
  worker.start(false);
  ASSERT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_Success});
  EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::_syncDecompress begin [silence model]."));
  EXPECT_TRUE(log.saw(L"CDiskOutputer::output, file is install/3.1.0.5/KivoMixer.exe"));

  // Every file and folder of the application, at its mapped place and with
  // its bytes; besides them only the uninstaller and the empty "install".
  const std::vector<std::wstring> source = treeOf(kSampleApp);
  // The application's entries land at the same relative paths. The only additions are
  // Uninstall.exe and the empty install folder.
  std::vector<std::wstring> expected = source;
  expected.push_back(L"Uninstall.exe");
  expected.push_back(L"install");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(treeOf(dir_.path()), expected);
  for (const std::wstring& rel : source) {
    // Directories are checked only by presence in the tree; only files have bytes to compare.
    if (isDirectory(kSampleApp + L"\\" + rel)) continue;
    EXPECT_EQ(readBytes(dir_ / rel), readBytes(kSampleApp + L"\\" + rel)) << rel;
  }
  EXPECT_TRUE(isDirectory(dir_ / L"install"));
  EXPECT_TRUE(treeOf(dir_ / L"install").empty());
  // Uninstall.exe has no counterpart in the sample tree, so only its executable signature is
  // checked.
  EXPECT_EQ(readBytes(dir_ / L"Uninstall.exe").substr(0, 2), "MZ");

  // One report per entry (the application's entries, Uninstall.exe and
  // install itself): fractions 0, 0.9/N, ..., 0.9(N-1)/N.
  const size_t n = source.size() + 2;
  // With N entries, report i carries 0.9*i/N. For example, N = 10 gives 0, 0.09, ..., 0.81, so no
  // report here reaches 0.9.
  ASSERT_EQ(observer.fractions().size(), n);
  for (size_t i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(observer.fractions()[i], i * 0.9 / n);
  // The first report names install, the first entry laid down.
  EXPECT_EQ(observer.texts().front(), L"正在解压文件：install");
  const std::vector<std::wstring> texts = observer.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"正在解压文件：欢迎.mp3"), texts.end());
}

TEST_F(DecompressorTest, CheckModeWritesOnlyTheFilterAndReportsNothing) {
  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kWizard);
  MixerSetupDecompressor worker(&observer, run);
  // Check mode extracts only the filter into the check folder and makes no observer calls.
  ASSERT_TRUE(worker.extractFilterForCheck(run.path(kivo::kPathCheckDir)));
  EXPECT_EQ(treeOf(dir_.path()), (std::vector<std::wstring>{L"Check", L"Check\\KivoVirtualCam.ax"}));
  EXPECT_EQ(readBytes(dir_ / L"Check\\KivoVirtualCam.ax"), readBytes(kSampleApp + L"\\3.1.0.5\\KivoVirtualCam.ax"));
  EXPECT_TRUE(observer.fractions().empty());
  EXPECT_TRUE(observer.finishes().empty());
}

TEST_F(DecompressorTest, MissingPayloadFailsInEveryMode) {
  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kSilent);
  MixerSetupDecompressor worker(&observer, run);
  // Points the worker at a module that lacks the payload resource, so loading the archive fails.
  worker.setPayloadModule(::GetModuleHandleW(L"kernel32.dll"));
  LogWatch log;
  worker.start(false);
  EXPECT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_DecompressInstallFailed});
  // The check extraction reads the same resource, so it fails the same way.
  EXPECT_FALSE(worker.extractFilterForCheck(run.path(kivo::kPathCheckDir)));
  EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::_load7zDataFromResource, Find resource(kivo.7z) fail."));
  EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::_decompress, _load7zDataFromResource fail."));
  // A failed load leaves the install directory untouched.
  EXPECT_TRUE(treeOf(dir_.path()).empty());
}

TEST_F(DecompressorTest, BusyTargetIsMovedAsideWhenTheSystemAllowsIt) {
  const std::wstring target = dir_ / L"3.1.0.5\\KivoVirtualCam.ax";
  ::CreateDirectoryW((dir_ / L"3.1.0.5").c_str(), nullptr);
  kivo_test::writeBytes(target, "old filter");
  // Held for reading by someone who lets it be renamed, not written.
  HANDLE holder = ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  // The handle shares delete access, which lets the file be renamed while it is open. Without
  // write sharing, the worker cannot open the file for writing and has to move it to .old first.
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kSilent);
  MixerSetupDecompressor worker(&observer, run);
  worker.start(false);
  ::CloseHandle(holder);
  EXPECT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_Success});
  EXPECT_EQ(readBytes(target), readBytes(kSampleApp + L"\\3.1.0.5\\KivoVirtualCam.ax"));
  // The previous content survives under the .old name.
  EXPECT_EQ(readBytes(target + L".old"), "old filter");
}

TEST_F(DecompressorTest, RunningProgramInTheVersionFolderIsReplaced) {
  // Started from D\3.1.0.5: not the client that counts as running, but
  // its image is busy.
  Client inVersionFolder(dir_ / L"3.1.0.5\\KivoMixer.exe");
  ASSERT_TRUE(inVersionFolder.started());
  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kSilent);
  MixerSetupDecompressor worker(&observer, run);
  worker.start(false);
  EXPECT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_Success});
  // Renaming the image does not stop the process, so the client keeps running.
  EXPECT_TRUE(inVersionFolder.running());
  // The running image could not be opened for writing: it was moved aside.
  EXPECT_NE(::GetFileAttributesW((dir_ / L"3.1.0.5\\KivoMixer.exe.old").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(readBytes(dir_ / L"3.1.0.5\\KivoMixer.exe"), readBytes(kSampleApp + L"\\3.1.0.5\\KivoMixer.exe"));
}

TEST_F(DecompressorTest, FileHeldWithoutSharingFailsTheExtractionAfterTheRetries) {
  const std::wstring target = dir_ / L"Launcher.xml";
  kivo_test::writeBytes(target, "held");
  // With share mode 0, both opening and renaming fail for as long as this handle is held.
  HANDLE holder = ::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  FakeSetupObserver observer;
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kSilent);
  MixerSetupDecompressor worker(&observer, run);
  LogWatch log;
  worker.start(false);
  ::CloseHandle(holder);
  EXPECT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_DecompressInstallFailed});
  // The log records that the worker gave up after five renames.
  EXPECT_TRUE(log.saw(L"CDiskOutputer::writeEntryFile, cannot open " + target + L" after 5 renames"));
  // The held file keeps its content.
  EXPECT_EQ(readBytes(target), "held");
}

TEST_F(DecompressorTest, OnlyTheClientInTheInstallDirectoryCountsAsRunning) {
  const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kWizard);
  MixerSetupDecompressor worker(nullptr, run);
  // Starts non-zero to show that a miss resets the id to 0.
  DWORD id = 1;
  EXPECT_FALSE(worker._isKivoRunning(id));
  EXPECT_EQ(id, 0u);

  ScratchDir elsewhere;
  // A client started from another directory must not count as running.
  Client other(elsewhere / L"KivoMixer.exe");
  ASSERT_TRUE(other.started());
  EXPECT_FALSE(worker._isKivoRunning(id));

  Client mine(dir_ / L"KivoMixer.exe");
  ASSERT_TRUE(mine.started());
  ASSERT_TRUE(worker._isKivoRunning(id));
  EXPECT_EQ(id, mine.id());

  // Closing the clients of this directory leaves the other one alone.
  EXPECT_TRUE(worker.closeRunningClients());
  EXPECT_TRUE(mine.waitForEnd(2000));
  EXPECT_TRUE(other.running());
}

TEST_F(DecompressorTest, QuitKivoAsksFirstAndTerminatesAfter500Ms) {
  const struct {
    const wchar_t* arguments;
    bool terminated;
  } cases[] = {{L"", false}, {L"-ignore-close", true}};
  for (const auto& c : cases) {
    ScratchDir where;
    Client client(where / L"KivoMixer.exe", c.arguments);
    ASSERT_TRUE(client.started());
    LogWatch log;
    // Unsigned DWORD subtraction gives the right elapsed time even if the tick count wraps between
    // the two reads.
    const DWORD before = ::GetTickCount();
    MixerSetupDecompressor::_quitKivo(client.id());
    const DWORD took = ::GetTickCount() - before;
    EXPECT_TRUE(client.waitForEnd(1000)) << c.arguments;
    // Exit code 0 is expected in both cases, so a client that had to be terminated also ends with
    // 0.
    EXPECT_EQ(client.exitCode(), 0u);
    EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::_quitKivo, post message (WM_APP + 601) to Kivo for quit."));
    EXPECT_EQ(log.saw(L"MixerSetupDecompressor::_quitKivo, WaitForSingleObject time-out, will terminate process."),
              c.terminated)
        << c.arguments;
    // A client that obeys is never terminated (the log says so); one that
    // ignores the message gets its full 500 ms first.
    if (c.terminated) EXPECT_GE(took, 450u);
  }
}

TEST_F(DecompressorTest, QuitKivoOfAGoneProcessCountsItAsQuit) {
  LogWatch log;
  // A process id for which OpenProcess is expected to fail; the worker then counts the client as
  // already gone.
  MixerSetupDecompressor::_quitKivo(0x7FFFFFF0);
  EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::_quitKivo, OpenProcess return NULL, Kivo already quit."));
}

// Checks every 10 ms for about 5 s, then once more after the last sleep, so a condition that turns
// true at the deadline still passes.
bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    ::Sleep(10);
  }
  return condition();
}

TEST_F(DecompressorTest, WizardWorkerWaitsForTheUsersAnswerToARunningClient) {
  {  // Force quit: the client goes (even one that ignores the message) and extraction follows.
    Client client(dir_ / L"KivoMixer.exe", L"-ignore-close");
    ASSERT_TRUE(client.started());
    FakeSetupObserver observer;
    const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kWizard);
    MixerSetupDecompressor worker(&observer, run);
    LogWatch log;
    worker.start(true);
    // The worker reports the running client and then waits. After another 50 ms nothing has
    // finished and the client is untouched.
    ASSERT_TRUE(waitFor([&] { return observer.kivoRunning() == 1; }));
    ::Sleep(50);
    EXPECT_TRUE(observer.finishes().empty());
    EXPECT_TRUE(client.running());
    // Forcing the quit ends even a client that ignores the message, and extraction then completes.
    worker.forceQuit();
    ASSERT_TRUE(waitFor([&] { return !observer.finishes().empty(); }));
    // stop() is called only after the finish has been observed.
    worker.stop();
    EXPECT_EQ(observer.finishes(), std::vector<kivo::DecompressResult>{kivo::DR_Success});
    EXPECT_FALSE(client.running());
    EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::execute, aync decompress."));
    EXPECT_TRUE(log.saw(L"MixerSetupDecompressor::forceQuit, User want to force quit Kivo."));
    EXPECT_EQ(readBytes(dir_ / L"3.1.0.5\\KivoMixer.exe"), readBytes(kSampleApp + L"\\3.1.0.5\\KivoMixer.exe"));
  }
  {  // Cancel: the worker ends without reporting, the client keeps running.
    Client client(dir_ / L"KivoMixer.exe");
    ASSERT_TRUE(client.started());
    FakeSetupObserver observer;
    const kivo::SetupRun run = runIn(installDir(), kivo::InstallModel::kWizard);
    MixerSetupDecompressor worker(&observer, run);
    worker.start(true);
    ASSERT_TRUE(waitFor([&] { return observer.kivoRunning() == 1; }));
    // stop() while the worker waits for an answer ends it with no finish or progress report, and
    // the client is left running.
    worker.stop();
    EXPECT_TRUE(observer.finishes().empty());
    EXPECT_TRUE(observer.fractions().empty());
    EXPECT_TRUE(client.running());
  }
}

}  // namespace
