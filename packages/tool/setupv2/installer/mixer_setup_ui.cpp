/*
 * Implements the setup bridge as a lazily created singleton. The UI thread creates the check and
 * main windows and records their native handles. The report methods, which worker threads may
 * call, only log and post a message to one of those handles. A message that carries data passes a
 * heap value to the window, which owns it once the post succeeds. If the handle is null or the
 * post fails, the value is freed here.
 */
#include "installer/mixer_setup_ui.h"

#include "common/log/log_file.h"
#include "installer/mixer_check_window.h"
#include "installer/mixer_main_window.h"
#include "installer/setup_types.h"

namespace kivo {
namespace {

// Set only through interlocked operations, so concurrent first calls to instance() agree on one
// object.
MixerSetupUI* volatile g_instance = nullptr;

// Posts to a window that may not exist (or no longer does): the message is
// then lost, as a message to a closed window would be.
bool post(const std::atomic<HWND>& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  // The handle is loaded once, so the null check and the post use the same value.
  HWND target = window.load();
  return target != nullptr && ::PostMessageW(target, message, wParam, lParam);
}

}  // namespace

// Two threads may both see null and each create an object. Only the first compare-exchange stores
// its object, the loser deletes its own, and both return the stored one.
MixerSetupUI* MixerSetupUI::instance() {
  if (g_instance == nullptr) {
    MixerSetupUI* created = new MixerSetupUI();
    if (::InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&g_instance),
                                            created, nullptr) != nullptr) {
      delete created;
    }
  }
  return g_instance;
}

// Swapping in null first means a later instance() builds a fresh object. If nothing was ever
// created, the delete acts on null and does nothing.
void MixerSetupUI::release() {
  MixerSetupUI* old = static_cast<MixerSetupUI*>(
      ::InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&g_instance), nullptr));
  delete old;
}

MixerSetupUI::MixerSetupUI() = default;

// The handles are cleared before the windows are deleted, so posts arriving during destruction are
// dropped rather than sent to dying windows.
MixerSetupUI::~MixerSetupUI() {
  checkHandle_ = nullptr;
  mainHandle_ = nullptr;
  delete checkWindow_.get();
  delete mainWindow_.get();
}

MixerCheckWindow* MixerSetupUI::checkWindow() const { return checkWindow_.get(); }

MixerMainWindow* MixerSetupUI::mainWindow() const { return mainWindow_.get(); }

void MixerSetupUI::showCheckUI() {
  auto* window = new MixerCheckWindow();
  // Replaces any check window held before. The handle is read only after show() has run.
  checkWindow_.reset(window);
  window->setBridge(this);
  window->setControl(control_);
  window->show();
  checkHandle_ = window->handle();
}

void MixerSetupUI::showSetupMainUI(const std::wstring& path) {
  logPrintf(L"MixerSetupUI::showSetupMainUI, setup path is %s", path.c_str());
  auto* window = new MixerMainWindow();
  mainWindow_.reset(window);
  window->setSetupPath(path);
  window->setControl(control_);
  window->show();
  mainHandle_ = window->handle();
}

void MixerSetupUI::setControl(ISetupCommand* control) { control_ = control; }

void MixerSetupUI::onShowRetryUI() {
  logPrintf(L"MixerSetupUI::onShowRetryUI, post message MSG_RETRY_DECOMPRESS to main window.");
  post(mainHandle_, MSG_RETRY_DECOMPRESS);
}

void MixerSetupUI::onShowKivoRunning() {
  logPrintf(L"MixerSetupUI::onShowKivoRunning, post message MSG_KIVO_RUNNING to main window.");
  post(mainHandle_, MSG_KIVO_RUNNING);
}

void MixerSetupUI::onShowAxUsing() {
  logPrintf(L"MixerSetupUI::onShowAxUsing, post message MSG_AX_USIMG to main window.");
  post(checkHandle_, MSG_AX_USIMG);
}

void MixerSetupUI::onShowVirtualCamUsers() {
  // Calls the window directly, not through a posted message, so it must run on the UI thread. Once
  // the window has closed, the guarded pointer reads null and nothing happens.
  if (MixerCheckWindow* window = checkWindow_.get()) window->listVirtualCamUsers();
}

void MixerSetupUI::onShowSetupExist() {
  logPrintf(L"MixerSetupUI::onShowSetupExist, post message MSG_SETUP_EXIST to check window.");
  post(checkHandle_, MSG_SETUP_EXIST);
}

void MixerSetupUI::onShowSetupInvalid() {
  logPrintf(L"MixerSetupUI::onShowSetupInvalid, post message MSG_SETUP_INVALID to check window.");
  post(checkHandle_, MSG_SETUP_INVALID);
}

void MixerSetupUI::progress(double fraction, const std::wstring& text) {
  // When the main window was never shown, nothing is allocated. Otherwise the window receives
  // pointers to the fraction and the text, and both are freed here if the post fails.
  if (mainHandle_.load() == nullptr) return;
  double* value = new double(fraction);
  std::wstring* status = new std::wstring(text);
  if (!post(mainHandle_, MSG_DECOMPRESS_PROGRESS, reinterpret_cast<WPARAM>(value),
            reinterpret_cast<LPARAM>(status))) {
    delete value;
    delete status;
  }
}

void MixerSetupUI::onPrepareShowMainUI(const std::wstring& path) {
  logPrintf(L"MixerSetupUI::onPrepareShowMainUI, post message MSG_SHOW_MAIN_UI to main window.");
  std::wstring* directory = new std::wstring(path);
  // The directory string is sent to the check window's handle and is freed here if it cannot be
  // posted.
  if (!post(checkHandle_, MSG_SHOW_MAIN_UI, reinterpret_cast<WPARAM>(directory))) delete directory;
}

void MixerSetupUI::onDecompressFinish() {
  logPrintf(L"MixerSetupUI::onDecompressFinish, post message MSG_DECOMPRESS_FINISH to main window.");
  post(mainHandle_, MSG_DECOMPRESS_FINISH);
}

void MixerSetupUI::onQuitSetup(DecompressResult result) {
  logPrintf(L"MixerSetupUI::onQuitSetup, post message MSG_QUIT_SETUP to main window.");
  // The result travels in wParam, so the window reads it back as a DecompressResult.
  post(mainHandle_, MSG_QUIT_SETUP, static_cast<WPARAM>(result));
}

}  // namespace kivo
