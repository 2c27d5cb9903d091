// The bridge between the uninstaller's control and its two windows: the
// prompt window that asks (first process) and the main window that shows
// the deletion (the copy). It makes and shows them on the UI thread and
// turns the workers' reports into posted window messages.
//
// Threads: construction, showPromptWindow, showMainWindow and destruction
// on the UI thread; the posting operations on any thread (they read only
// the windows' native handles, published when a window is shown). A
// message to a window that is gone is dropped, and the heap values it
// would have carried are freed here.
//
// A window whose native window cannot be made (no desktop) cannot ask or
// show anything: the run then ends as closing it would - nothing is
// removed without the user's answer, and a deletion already running ends
// the loop when it reports its finish.
//
// Ownership: owns both windows; destroying the bridge destroys the main
// window, then the prompt window.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "uninstaller/uninstall_interfaces.h"

namespace kivo {

class MixerMainWindow;
class MixerPromptWindow;

class MixerUninstallUI {
 public:
  // Create on the UI thread.
  MixerUninstallUI();
  ~MixerUninstallUI();

  MixerUninstallUI(const MixerUninstallUI&) = delete;
  MixerUninstallUI& operator=(const MixerUninstallUI&) = delete;

  void showPromptWindow();
  void showMixerRunning(const std::wstring& text);
  void closePromptWindow();
  void showMainWindow();
  void postCleanProgress(const std::wstring& text, int index, int total);
  void postCleanFinish();
  void setControl(IUninstallCommand* command) { command_ = command; }

  MixerPromptWindow* promptWindow() const { return promptWindow_.get(); }
  MixerMainWindow* mainWindow() const { return mainWindow_.get(); }

 private:
  void endLoop();

  std::unique_ptr<MixerPromptWindow> promptWindow_;
  std::unique_ptr<MixerMainWindow> mainWindow_;
  IUninstallCommand* command_ = nullptr;
  std::atomic<HWND> promptHandle_{nullptr};
  std::atomic<HWND> mainHandle_{nullptr};
  std::atomic<bool> mainMissing_{false};
  DWORD uiThread_;
};

}  // namespace kivo
