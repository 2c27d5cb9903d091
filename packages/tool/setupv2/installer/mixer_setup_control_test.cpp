/*
 * Tests MixerSetupControl end to end by feeding it command lines, with a core whose post-install
 * step also counts how often it ran. A silent run finishes inside startSetup and leaves a WM_QUIT
 * on the test thread's queue, so each test reads the exit code from that queue. A wizard run is
 * recognised by its visible check window instead. Observer reports are also fired at the control
 * directly, to check which exit code each one becomes.
 */
#include "installer/mixer_check_window.h"
#include "installer/mixer_setup_control.h"
#include "installer/mixer_setup_ui.h"
#include "toolkit/app/tl_application.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include "common/log/log_file.h"
#include "testing/unit/scratch_dir.h"

namespace {

using namespace kivo;

// A core whose post-install step only counts; everything else is the real
// core with its real (stand-in) workers.
class CountingCore : public MixerSetupCore {
 public:
  // afterCount points at the fixture's counter, which outlives every core the fixture's factory
  // makes.
  CountingCore(ISetupObserver* observer, const SetupRun& run, int* afterCount)
      : MixerSetupCore(observer, run), afterCount_(afterCount) {}
  void doAfterDecompress() override {
    // The real steps run first, so decompressFinished() is already true when the count rises.
    MixerSetupCore::doAfterDecompress();
    ++*afterCount_;
  }

 private:
  int* afterCount_;
};

// Chosen so that it cannot equal any exit code the tests expect, including 0 and the negative
// codes.
const int kNoQuit = 12345;

// Runs the UI thread's pending messages (timers included) and takes what
// the control posted: the WM_QUIT code, or kNoQuit.
int takeQuitCode() {
  MSG msg;
  // PM_REMOVE with no window takes every message of this thread, both thread messages and window
  // messages; the first WM_QUIT ends the scan, and anything after it stays queued.
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
    ::DispatchMessageW(&msg);
  }
  return kNoQuit;
}

// Waits (bounded) for a WM_QUIT posted from another thread.
int waitForQuitCode() {
  // The wait is bounded to about ten seconds, so a quit that never comes fails the test instead of
  // hanging it.
  const DWORD deadline = ::GetTickCount() + 10000;
  while (::GetTickCount() < deadline) {
    const int code = takeQuitCode();
    if (code != kNoQuit) return code;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return kNoQuit;
}

std::wstring localAppData() {
  wchar_t folder[MAX_PATH] = {0};
  ::SHGetSpecialFolderPathW(nullptr, folder, CSIDL_LOCAL_APPDATA, FALSE);
  return folder;
}

class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    // Drains any quit left by an earlier test or an earlier loop pass, so it cannot be read as
    // this run's code.
    takeQuitCode();  // nothing left over from an earlier test
    // Replacing control_ destroys the previous control and its core first; afterCount_ is not
    // reset here.
    control_.reset(new MixerSetupControl(
        [this](ISetupObserver* o, const SetupRun& r) { return new CountingCore(o, r, &afterCount_); }));
  }
  void TearDown() override { control_.reset(); }

  int afterCount_ = 0;
  std::unique_ptr<MixerSetupControl> control_;
};

TEST_F(ControlTest, SilenceAloneInstallsIntoTheDefaultDirectory) {
  control_->startSetup(L"\"C:\\dl\\KivoMixerSetup.exe\" -silence");
  EXPECT_TRUE(control_->isSilence());
  // With no directory after the option, the run falls back to LocalAppData\tarlan\kivomixer.
  EXPECT_EQ(control_->installDirectory(), localAppData() + L"\\tarlan\\kivomixer");
  EXPECT_EQ(takeQuitCode(), 0);
  EXPECT_EQ(afterCount_, 1);
  EXPECT_TRUE(control_->core()->decompressFinished());
}

