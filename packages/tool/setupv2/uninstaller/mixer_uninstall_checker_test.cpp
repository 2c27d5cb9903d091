/*
 * Tests MixerUninstallChecker: the notice text, and checks run against a real KivoMixer.exe copied
 * into a scratch folder and started. EventObserver records each callback and its thread under a
 * mutex, because callbacks arrive on the checker's thread while the test reads them. CheckerTest
 * wires a checker to that observer and counts fail actions in a global, and waitFor polls for up
 * to about 5 seconds.
 */
#include "uninstaller/mixer_uninstall_checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/system/process_utils.h"
#include "testing/unit/scratch_dir.h"
#include "toolkit/core/win_handle.h"

namespace {

using kivo::MixerUninstallChecker;

const std::wstring kSampleApp = KIVO_SAMPLE_APP_DIR;

TEST(MixerUninstallCheckerTest, NoticeListsEveryProcessOnItsOwnLine) {
  const std::wstring head =
      L"\u68c0\u6d4b\u5230\u4ee5\u4e0b\u7a0b\u5e8f\u6b63\u5728\u4f7f\u7528kivo\u4f34\u4fa3\u865a\u62df"
      L"\u6444\u50cf\u5934\uff0c\u8bf7\u5148\u5173\u95ed\u4ee5\u4e0b\u7a0b\u5e8f:\r\n\r\n[";
  const std::wstring tail =
      L"]\r\n\r\n\u70b9\u51fb\u201c\u662f\u201d\u91cd\u8bd5\uff0c\u70b9\u51fb\u201c\u5426\u201d\u9000\u51fa"
      L"\u5378\u8f7d\u7a0b\u5e8f\u3002";
  // Duplicate names stay, each on its own line, in the given order.
  EXPECT_EQ(MixerUninstallChecker::virtualCamNotice({L"a.exe", L"a.exe", L"QQ.exe"}),
            head + L"a.exe\na.exe\nQQ.exe" + tail);
  EXPECT_EQ(MixerUninstallChecker::virtualCamNotice({L"one.exe"}), head + L"one.exe" + tail);
}

// What the checker told its observer, in order, and on which thread.
class EventObserver : public kivo::IUninstallObserver {
 public:
  void onKivoMixerRunning() override { add(L"running"); }
  void onCheckPassed() override { add(L"passed"); }
  void onCheckNotice(const std::wstring& text) override { add(L"notice " + text); }
  void onCleanProgress(const std::wstring&, int, int) override { add(L"progress"); }
  void onCleanFinish() override { add(L"finish"); }

  std::vector<std::wstring> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  std::vector<DWORD> threads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }

 private:
  void add(const std::wstring& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
    threads_.push_back(::GetCurrentThreadId());
  }
  mutable std::mutex mutex_;
  std::vector<std::wstring> events_;
  std::vector<DWORD> threads_;
};

// Every test that reads it resets it to 0 first.
int g_failures = 0;
void countFailure() { ++g_failures; }

// A running KivoMixer.exe (the sample client) until the object goes.
class RunningClient {
 public:
  // The sample is copied under the exact name the checker looks for. If CreateProcess fails,
  // process_ stays empty and started() returns false.
  RunningClient() {
    exe_ = dir_ / L"KivoMixer.exe";
    ::CopyFileW((kSampleApp + L"\\3.1.0.5\\KivoMixer.exe").c_str(), exe_.c_str(), FALSE);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::wstring line = L"\"" + exe_ + L"\"";
    if (!::CreateProcessW(exe_.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
      return;
    process_.reset(info.hProcess);
    // Wrapped only so the thread handle gets closed.
    kivo::UniqueHandle thread(info.hThread);
    ::WaitForInputIdle(process_.get(), 5000);
  }
  ~RunningClient() { end(); }
  bool started() const { return process_.valid(); }
  // Waits up to 5 s after terminating so the next snapshot no longer lists the process. The reset
  // turns a second call, such as the destructor's, into a no-op.
  void end() {
    if (!process_) return;
    ::TerminateProcess(process_.get(), 0);
    ::WaitForSingleObject(process_.get(), 5000);
    process_.reset();
  }

 private:
  kivo_test::ScratchDir dir_;
  std::wstring exe_;
  kivo::UniqueHandle process_;
};

bool waitFor(const std::function<bool()>& condition) {
  // 500 rounds of 10 ms is about 5 s; the condition is evaluated once more at the end, so a late
  // success still counts.
  for (int i = 0; i < 500 && !condition(); ++i) ::Sleep(10);
  return condition();
}

// A checker with an observer and a counted fail action; |client| runs
// the installed client when the test needs it.
class CheckerTest : public ::testing::Test {
 protected:
  CheckerTest() : checker(&observer) {
    g_failures = 0;
    checker.setFailAction(&countFailure);
  }

  // Starts the client, then a check that asks, and waits until it does.
  void startAskingAboutARunningClient() {
    client.reset(new RunningClient());
    ASSERT_TRUE(client->started());
    checker.start(true);
    ASSERT_TRUE(waitFor([&] { return checker.waitingForAnswer(); }));
  }

  std::unique_ptr<RunningClient> client;
  // Declared before checker, so it exists when checker receives its address and outlives it.
  EventObserver observer;
  MixerUninstallChecker checker;
};

TEST_F(CheckerTest, NothingRunningPassesTheCheckOnce) {
  checker.start(false);
  EXPECT_EQ(observer.events(), std::vector<std::wstring>{L"passed"});
  EXPECT_EQ(g_failures, 0);
}

TEST_F(CheckerTest, RunningClientIsReportedUntilTheUserRetriesAfterClosingIt) {
  startAskingAboutARunningClient();
  EXPECT_EQ(observer.events(), std::vector<std::wstring>{L"running"});
  // The report comes from the checker's thread, not the test's.
  EXPECT_NE(observer.threads()[0], ::GetCurrentThreadId());

  // "重试" while it still runs: asked again.
  checker.retry();
  // A retry while the client still runs produces a second "running".
  ASSERT_TRUE(waitFor([&] { return observer.events().size() == 2; }));
  ASSERT_TRUE(waitFor([&] { return checker.waitingForAnswer(); }));
  client->end();
  checker.retry();
  // With the client gone, the next retry lets the check pass.
  ASSERT_TRUE(waitFor([&] { return observer.events().size() == 3; }));
  // Stopping after a passed check calls no fail action.
  checker.stop();
  EXPECT_EQ(observer.events(), (std::vector<std::wstring>{L"running", L"running", L"passed"}));
  EXPECT_EQ(g_failures, 0);
}

TEST_F(CheckerTest, StoppingAWaitingCheckFailsIt) {
  startAskingAboutARunningClient();
  // A stop during the wait fails once, and "passed" never arrives.
  checker.stop();
  EXPECT_EQ(observer.events(), std::vector<std::wstring>{L"running"});
  EXPECT_EQ(g_failures, 1);
}

TEST(MixerUninstallCheckerTest, SilentCheckWithoutObserverIgnoresARunningClient) {
  // A silent removal has no one to ask: it goes on (the copy deletes what
  // is not in use).
  RunningClient client;
  ASSERT_TRUE(client.started());
  g_failures = 0;
  // With no observer, execute returns true without looking, so there is no fail and no wait.
  MixerUninstallChecker checker(nullptr);
  checker.setFailAction(&countFailure);
  checker.start(false);
  EXPECT_EQ(g_failures, 0);
  EXPECT_FALSE(checker.waitingForAnswer());
}

}  // namespace
