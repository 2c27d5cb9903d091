/*
 * Provides the extraction worker's two bodies and the extraction path they share. Each body ends
 * with one report to the observer, except when execute is stopped while waiting for a running
 * client. Both bodies load the payload resource and open the transaction. In a wizard run they
 * also clear old files, then extract through extractArchive and roll back on failure.
 * extractFilterForCheck uses the same path with no observer, no cancel source and no transaction.
 */
#include "installer/mixer_setup_decompressor.h"

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "installer/clean_up_file.h"
#include "installer/disk_outputer.h"
#include "installer/extract/archive_extraction.h"
#include "installer/extraction_threads.h"
#include "installer/payload_resource.h"
#include "installer/setup_interfaces.h"
#include "installer/setup_settings.h"
#include "common/product/launcher_info.h"
#include "common/rollback/install_transaction.h"

namespace kivo {
namespace {

// start()'s argument tells run() which body to take.
int g_threadMarker = 0;

}  // namespace

MixerSetupDecompressor::MixerSetupDecompressor(ISetupObserver* observer, const SetupRun& run)
    : observer_(observer), run_(run) {}

MixerSetupDecompressor::~MixerSetupDecompressor() {
  // The thread is stopped first, so it cannot write into the directory while the destructor
  // removes it.
  stop();
  // Only an installation directory has a data directory of its own (and
  // without one dataDirectoryFor would name the user data directory).
  if (run_.installDirectory().empty()) return;
  const std::wstring data = dataDirectoryFor(installDirectory());
  // RemoveDirectoryW only removes an empty directory, so a data directory that holds files stays
  // in place.
  if (!data.empty()) ::RemoveDirectoryW(data.c_str());
}

bool MixerSetupDecompressor::start(bool newThread) {
  return SetupThread::start(newThread, newThread ? &g_threadMarker : nullptr);
}

void MixerSetupDecompressor::run(void* argument) {
  // Any argument other than the marker's address, including nullptr, selects the silent body.
  if (argument == &g_threadMarker) execute();
  else _syncDecompress();
}

void MixerSetupDecompressor::forceQuit() {
  logPrintf(L"MixerSetupDecompressor::forceQuit, User want to force quit Kivo.");
  ::InterlockedExchange(&forceQuit_, 1);
}

void MixerSetupDecompressor::report(DecompressResult result) {
  if (observer_ != nullptr) observer_->onDecompressFinish(result);
}

bool MixerSetupDecompressor::beginTransaction() {
  const std::vector<WString> found = readLauncherVersionFolders(installDirectory());
  logPrintf(L"MixerSetupDecompressor, version found in %s is %s, installing %s.", installDirectory().c_str(),
            found.empty() ? L"none" : found.front().c_str(), kProductVersion);
  // With no transaction attached there is nothing to open, so the run goes on and writes its files
  // straight to disk.
  if (transaction_ == nullptr) return true;
  return transaction_->begin(installDirectory());
}

void MixerSetupDecompressor::undoTransaction() {
  if (transaction_ != nullptr) transaction_->rollback();
}

void MixerSetupDecompressor::execute() {
  logPrintf(L"MixerSetupDecompressor::execute, aync decompress.");
  bool clientsClosed = true;
  DWORD processId = 0;
  // A wizard run with a client open waits here until the user agrees to close it or the run is
  // stopped, polling every 10 ms.
  if (_isKivoRunning(processId)) {
    if (observer_ != nullptr) observer_->onKivoRunning();
    while (!stopRequested()) {
      // Compare-exchange of 0 with 0 is an atomic read that leaves the flag unchanged.
      if (::InterlockedCompareExchange(&forceQuit_, 0, 0) != 0) {
        clientsClosed = closeRunningClients();
        break;
      }
      ::Sleep(10);
    }
  }
  // A stop during the wait ends the body with no report and before any file is touched.
  if (stopRequested()) return;

  bool ok = false;
  // If the clients could not all be closed, no transaction is opened and the run reports an
  // install failure.
  if (clientsClosed && beginTransaction()) {
    if (!silence()) cleanUpFile(installDirectory(), transaction_);
    // The worker passes itself as the cancel source, so a stop is seen after each entry.
    ok = _decompress(installDirectory(), observer_, this, true);
  }
  if (!ok) {
    undoTransaction();
    logPrintf(L"MixerSetupDecompressor::execute, _decompress return false.");
    report(DR_DecompressInstallFailed);
    return;
  }
  if (!silence()) downloadState_ = 0;
  report(DR_Success);
}

void MixerSetupDecompressor::_syncDecompress() {
  logPrintf(L"MixerSetupDecompressor::_syncDecompress begin [silence model].");
  DWORD processId = 0;
  // Only a wizard run reports a running client here and ends; a silent run goes on to extraction
  // without checking.
  if (observer_ != nullptr && !silence() && _isKivoRunning(processId)) {
    logPrintf(L"MixerSetupDecompressor::_syncDecompress, _isKivoRunning return true.");
    observer_->onKivoRunning();
    return;
  }
  PayloadResource payload;
  if (!payload.load(payloadModule_)) {
    report(DR_DecompressInstallFailed);
    return;
  }
  bool ok = beginTransaction();
  if (ok) {
    if (!silence()) cleanUpFile(installDirectory(), transaction_);
    // No cancel source is passed, so a silent extraction cannot be stopped partway.
    ok = extractArchive(payload.bytes(), payload.size(), installDirectory(), observer_, nullptr, true, transaction_);
  }
  if (!ok) undoTransaction();
  report(ok ? DR_Success : DR_DecompressInstallFailed);
}

bool MixerSetupDecompressor::_decompress(const std::wstring& baseDirectory, ISetupObserver* observer,
                                         const CancelSource* cancel, bool fullInstall) {
  PayloadResource payload;
  if (!payload.load(payloadModule_)) {
    logPrintf(L"MixerSetupDecompressor::_decompress, _load7zDataFromResource fail.");
    return false;
  }
  return extractArchive(payload.bytes(), payload.size(), baseDirectory, observer, cancel, fullInstall,
                        fullInstall ? transaction_ : nullptr);
}

bool MixerSetupDecompressor::extractFilterForCheck(const std::wstring& checkDirectory) {
  return _decompress(checkDirectory, nullptr, nullptr, false);
}

bool MixerSetupDecompressor::extractArchive(const unsigned char* bytes, size_t size,
                                            const std::wstring& baseDirectory, ISetupObserver* observer,
                                            const CancelSource* cancel, bool fullInstall,
                                            InstallTransaction* transaction) {
  CDiskOutputer sink(baseDirectory, observer, cancel, transaction);
  const ExtractOutcome outcome = extractEntries(bytes, size, sink, cancel, fullInstall, extractionThreads());
  // An entry whose name would land outside the base directory gets its own log line; the result
  // still comes from outcome.ok().
  if (!outcome.refusedName.empty()) {
    logPrintf(L"MixerSetupDecompressor::extractArchive, entry %s would leave the install directory, archive refused.",
              outcome.refusedName.c_str());
  } else if (!outcome.ok()) {
    logPrintf(L"MixerSetupDecompressor::extractArchive, extraction failed, error is %d.", outcome.error);
  }
  return outcome.ok();
}


}  // namespace kivo
