// The environment check that runs before anything is installed. It reports
// exactly one CheckResult per run to the observer:
//  - another installer holds the single-instance mutex -> CR_SetupExist
//    (on the calling thread);
//  - silent -> CR_Success at once (on the calling thread, the main thread);
//  - wizard -> the virtual camera filter is first extracted into D\Check,
//    then CR_Success arrives 1,000 ms later on the UI thread, from the
//    completion timer (or at once after a retry, when the filter is there).
// The checker is created, started, stopped and destroyed on the UI thread:
// its completion timer is a toolkit timer, which lives there. A toolkit
// timer cannot be armed from the checker thread, so while the thread
// extracts, the timer looks in on it every 50 ms; once the filter is
// written it counts down what is left of the 1,000 ms from that moment.
#pragma once

#include <memory>
#include <string>

#include "common/setup_thread.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

namespace kivo {

class ISetupObserver;
class MixerSetupDecompressor;

// The single-instance mutex of the installer.
constexpr const wchar_t kSetupMutexName[] = L"{F990D2B8-6CAE-AAAE-539B-21B38122ACA7}";

class MixerSetupChecker : public SetupThread {
 public:
  explicit MixerSetupChecker(ISetupObserver* observer);
  ~MixerSetupChecker() override;

  // On a new thread the skip flag is taken over; inline it stays as it is.
  void start(bool newThread, bool skipSingleInstanceTest);
  void setObserver(ISetupObserver* observer) { observer_ = observer; }
  void setInstallDirectory(const std::wstring& directory) { installDirectory_ = directory; }
  // Stops the thread (and waits for it), then the completion timer.
  void stop();

  // Runs on the UI thread when the timer fires.
  void completeCheck();

  const std::wstring& checkFile() const { return checkFile_; }

 protected:
  void run(void* argument) override;
  // Writes the filter from the payload into |checkDirectory|. A failure is
  // logged by the extractor and does not change the check's result.
  virtual void extractCheckFile(const std::wstring& checkDirectory);

 private:
  bool _isSetupExist();
  void _reportSuccess();
  void _onTimer();

  // The completion timer's receiver.
  class TimerRelay : public TlRttiObject {
   public:
    explicit TimerRelay(MixerSetupChecker* checker) : checker_(checker) {}
    void onTimeout() { checker_->_onTimer(); }

   private:
    MixerSetupChecker* checker_;
  };

  std::unique_ptr<MixerSetupDecompressor> checkExtractor_;
  ISetupObserver* observer_;
  std::wstring installDirectory_;
  std::wstring checkFile_;
  TlTimer timer_;
  TimerRelay relay_;
  const DWORD uiThread_;
  bool counting_ = false;  // UI thread: the timer counts the final wait
  // Written by the checker thread, read by the timer on the UI thread.
  volatile LONG extracted_ = 0;
  volatile LONG extractedAt_ = 0;  // GetTickCount when the filter was written
  volatile LONG runFinished_ = 0;
  volatile LONG timerArmed_ = 0;  // set before the thread starts
  unsigned char skipSingleInstanceTest_ = 0;
};

}  // namespace kivo