TEST_F(ControlTest, DirectoryFollowsTheOptionAfterBlankOrEquals) {
  struct Case {
    std::wstring line;
    std::wstring directory;
  } cases[] = {
      {L"setup.exe -silence C:\\Kivo", L"C:\\Kivo"},
      {L"setup.exe -silence=\"C:\\My Apps\\\u5e94\u7528 Kivo\"", L"C:\\My Apps\\\u5e94\u7528 Kivo"},
      {L"setup.exe -silence \"\"", localAppData() + L"\\tarlan\\kivomixer"},
  };
  for (const Case& c : cases) {
    // SetUp is called by hand to get a fresh control for each line, since startSetup runs a single
    // setup per control.
    SetUp();
    control_->startSetup(c.line);
    EXPECT_EQ(control_->installDirectory(), c.directory);
    // The core's install path is the same directory with one trailing backslash added.
    EXPECT_EQ(control_->core()->path(kPathInstallDir), c.directory + L"\\");
    EXPECT_EQ(takeQuitCode(), 0);
  }
}

TEST_F(ControlTest, UnusableDirectoryQuitsWithMinus3BeforeExtraction) {
  // The lines give a relative path, a name with '*', a component that is only a space, and a drive
  // letter that the test expects to be unusable.
  for (const wchar_t* line : {L"s.exe -silence Kivo", L"s.exe -silence C:\\a*b",
                              L"s.exe -silence=\"C:\\a\\ \\b\"", L"s.exe -silence Q:\\Kivo"}) {
    SetUp();
    control_->startSetup(line);
    EXPECT_EQ(takeQuitCode(), kExitInvalidPath);
    EXPECT_EQ(afterCount_, 0);
    EXPECT_FALSE(control_->core()->decompressFinished());
  }
}

TEST_F(ControlTest, OptionIsCaseSensitive) {
  // The wizard opens real windows, so an application object has to exist while the control runs.
  tl::TlApplication application;
  // Only the lowercase option selects a silent run; the directory after it is then ignored, and
  // the default is used.
  control_->startSetup(L"setup.exe -SILENCE C:\\Kivo");
  EXPECT_FALSE(control_->isSilence());
  // A wizard: the check window is up while the machine is checked.
  MixerCheckWindow* check = MixerSetupUI::instance()->checkWindow();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(::IsWindowVisible(check->handle()));
  EXPECT_EQ(control_->installDirectory(), localAppData() + L"\\tarlan\\kivomixer");
  EXPECT_EQ(afterCount_, 0);
  // The windows go with the bridge, while the application still runs.
  control_.reset();
}

struct SilentReport {
  const char* name;
  void (*report)(ISetupObserver&);
  int exitCode;
};

class SilentReportTest : public ControlTest, public testing::WithParamInterface<SilentReport> {};

TEST_P(SilentReportTest, BecomesTheDocumentedExitCode) {
  // A complete silent run comes first, so each report reaches a control that already has a core.
  control_->startSetup(L"s.exe -silence C:\\Kivo");
  ASSERT_EQ(takeQuitCode(), 0);
  afterCount_ = 0;
  GetParam().report(*control_);
  // Progress is the one report that posts no quit, so the expected value is kNoQuit.
  EXPECT_EQ(takeQuitCode(), GetParam().exitCode);
  EXPECT_EQ(afterCount_, 0);
}

// A single failed file and all three failing extraction results share -5.
const SilentReport kSilentReports[] = {
    {"SetupExist", [](ISetupObserver& o) { o.onCheckResult(CR_SetupExist); }, -1},
    {"SetupInvalid", [](ISetupObserver& o) { o.onCheckResult(CR_SetupInvalid); }, -2},
    {"VirtualCamUsing", [](ISetupObserver& o) { o.onCheckResult(CR_SetupVirtualCamUsing); }, -6},
    {"KivoRunning", [](ISetupObserver& o) { o.onKivoRunning(); }, -4},
    {"FileFailed", [](ISetupObserver& o) { o.onDecompressFail(L"C:\\Kivo\\a.dll"); }, -5},
    {"InstallFailed", [](ISetupObserver& o) { o.onDecompressFinish(DR_DecompressInstallFailed); }, -5},
    {"ComponentFailed", [](ISetupObserver& o) { o.onDecompressFinish(DR_DecompressComponentFailed); }, -5},
    {"DownloadFailed", [](ISetupObserver& o) { o.onDecompressFinish(DR_DownloadComponentFailed); }, -5},
    {"Progress", [](ISetupObserver& o) { o.onDecompressProgress(0.5, L"a.dll"); }, kNoQuit},
};

