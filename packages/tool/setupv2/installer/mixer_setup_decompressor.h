// The extraction worker: closes a running client of the install directory,
// lays the embedded payload down there and reports one DecompressResult to
// the observer.
//
// start(true) runs the wizard body (execute) on a new thread; start(false)
// runs the silent body (_syncDecompress) on the caller's thread. forceQuit
// and stop come from the main thread and only raise flags that the worker
// polls (every 10 ms while waiting for the user, after every entry while
// extracting). Observer calls happen on the worker's thread; on success
// the observer runs the post-install steps inside onDecompressFinish.
//
// The install directory and the mode come from the run description, which
// the control owns and which outlives the worker. The environment check
// uses a worker of its own only for extractFilterForCheck.
#pragma once

#include <windows.h>

#include <string>

#include "common/setup_thread.h"
#include "installer/extract/extract_sink.h"
#include "installer/setup_run.h"
#include "installer/setup_types.h"

namespace kivo {

class ISetupObserver;
class InstallTransaction;

class MixerSetupDecompressor : public SetupThread, public CancelSource {
 public:
  MixerSetupDecompressor(ISetupObserver* observer, const SetupRun& run);
  // Stops the thread, then removes the per-installation data directory if
  // it is empty.
  ~MixerSetupDecompressor() override;

  // true: execute on a new thread (wizard); false: _syncDecompress inline.
  bool start(bool newThread);
  void setObserver(ISetupObserver* observer) { observer_ = observer; }
  // The user agreed to close the running client; the waiting worker does.
  void forceQuit();

  bool silence() const { return run_.silent(); }
  int downloadState() const { return downloadState_; }
  bool componentFlag() const { return componentFlag_ != 0; }

  // The run's transaction (borrowed; the core owns it). With one, the
  // worker opens it before it changes anything, lays the payload down
  // through it and rolls it back when the extraction fails; the core
  // commits it once the tree is rearranged. Without one (check mode,
  // tests) files are written straight.
  void setTransaction(InstallTransaction* transaction) { transaction_ = transaction; }

  // Tests point the worker at another module's payload (default: this
  // program's own).
  void setPayloadModule(HMODULE module) { payloadModule_ = module; }
  HMODULE payloadModule() const { return payloadModule_; }

  // CancelSource: the stop flag.
  bool isCancelled() const override { return stopRequested(); }

  // Check mode for the environment check: writes only the virtual camera
  // filter, to |checkDirectory|\KivoVirtualCam.ax (the run's D\Check), and
  // reports no progress. Runs on the caller's thread.
  bool extractFilterForCheck(const std::wstring& checkDirectory);

  // Loads the payload and extracts it below |baseDirectory|.
  bool _decompress(const std::wstring& baseDirectory, ISetupObserver* observer,
                   const CancelSource* cancel, bool fullInstall);

  // Extracts the archive |bytes| below |baseDirectory| through a
  // CDiskOutputer. With |fullInstall| false only the filter is written.
  static bool extractArchive(const unsigned char* bytes, size_t size, const std::wstring& baseDirectory,
                             ISetupObserver* observer, const CancelSource* cancel, bool fullInstall,
                             InstallTransaction* transaction = nullptr);

  // The running client of this install directory: a KivoMixer.exe whose
  // main module is D\KivoMixer.exe.
  bool _isKivoRunning(DWORD& processId) const;
  // Posts the close message to the client's window, waits 500 ms, and
  // terminates it if it is still there.
  static void _quitKivo(DWORD processId);
  // Closes clients until none is found; gives up (false) after
  // kMaxCloseRounds rounds, when a client survives even termination.
  bool closeRunningClients();
  static const int kMaxCloseRounds = 5;

 protected:
  void run(void* argument) override;

 private:
  void execute();
  void _syncDecompress();
  void report(DecompressResult result);
  // Opens the transaction (when there is one) and logs which version is
  // found in the install directory and which one is being installed.
  bool beginTransaction();
  // A failed run: everything it changed is put back before it reports.
  void undoTransaction();
  const std::wstring& installDirectory() const { return run_.path(kPathInstallDir); }

  ISetupObserver* observer_;
  const SetupRun& run_;
  volatile LONG forceQuit_ = 0;
  int downloadState_ = 0;
  BYTE componentFlag_ = 1;
  HMODULE payloadModule_ = nullptr;
  InstallTransaction* transaction_ = nullptr;
};

}  // namespace kivo
