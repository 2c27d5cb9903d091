/*
 * Links the control to its two windows. Windows are made on the UI thread, and their native
 * handles are published in atomics, so worker threads can post messages without touching the
 * window objects. Heap payloads of a post that fails are freed here. When a window cannot be made,
 * the loop ends by posting WM_QUIT to the thread recorded at construction.
 */
#include "uninstaller/mixer_uninstall_ui.h"

#include "common/log/log_file.h"
#include "uninstaller/mixer_main_window.h"
#include "uninstaller/mixer_prompt_window.h"

namespace kivo {

namespace {

// This is false both for a null handle and for a failed PostMessageW; postCleanProgress relies on
// that to free its payload.
bool post(const std::atomic<HWND>& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  HWND target = window.load();
  return target != nullptr && ::PostMessageW(target, message, wParam, lParam) != 0;
}

}  // namespace

// endLoop posts to this thread, so the bridge must be built on the thread that runs the message
// loop.
MixerUninstallUI::MixerUninstallUI() : uiThread_(::GetCurrentThreadId()) {}

MixerUninstallUI::~MixerUninstallUI() {
  // The handles are cleared first, so a post that arrives late finds null instead of a destroyed
  // window.
  mainHandle_ = nullptr;
  promptHandle_ = nullptr;
  mainWindow_.reset();
  promptWindow_.reset();
}

// A thread message is used rather than PostQuitMessage, because postCleanFinish may run on the
// cleaner thread.
void MixerUninstallUI::endLoop() { ::PostThreadMessageW(uiThread_, WM_QUIT, 0, 0); }

void MixerUninstallUI::showPromptWindow() {
  promptWindow_.reset(new MixerPromptWindow());
  promptWindow_->setControl(command_);
  promptWindow_->show();
  promptHandle_ = promptWindow_->handle();
  if (promptHandle_.load() == nullptr) {
    logPrintf(L"MixerUninstallUI::showPromptWindow, the window could not be made; nothing is removed.");
    endLoop();
  }
}

void MixerUninstallUI::showMixerRunning(const std::wstring&) { post(promptHandle_, MSG_UNINSTALL_MIXER_RUNNING); }

void MixerUninstallUI::closePromptWindow() { post(promptHandle_, MSG_UNINSTALL_CHECK_PASSED); }

void MixerUninstallUI::showMainWindow() {
  mainWindow_.reset(new MixerMainWindow());
  mainWindow_->show();
  mainHandle_ = mainWindow_->handle();
  if (mainHandle_.load() == nullptr) {
    logPrintf(L"MixerUninstallUI::showMainWindow, the window could not be made.");
    // The loop is not ended yet, because the deletion is already running; postCleanFinish ends it
    // when the finish arrives.
    mainMissing_ = true;
  }
}

void MixerUninstallUI::postCleanProgress(const std::wstring& text, int index, int total) {
  if (mainHandle_.load() == nullptr) return;
  std::wstring* path = new std::wstring(text);
  // For example, index 3 of total 4 posts 0.75 together with a heap copy of the path.
  double* value = new double(static_cast<double>(index) / total);
  if (!post(mainHandle_, MSG_UNINSTALL_PROGRESS, reinterpret_cast<WPARAM>(path), reinterpret_cast<LPARAM>(value))) {
    delete path;
    delete value;
  }
}

void MixerUninstallUI::postCleanFinish() {
  if (mainMissing_) {
    endLoop();
    return;
  }
  post(mainHandle_, MSG_UNINSTALL_FINISH);
}

}  // namespace kivo
