#include "installer/mixer_setup_checker.h"

#include <windows.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/rollback/interrupted_run.h"
#include "installer/mixer_setup_decompressor.h"
#include "installer/setup_interfaces.h"
#include "toolkit/core/win_handle.h"

namespace kivo {

namespace {

const DWORD kCompletionDelayMs = 1000;
const std::int32_t kExtractionPollMs = 50;

}  // namespace

MixerSetupChecker::MixerSetupChecker(ISetupObserver* observer, const SetupRun& run)
    : observer_(observer), run_(run), relay_(this), uiThread_(::GetCurrentThreadId()) {
  timer_.timeout.connect(&relay_, &TimerRelay::onTimeout);
}

MixerSetupChecker::~MixerSetupChecker() {
  // The thread uses the extractor and the flags: it goes first.
  stop();
}

void MixerSetupChecker::stop() {
  SetupThread::stop();
  timer_.stop();
  counting_ = false;
}

void MixerSetupChecker::start(bool newThread, bool skipSingleInstanceTest) {
  if (newThread) skipSingleInstanceTest_ = skipSingleInstanceTest ? 1 : 0;
  stop();
  extracted_ = 0;
  runFinished_ = 0;
  // A wizard check on its own thread ends with the timer: look in on the
  // thread until it has written the filter.
  if (newThread && !run_.silent()) {
    timer_.start(kExtractionPollMs);
    if (!timer_.isActive()) logPrintf(L"MixerSetupChecker::start, the completion timer cannot run.");
  }
  timerArmed_ = timer_.isActive() ? 1 : 0;
  SetupThread::start(newThread);
}

namespace {

// The mutex this process holds once it has claimed to be the running
// installer. Kept open on purpose for the life of the process; the system
// releases it at exit.
HANDLE g_ownMutex = nullptr;

}  // namespace

bool MixerSetupChecker::_isSetupExist() {
  // A later check of the same process (a second checker, a retry) must not
  // mistake this installer's own mutex for another installer's.
  if (g_ownMutex != nullptr) return false;
  UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, kSetupMutexName));
  if (!mutex) return false;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) return true;
  g_ownMutex = mutex.release();
  return false;
}

void MixerSetupChecker::run(void*) {
  struct Finished {
    volatile LONG* flag;
    ~Finished() { ::InterlockedExchange(flag, 1); }
  } finished{&runFinished_};
  if (!skipSingleInstanceTest_ && _isSetupExist()) {
    logPrintf(L"Check step, _isSetupExist return false [CR_SetupExist].");
    observer_->onCheckResult(CR_SetupExist);
    return;
  }
  // Once this process holds the mutex it is the one installer: whatever a
  // run that died left behind is finished first, before this run writes
  // anything (the filter below included). Without the mutex (a retry that
  // skipped the test) another installer's live journal may be there.
  static volatile LONG recovered = 0;
  if (g_ownMutex != nullptr && ::InterlockedExchange(&recovered, 1) == 0) recoverInterruptedRuns();
  if (run_.silent()) {
    logPrintf(L"Check step finish, return [CR_Success].");
    observer_->onCheckResult(CR_Success);
    return;
  }
  if (!checkFile_.empty() && fileExists(checkFile_)) {
    _reportSuccess();
    return;
  }
  extractCheckFile(run_.path(kPathCheckDir));
  if (::GetCurrentThreadId() == uiThread_) {
    counting_ = true;
    timer_.start(static_cast<std::int32_t>(kCompletionDelayMs));
    if (!timer_.isActive()) completeCheck();
    return;
  }
  if (!timerArmed_) {
    // No timer to wait for: better an early answer than none.
    _reportSuccess();
    return;
  }
  ::InterlockedExchange(&extractedAt_, static_cast<LONG>(::GetTickCount()));
  ::InterlockedExchange(&extracted_, 1);
}

void MixerSetupChecker::_onTimer() {
  if (counting_) {
    completeCheck();
    return;
  }
  if (extracted_) {
    const DWORD waited = ::GetTickCount() - static_cast<DWORD>(extractedAt_);
    if (waited >= kCompletionDelayMs) {
      completeCheck();
      return;
    }
    counting_ = true;
    timer_.start(static_cast<std::int32_t>(kCompletionDelayMs - waited));
    return;
  }
  // The thread ended without writing the filter (another installer, a
  // retry that found it, a stop): nothing to complete.
  if (runFinished_) timer_.stop();
}

void MixerSetupChecker::extractCheckFile(const std::wstring& checkDirectory) {
  if (!checkExtractor_) checkExtractor_.reset(new MixerSetupDecompressor(observer_, run_));
  checkExtractor_->extractFilterForCheck(checkDirectory);
}

void MixerSetupChecker::completeCheck() {
  timer_.stop();
  counting_ = false;
  _reportSuccess();
}

void MixerSetupChecker::_reportSuccess() {
  std::wstring file = run_.path(kPathCheckDir);
  appendPath(file, L"KivoVirtualCam.ax");
  checkFile_ = file;
  observer_->onCheckResult(CR_Success);
}

}  // namespace kivo
