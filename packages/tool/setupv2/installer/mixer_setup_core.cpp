/*
 * Puts the checker, the extraction worker and the transaction together around one borrowed run,
 * and carries out the post-install sequence. The constructor gives the worker a raw pointer to the
 * transaction. doAfterDecompress sets the finished flag, which later decides whether the
 * destructor writes the registry values and registers the filter. The destructor stops both
 * workers before it frees them, and it frees the transaction last.
 */
#include "installer/mixer_setup_core.h"

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "installer/effect_list_merge.h"
#include "installer/setup_interfaces.h"
#include "installer/setup_settings.h"
#include "installer/statistics/install_statistics.h"
#include "installer/statistics/setup_ini.h"

namespace kivo {

MixerSetupCore::MixerSetupCore(ISetupObserver* observer, const SetupRun& run)
    : run_(run),
      transaction_(new InstallTransaction()),
      checker_(new MixerSetupChecker(observer, run)),
      decompressor_(new MixerSetupDecompressor(observer, run)) {
  // The worker only borrows this pointer, so the transaction has to outlive the worker.
  decompressor_->setTransaction(transaction_.get());
}

MixerSetupCore::~MixerSetupCore() {
  // Only a run whose post-install steps started writes the registry and registers the filter; a
  // run cut short or a failed run skips both.
  if (decompressFinished_) {
    _writeRegedit();
    RegsvrAxCom();
  }
  // Both threads are stopped before anything is freed, so no worker can still be running while the
  // transaction or the run it uses goes away.
  checker_->stop();
  decompressor_->stop();
  checker_.reset();
  decompressor_.reset();
  transaction_.reset();
}

void MixerSetupCore::startCheck(bool newThread, bool skipSingleInstanceTest) {
  checker_->start(newThread, skipSingleInstanceTest);
}

void MixerSetupCore::stopCheck() { checker_->stop(); }

void MixerSetupCore::startDecompress(bool newThread) { decompressor_->start(newThread); }

void MixerSetupCore::stopDecompress() { decompressor_->stop(); }

void MixerSetupCore::forceQuit() { decompressor_->forceQuit(); }

void MixerSetupCore::doAfterDecompress() {
  logPrintf(L"MixerSetupCore::doAfterDecompress, decompress finished.");
  // The flag is set before the steps run, so the destructor's end-of-run work happens even if a
  // later step does nothing.
  decompressFinished_ = true;
  _modifyDirStructure();
  transaction_->commit();
  mergeEffectList();
  _createShortcut();
  refreshPinnedShortcuts();
  _do3XUpdate();
  runInstallstat();
  sendInstallStastics();
  writeStateFlags();
}

void MixerSetupCore::mergeEffectList() {
  kivo::mergeEffectList(path(kPathVersionDir), path(kPathUserDataDir));
}

void MixerSetupCore::sendInstallStastics() {
  // The report exists for this identifier. The wizard's main window makes
  // it when it opens; a silent run has no window, so it is made here (once
  // per user: an existing one is kept).
  ensureMacId();
  // The last argument is always true here, for wizard and silent runs alike.
  const std::wstring address = statisticsAddress(kStatisticsHost, readMacId(), kProductVersion, true);
  sendStatisticsRequest(address);
  logPrintf(L"MixerSetupCore::sendInstallStastics, url %s.", address.c_str());
}

}  // namespace kivo
