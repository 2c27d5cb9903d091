/*
 * Sits between the UI singleton and the setup core. The constructor makes the core through a
 * factory, passing this control as its observer along with run_, and links the UI back to this
 * control. startSetup reads the command line to choose wizard or silent mode: a wizard shows the
 * check page and starts the check on a new thread, while silent mode runs it on the calling
 * thread. The observer callbacks send each result either to an exit code (silent) or to a UI page
 * (wizard). The command methods mostly pass straight through to the core.
 */
#include "installer/mixer_setup_control.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/product/product_locations.h"
#include "installer/mixer_setup_ui.h"
#include "installer/setup_settings.h"
#include "toolkit/core/tl_command_line.h"

namespace kivo {
namespace {

// The token after this option, if there is one, becomes the install directory.
const wchar_t kSilenceOption[] = L"-silence";

}  // namespace

MixerSetupControl::MixerSetupControl()
    : MixerSetupControl([](ISetupObserver* observer, const SetupRun& run) {
        return new MixerSetupCore(observer, run);
      }) {}

// The factory lets a caller supply its own core; the default constructor supplies MixerSetupCore.
MixerSetupControl::MixerSetupControl(const CoreFactory& makeCore)
    : ui_(MixerSetupUI::instance()), core_(makeCore(this, run_)) {
  ui_->setControl(this);
}

MixerSetupControl::~MixerSetupControl() {
  // A worker may still report (and reach the core through this control)
  // until it has ended: the workers stop while the core is reachable. Then
  // the core's destruction runs the end-of-run steps; the windows go last.
  core_->stopCheck();
  core_->stopDecompress();
  core_.reset();
  // The UI singleton is released last, after the core's end-of-run steps.
  MixerSetupUI::release();
}

void MixerSetupControl::startSetup() { startSetup(::GetCommandLineW()); }

void MixerSetupControl::startSetup(const std::wstring& commandLine) {
  const InstallModel model = _analyzeInstallModel(commandLine);
  logPrintf(L"MixerSetupControl::startSetup, install model is %d.", static_cast<int>(model));
  if (model == InstallModel::kWizard) {
    initSetupPath();
    logPrintf(L"Async check environment.");
    ui_->showCheckUI();
    core_->startCheck(true);
  } else {
    // False keeps the check on the calling thread.
    core_->startCheck(false);
  }
}

InstallModel MixerSetupControl::_analyzeInstallModel(const std::wstring& commandLine) {
  std::vector<WString> tokens = tl::splitCommandLine(commandLine);
  // The first token is the program itself.
  if (!tokens.empty()) tokens.erase(tokens.begin());

  bool silent = false;
  // silent reports whether the option was present. A non-empty returned token is used as the
  // install directory.
  const WString directory = tl::tokenAfter(tokens, kSilenceOption, &silent);
  run_.setModel(silent ? InstallModel::kSilent : InstallModel::kWizard);
  if (!silent) return InstallModel::kWizard;

  // For example, "-silence" alone uses the default directory, and "-silence D:\Apps" installs into
  // D:\Apps.
  if (directory.empty()) initSetupPath();
  else run_.setInstallDirectory(directory);
  logPrintf(L"MixerSetupControl::_analyzeInstallModel, silence mode, setup path is %s",
            run_.installDirectory().c_str());
  return InstallModel::kSilent;
}

void MixerSetupControl::initSetupPath() {
  setSetupPath(defaultInstallDirectory());
  logPrintf(L"Initialized setup path is %s", run_.installDirectory().c_str());
}

void MixerSetupControl::quit(int exitCode) {
  logPrintf(L"Quit application, exit code is %d", exitCode);
  ::PostQuitMessage(exitCode);
}

void MixerSetupControl::runSilentDecompress() {
  if (!isValidInstallPath(run_.installDirectory())) {
    quit(kExitInvalidPath);
    return;
  }
  // Found out now, before anything is written, rather than half way.
  const double needed = core_->requiredMegabytes();
  const double free = freeMegabytes(run_.installDirectory());
  // For example, 120.5 MB free against 250.0 MB needed logs the figures and quits with the same
  // code as an invalid path.
  if (free < needed) {
    logPrintf(L"MixerSetupControl::runSilentDecompress, %.1f MB free on %s, %.1f MB needed.", free,
              run_.installDirectory().c_str(), needed);
    quit(kExitInvalidPath);
    return;
  }
  core_->startDecompress(false);
}

// --- command interface -----------------------------------------------------

void MixerSetupControl::recheck(bool skipSingleInstanceTest) {
  // Stopping first means only one check runs at a time.
  core_->stopCheck();
  core_->startCheck(true, skipSingleInstanceTest);
}

void MixerSetupControl::stopCheck() { core_->stopCheck(); }

void MixerSetupControl::setSetupPath(const std::wstring& path) { run_.setInstallDirectory(path); }

void MixerSetupControl::forceQuit() { core_->forceQuit(); }

void MixerSetupControl::startDecompress(bool newThread) { core_->startDecompress(newThread); }

void MixerSetupControl::stopDecompress() { core_->stopDecompress(); }

void MixerSetupControl::runKivoRun() { core_->runKivoRun(); }

void MixerSetupControl::setAutoRun() { core_->setAutoRun(); }

void MixerSetupControl::viewReleaseNote() { core_->viewReleaseNote(); }

void MixerSetupControl::collectTarlan() { core_->collectTarlan(); }

void MixerSetupControl::finishPageDone() {}

std::wstring MixerSetupControl::fullInstallerAddress() {
  wchar_t address[1024] = {0};
  // The zeroed buffer plus the 1023-character limit keep a terminator in place even when
  // _snwprintf cuts the text short.
  _snwprintf(address, 1023, L"%s/kivomixer/install/%s/KivoMixerSetupFull%s.exe", kDownloadHost,
             kProductVersion, kProductVersion);
  return address;
}

void MixerSetupControl::openFullInstallerPage() {
  ::ShellExecuteW(nullptr, nullptr, fullInstallerAddress().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MixerSetupControl::setHomePage() { core_->setHomePage(); }

void MixerSetupControl::sendInstallStastics() { core_->sendInstallStastics(); }

double MixerSetupControl::requiredMegabytes() { return core_->requiredMegabytes(); }

// --- observer interface ----------------------------------------------------

void MixerSetupControl::onCheckResult(CheckResult result) {
  // Each result either ends a silent run with its own exit code or opens the matching wizard page.
  switch (result) {
    case CR_Success:
      logPrintf(L"Check result is CR_Success, and then prepare to decompress.");
      if (isSilence()) runSilentDecompress();
      else ui_->onPrepareShowMainUI(run_.installDirectory());
      break;
    case CR_SetupExist:
      logPrintf(L"Check result is CR_SetupExist");
      if (isSilence()) quit(kExitSetupExist);
      else ui_->onShowSetupExist();
      break;
    case CR_SetupVirtualCamUsing:
      logPrintf(L"Check result is CR_SetupVirtualCamUsing.");
      if (!isSilence()) ui_->onShowVirtualCamUsers();
      // In wizard mode the notice is shown first; the quit is posted in either mode.
      quit(kExitVirtualCamUsing);
      break;
    case CR_SetupInvalid:
      logPrintf(L"Check result is CR_SetupInvalid");
      if (isSilence()) quit(kExitSetupInvalid);
      else ui_->onShowSetupInvalid();
      break;
  }
}

void MixerSetupControl::onKivoRunning() {
  if (isSilence()) quit(kExitClientRunning);
  else ui_->onShowKivoRunning();
}

void MixerSetupControl::onDecompressProgress(double fraction, const std::wstring& text) {
  if (!isSilence()) ui_->progress(fraction, text);
}

void MixerSetupControl::onDecompressFail(const std::wstring& file) {
  logPrintf(L"MixerSetupControl::onDecompressFail, decompress fail, file is %s", file.c_str());
  if (isSilence()) quit(kExitDecompressFailed);
  else ui_->onShowRetryUI();
}

void MixerSetupControl::onDecompressFinish(DecompressResult result) {
  switch (result) {
    case DR_Success:
      logPrintf(L"MixerSetupControl::onDecompressFinish, DR_Success.");
      // The post-decompress steps run before either the quit or the finish page.
      core_->doAfterDecompress();
      if (isSilence()) quit(kExitOk);
      else ui_->onDecompressFinish();
      break;
    case DR_DecompressInstallFailed:
      logPrintf(L"MixerSetupControl::onDecompressFinish, DR_DecompressInstallFailed.");
      // All decompress failures share one exit code in silent mode; the wizard passes the specific
      // result on to the UI.
      if (isSilence()) quit(kExitDecompressFailed);
      else ui_->onQuitSetup(DR_DecompressInstallFailed);
      break;
    case DR_DecompressComponentFailed:
      logPrintf(L"MixerSetupControl::onDecompressFinish, DR_DecompressComponentFailed.");
      if (isSilence()) quit(kExitDecompressFailed);
      else ui_->onQuitSetup(DR_DecompressComponentFailed);
      break;
    case DR_DownloadComponentFailed:
      logPrintf(L"MixerSetupControl::onDecompressFinish, DR_DownloadComponentFailed.");
      if (isSilence()) quit(kExitDecompressFailed);
      else ui_->onQuitSetup(DR_DownloadComponentFailed);
      break;
  }
}

}  // namespace kivo