// The name generator uses each case's name, so a failure names the report that caused it.
INSTANTIATE_TEST_SUITE_P(Reports, SilentReportTest, testing::ValuesIn(kSilentReports),
                         [](const testing::TestParamInfo<SilentReport>& i) { return i.param.name; });

TEST_F(ControlTest, SuccessRunsPostInstallStepsBeforeQuitting) {
  control_->startSetup(L"s.exe -silence C:\\Kivo");
  ASSERT_EQ(takeQuitCode(), 0);
  control_->onDecompressFinish(DR_Success);
  // The second count comes from onDecompressFinish itself, checked before the queue is read, so
  // the post-install steps run before the quit is posted.
  EXPECT_EQ(afterCount_, 2);
  EXPECT_EQ(takeQuitCode(), 0);
}

// No setup is started here; setSetupPath alone fills the run's path table.
TEST(CorePathTableTest, DerivesEveryPathFromTheInstallDirectory) {
  int after = 0;
  MixerSetupControl control(
      [&after](ISetupObserver* o, const SetupRun& r) { return new CountingCore(o, r, &after); });
  control.setSetupPath(L"C:\\\u5e94\u7528 Kivo");
  // The reference stays valid after the second setSetupPath because path() reads the control's run
  // on every call.
  const MixerSetupCore& core = *control.core();
  EXPECT_EQ(core.path(kPathInstallDir), L"C:\\\u5e94\u7528 Kivo\\");
  EXPECT_EQ(core.path(kPathVersionDir), L"C:\\\u5e94\u7528 Kivo\\3.1.0.5");
  EXPECT_EQ(core.path(kPathStableDir), L"C:\\\u5e94\u7528 Kivo\\Stable");
  EXPECT_EQ(core.path(kPathVersionExe), L"C:\\\u5e94\u7528 Kivo\\3.1.0.5\\KivoMixer.exe");
  EXPECT_EQ(core.path(kPathRootExe), L"C:\\\u5e94\u7528 Kivo\\KivoMixer.exe");
  EXPECT_EQ(core.path(kPathUninstaller), L"C:\\\u5e94\u7528 Kivo\\Uninstall.exe");
  EXPECT_EQ(core.path(kPathReleaseNote), L"C:\\\u5e94\u7528 Kivo\\3.1.0.5\\ReleaseNotes.txt");
  EXPECT_EQ(core.path(kPathCheckDir), L"C:\\\u5e94\u7528 Kivo\\Check");
  const std::wstring user = core.path(kPathUserDataDir);
  // 17 is the length of "\tarlan\kivomixer"; the user data directory ends with it whatever the
  // install directory is.
  EXPECT_EQ(user.substr(user.size() - 17), L"\\tarlan\\kivomixer");

  control.setSetupPath(L"C:\\Kivo\\");  // an existing backslash is not doubled
  EXPECT_EQ(core.path(kPathInstallDir), L"C:\\Kivo\\");
  EXPECT_EQ(core.path(kPathStableDir), L"C:\\Kivo\\Stable");
}

TEST(FullInstallerAddressTest, NamesTheVersionTwice) {
  const std::wstring address = MixerSetupControl::fullInstallerAddress();
  EXPECT_NE(address.find(L"/kivomixer/install/3.1.0.5/KivoMixerSetupFull3.1.0.5.exe"),
            std::wstring::npos);
  // rfind with position 0 only matches at the start, so this checks that the address begins with
  // "http".
  EXPECT_EQ(address.rfind(L"http", 0), 0u);
}

}  // namespace
