// The installer's tests' one stand-in for the control's observer face: it
// records every report, with the thread and time it arrived, and does
// nothing else. Workers may call it from their threads; read the records
// through the accessors (they copy under the lock) while a worker runs.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "installer/setup_interfaces.h"

namespace kivo_test {

class FakeSetupObserver : public kivo::ISetupObserver {
 public:
  struct CheckReport {
    kivo::CheckResult result;
    DWORD thread;
    DWORD tick;
  };

  // |silent|: what isSilence answers (workers ask the run description,
  // not the observer).
  explicit FakeSetupObserver(bool silent = false) : silent_(silent) {}

  void onCheckResult(kivo::CheckResult result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    checks_.push_back({result, ::GetCurrentThreadId(), ::GetTickCount()});
  }
  void onKivoRunning() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++kivoRunning_;
  }
  void onDecompressProgress(double fraction, const std::wstring& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    fractions_.push_back(fraction);
    texts_.push_back(text);
  }
  void onDecompressFail(const std::wstring& file) override {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(file);
  }
  void onDecompressFinish(kivo::DecompressResult result) override {
    std::lock_guard<std::mutex> lock(mutex_);
    finishes_.push_back(result);
  }
  bool isSilence() const override { return silent_; }

  std::vector<CheckReport> checks() const { return copy(checks_); }
  int kivoRunning() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kivoRunning_;
  }
  std::vector<double> fractions() const { return copy(fractions_); }
  std::vector<std::wstring> texts() const { return copy(texts_); }
  std::vector<std::wstring> failures() const { return copy(failures_); }
  std::vector<kivo::DecompressResult> finishes() const { return copy(finishes_); }

 private:
  template <typename T>
  std::vector<T> copy(const std::vector<T>& records) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records;
  }

  const bool silent_;
  mutable std::mutex mutex_;
  std::vector<CheckReport> checks_;
  int kivoRunning_ = 0;
  std::vector<double> fractions_;
  std::vector<std::wstring> texts_;
  std::vector<std::wstring> failures_;
  std::vector<kivo::DecompressResult> finishes_;
};

}  // namespace kivo_test
