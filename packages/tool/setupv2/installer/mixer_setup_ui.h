// The bridge between the control and the installer's windows. It owns the
// windows and turns each report into one posted window message (after its
// log line); it never calls a window directly from a worker thread.
//
// showCheckUI, showSetupMainUI, onShowVirtualCamUsers and the destructor
// run on the UI thread; the posting operations may run on any thread (they
// read only the windows' native handles). A message to a window that is
// gone is dropped, and the heap value it would have carried is freed here.
//
// A process-wide singleton: created on first use, released by the control
// (on the UI thread, after the message loop); releasing it destroys the
// windows that are still alive.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "installer/setup_types.h"
#include "toolkit/object/tl_guarded_ptr.h"

namespace kivo {

class ISetupCommand;
class MixerCheckWindow;
class MixerMainWindow;

class MixerSetupUI {
 public:
  static MixerSetupUI* instance();
  static void release();

  virtual ~MixerSetupUI();

  virtual void showCheckUI();
  virtual void showSetupMainUI(const std::wstring& path);
  virtual void setControl(ISetupCommand* control);
  virtual void onShowRetryUI();
  virtual void onShowKivoRunning();
  virtual void onShowAxUsing();
  virtual void onShowVirtualCamUsers();
  virtual void onShowSetupExist();
  virtual void onShowSetupInvalid();
  virtual void progress(double fraction, const std::wstring& text);
  virtual void onPrepareShowMainUI(const std::wstring& path);
  virtual void onDecompressFinish();
  virtual void onQuitSetup(DecompressResult result);

  ISetupCommand* control() const { return control_; }
  MixerCheckWindow* checkWindow() const;
  MixerMainWindow* mainWindow() const;

 protected:
  MixerSetupUI();

 private:
  // The windows delete themselves (later) when they close; the guarded
  // pointers then read null. Workers see only the native handles.
  TlGuardedPtr<MixerCheckWindow> checkWindow_;
  TlGuardedPtr<MixerMainWindow> mainWindow_;
  std::atomic<HWND> checkHandle_{nullptr};
  std::atomic<HWND> mainHandle_{nullptr};
  ISetupCommand* control_ = nullptr;
};

}  // namespace kivo
