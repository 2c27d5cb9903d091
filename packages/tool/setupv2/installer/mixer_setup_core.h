// The installation core: owns the checker and the extraction worker and
// runs the post-install steps. Every path it uses comes from the run
// description (SetupRun), which the control owns and outlives the core.
// Its destruction (main thread, end of run) writes the registry values and
// registers the filter, but only when extraction finished in this run.
//
// The run's transaction lives here: the extraction worker opens it and
// rolls it back on failure; doAfterDecompress commits it right after the
// tree is rearranged (the point of no return: before it the previous
// installation is complete, after it the new one is). A transaction still
// open when the core goes (a run cut short) is rolled back.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/rollback/install_transaction.h"
#include "installer/mixer_setup_checker.h"
#include "installer/mixer_setup_decompressor.h"
#include "installer/setup_run.h"

namespace kivo {

class ISetupObserver;

class MixerSetupCore {
 public:
  // |run| is borrowed: the control's, which outlives the core.
  MixerSetupCore(ISetupObserver* observer, const SetupRun& run);
  virtual ~MixerSetupCore();

  MixerSetupCore(const MixerSetupCore&) = delete;
  MixerSetupCore& operator=(const MixerSetupCore&) = delete;

  void startCheck(bool newThread, bool skipSingleInstanceTest = false);
  void stopCheck();
  void startDecompress(bool newThread);
  void stopDecompress();
  void forceQuit();
  virtual void doAfterDecompress();

  // The room the run needs on the install directory's volume, in MiB:
  // every file of the payload, plus the copies the rearrangement makes of
  // some of them, plus a little for the journal. Moving the previous
  // installation aside costs nothing (a rename on its own volume). 0 when
  // the payload cannot be read (the extraction then fails on its own).
  double requiredMegabytes() const;

  // Post-install operations that the windows reach through the control.
  // runKivoRun starts the client with "-reg"; the others are offered to the
  // windows but none of this system's windows calls them.
  virtual void runKivoRun();
  virtual void setAutoRun();
  virtual void viewReleaseNote();
  virtual void collectTarlan();
  virtual void setHomePage();
  virtual void sendInstallStastics();

  const SetupRun& run() const { return run_; }
  const std::wstring& path(SetupPath which) const { return run_.path(which); }
  bool decompressFinished() const { return decompressFinished_; }

 protected:
  // The steps of doAfterDecompress, in their order. None stops the next.
  void _modifyDirStructure();
  virtual void mergeEffectList();
  void _createShortcut();
  void refreshPinnedShortcuts();
  void _do3XUpdate();
  void runInstallstat();
  void writeStateFlags();

  // End-of-run steps, called by the destructor.
  void _writeRegedit();
  void RegsvrAxCom();

  // EstimatedSize of the uninstall entry.
  ULONGLONG estimatedKilobytes() const;

  const std::wstring& axFile() const { return axFile_; }
  InstallTransaction& transaction() { return *transaction_; }
  const std::wstring& appFile() const { return appFile_; }

 private:
  const SetupRun& run_;
  std::unique_ptr<InstallTransaction> transaction_;
  std::unique_ptr<MixerSetupChecker> checker_;
  std::unique_ptr<MixerSetupDecompressor> decompressor_;
  std::wstring axFile_;
  std::wstring reserved1_;
  std::wstring reserved2_;
  bool decompressFinished_ = false;
  std::wstring appFile_;
};

}  // namespace kivo
