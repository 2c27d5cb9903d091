/*
 * Carries out one uninstaller run. It reads the command line into a run model. Depending on the
 * model, it shows the prompt, makes and starts the copy without asking, or deletes the directory
 * given by the copy's "-path". The core holds D and the two workers, and the UI bridge holds the
 * windows. Worker reports come back through the observer methods, which post to the windows or
 * call into the core. Registry values and shortcuts go only after a deletion that really ran.
 */
#include "uninstaller/mixer_uninstall_control.h"

#include <windows.h>
#include <shlwapi.h>

#include "common/log/log_file.h"
#include "toolkit/core/tl_command_line.h"
#include "uninstaller/uninstall_model.h"

namespace kivo {

MixerUninstallControl::MixerUninstallControl()
    : core_(new MixerUninstallCore(this)), ui_(new MixerUninstallUI()) {
  // showPromptWindow hands command_ to the prompt window, so the control must be set here, before
  // any window exists; otherwise the confirm button would have no one to start the check.
  ui_->setControl(this);
}

MixerUninstallControl::~MixerUninstallControl() {
  // A passed check ends the loop before it starts the copy (on the checker
  // thread, through this control): the workers end while the core is still
  // reachable, and only then does the core go.
  core_->stopWorkers();
  // The workers are already stopped, so no report can reach the windows once they are gone.
  core_.reset();
  ui_.reset();
}

void MixerUninstallControl::uninstall() { uninstall(::GetCommandLineW()); }

void MixerUninstallControl::uninstall(const std::wstring& commandLine) {
  core_->sendInstallStastics();
  model_ = _analyzeUninstallModel(commandLine);
  logPrintf(L"MixerUninstallControl::uninstall, run model is %d.", static_cast<int>(model_));

  switch (model_) {
    case kModelPrompt:
      // The first process takes D from its own location; a copy's D comes from "-path" in
      // _analyzeUninstallModel.
      _initPath();
      core_->unRegsvrAxComM();
      ui_->showPromptWindow();
      return;
    case kModelSilent:
      _initPath();
      core_->unRegsvrAxComM();
      core_->setSilent(true);
      // setSilent comes first, so copyParameters gives "-silencedelete" and the copy is also
      // silent. There is no running check; the copy starts inline, and the quit posted next makes
      // exec return at once.
      core_->prepareUninstall();
      ::PostQuitMessage(0);
      return;
    case kModelDelete:
      // The window is shown before the deletion starts so its handle exists; postCleanProgress
      // drops reports while the handle is null.
      ui_->showMainWindow();
      core_->startClean(true);
      return;
    case kModelSilentDelete:
      core_->setSilent(true);
      // The deletion runs inline and the observers were cleared, so no onCleanFinish arrives; the
      // finish actions run here instead.
      core_->startClean(false);
      // A silent removal (what package managers run) must leave the
      // machine as clean as an interactive one.
      finishActions();
      ::PostQuitMessage(0);
      return;
  }
}

UninstallModel MixerUninstallControl::_analyzeUninstallModel(const std::wstring& commandLine) {
  const UninstallRun run = analyzeUninstallModel(
      tl::splitCommandLine(commandLine), [](const std::wstring& path) { return ::PathFileExistsW(path.c_str()) != 0; });
  // D is set only for the deletion models; the first-process models set it in _initPath.
  if (run.model == kModelDelete || run.model == kModelSilentDelete) core_->setPath(run.path);
  return run.model;
}

void MixerUninstallControl::_initPath() {
  wchar_t self[MAX_PATH] = {0};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder = self;
  const std::wstring::size_type cut = folder.rfind(L'\\');
  if (cut != std::wstring::npos) folder.resize(cut + 1);
  logPrintf(L"MixerUninstallControl::_initPath, current path is : %s", folder.c_str());
  core_->setPath(folder);
}

void MixerUninstallControl::finishActions() {
  // When the cleaner refused D, the registry values and shortcuts stay, so a still-installed
  // program keeps working.
  if (!core_->cleanDeletionRan()) return;
  core_->deleteRegeditInfo();
  core_->deleteShortcuts();
}

void MixerUninstallControl::startCheck() { core_->startCheck(true); }

void MixerUninstallControl::onKivoMixerRunning() {
  ui_->showMixerRunning(L"\u8bf7\u9000\u51faKivo\u4f34\u4fa3\uff0c\u518d\u8fdb\u884c\u5378\u8f7d");
}

void MixerUninstallControl::onCheckPassed() {
  ui_->closePromptWindow();
  // This runs on the checker thread. The prompt closes through a posted message, and the copy is
  // made and started on this thread.
  core_->prepareUninstall();
}

void MixerUninstallControl::onCheckNotice(const std::wstring& text) { ui_->showMixerRunning(text); }

void MixerUninstallControl::onCleanProgress(const std::wstring& text, int index, int total) {
  ::Sleep(1);
  ui_->postCleanProgress(text, index, total);
}

void MixerUninstallControl::onCleanFinish() {
  // Registry values and shortcuts are gone before the window shows the finish.
  finishActions();
  ui_->postCleanFinish();
}

}  // namespace kivo
