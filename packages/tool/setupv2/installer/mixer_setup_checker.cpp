#include "installer/mixer_setup_checker.h"

#include <windows.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "installer/mixer_setup_decompressor.h"
#include "installer/setup_interfaces.h"

namespace kivo {

namespace {

const DWORD kCompletionDelayMs = 1000;
const std::int32_t kExtractionPollMs = 50;

}  // namespace

MixerSetupChecker::MixerSetupChecker(ISetupObserver* observer)
    : observer_(observer), relay_(this), uiThread_(::GetCurrentThreadId()) {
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
  if (newThread && !observer_->isSilence()) {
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
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, kSetupMutexName);
  if (mutex == nullptr) return false;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return true;
  }
  g_ownMutex = mutex;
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
  if (observer_->isSilence()) {
    logPrintf(L"Check step finish, return [CR_Success].");
    observer_->onCheckResult(CR_Success);
    return;
  }
  if (!checkFile_.empty() && fileExists(checkFile_)) {
    _reportSuccess();
    return;
  }
  std::wstring checkDirectory = installDirectory_;
  appendPath(checkDirectory, L"Check");
  extractCheckFile(checkDirectory);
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

void MixerSetupChecker::extractCheckFile(const std::wstring&) {
  if (!checkExtractor_) checkExtractor_.reset(new MixerSetupDecompressor(observer_));
  // The extractor derives <install directory>Check itself.
  checkExtractor_->extractFilterForCheck(installDirectory_);
}

void MixerSetupChecker::completeCheck() {
  timer_.stop();
  counting_ = false;
  _reportSuccess();
}

void MixerSetupChecker::_reportSuccess() {
  std::wstring file = installDirectory_;
  appendPath(file, L"Check");
  appendPath(file, L"KivoVirtualCam.ax");
  checkFile_ = file;
  observer_->onCheckResult(CR_Success);
}

}  // namespace kivo
