// Benchmark program (not a test): the silent installation taken apart into
// phases, each timed with the performance counter.
//
// It carries the same payload as KivoMixerSetup.exe (resource 101, built
// from the same archive) and links the installer's own library, so every
// phase runs the product's code on the product's data:
//
//   install_phases.exe extract DIR OUT
//       The extraction worker alone: MixerSetupDecompressor in its silent
//       body (payload read in place from this program's image, every entry
//       written below DIR), with a silent observer that does nothing.
//   install_phases.exe install DIR OUT
//       A whole silent installation into DIR without the 3 s start-up wait:
//       the control, the check and the extraction as KivoMixerSetup runs
//       them, then each post-install step and each end-of-run step on its
//       own clock.
//
// OUT receives one line per phase, "<phase>\t<milliseconds>", then
// "peak_ws\t<bytes>" (this process's own peak working set) and
// "result\t<exit code>". The program prints nothing else and checks
// nothing; the figures are for scripts/benchmark-payload.sh.
//
// The post-install steps are protected members of MixerSetupCore, so the
// timed core below replays doAfterDecompress step by step. Keep its list in
// the order of MixerSetupCore::doAfterDecompress and of the core's
// destructor; the "install" total is there to show when the two drift
// apart (its sum should match the whole run measured from outside).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/log/log_file.h"
#include "common/system/font_probe.h"
#include "common/system/system_library.h"
#include "installer/mixer_setup_control.h"
#include "installer/mixer_setup_core.h"
#include "installer/mixer_setup_decompressor.h"
#include "installer/setup_interfaces.h"
#include "installer/setup_types.h"
#include "toolkit/app/tl_application.h"

namespace {

// Phases in the order they ran; a phase that runs twice is listed twice.
class PhaseClock {
 public:
  PhaseClock() {
    ::QueryPerformanceFrequency(&frequency_);
    ::QueryPerformanceCounter(&last_);
  }

  // Closes the running phase under |name| and starts the next one.
  void lap(const char* name) {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    phases_.emplace_back(name, 1000.0 * static_cast<double>(now.QuadPart - last_.QuadPart) /
                                   static_cast<double>(frequency_.QuadPart));
    last_ = now;
  }

  // Runs |step| as a phase of its own.
  template <typename Step>
  void time(const char* name, Step&& step) {
    restart();
    step();
    lap(name);
  }

  void restart() { ::QueryPerformanceCounter(&last_); }

  const std::vector<std::pair<std::string, double>>& phases() const { return phases_; }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER last_;
  std::vector<std::pair<std::string, double>> phases_;
};

PhaseClock* g_clock = nullptr;

// The silent control's view of the extraction: no progress shown, no
// client question asked.
class SilentObserver : public kivo::ISetupObserver {
 public:
  void onCheckResult(int) override {}
  void onKivoRunning() override {}
  void onDecompressProgress(double, const std::wstring&) override {}
  void onDecompressFail(const std::wstring&) override {}
  void onDecompressFinish(int result) override { result_ = result; }
  bool isSilence() const override { return true; }

  int result() const { return result_; }

 private:
  int result_ = -1;
};

// MixerSetupCore with each post-install and end-of-run step on the clock.
class TimedCore : public kivo::MixerSetupCore {
 public:
  explicit TimedCore(kivo::ISetupObserver* observer) : MixerSetupCore(observer) {}

  // The base class's destructor runs the end-of-run steps only after its
  // own doAfterDecompress; this one runs them itself, timed, instead.
  ~TimedCore() override {
    if (!finished_) return;
    g_clock->time("end: _writeRegedit", [this] { _writeRegedit(); });
    g_clock->time("end: RegsvrAxCom", [this] { RegsvrAxCom(); });
    g_clock->restart();
  }

  void doAfterDecompress() override {
    g_clock->lap("check + extraction");
    finished_ = true;
    logPrintf(L"MixerSetupCore::doAfterDecompress, decompress finished.");
    g_clock->time("post: _modifyDirStructure", [this] { _modifyDirStructure(); });
    g_clock->time("post: mergeEffectList", [this] { mergeEffectList(); });
    g_clock->time("post: _createShortcut", [this] { _createShortcut(); });
    g_clock->time("post: refreshPinnedShortcuts", [this] { refreshPinnedShortcuts(); });
    g_clock->time("post: _do3XUpdate", [this] { _do3XUpdate(); });
    g_clock->time("post: runInstallstat", [this] { runInstallstat(); });
    g_clock->time("post: sendInstallStastics", [this] { sendInstallStastics(); });
    g_clock->time("post: writeStateFlags", [this] { writeStateFlags(); });
  }

 private:
  bool finished_ = false;
};

std::wstring withBackslash(std::wstring directory) {
  if (directory.empty() || directory.back() != L'\\') directory += L'\\';
  return directory;
}

int extractOnly(const std::wstring& directory) {
  SilentObserver observer;
  {
    kivo::MixerSetupDecompressor worker(&observer);
    worker.setInstallDirectory(withBackslash(directory));
    worker.setSilence(true);
    g_clock->time("extraction", [&worker] { worker.start(false); });
  }
  return observer.result() == kivo::DR_Success ? 0 : 1;
}

int installSilently(const std::wstring& directory) {
  g_clock->time("start-up: log line, font probe", [] {
    logPrintf(L"Setup start, command line is %s", L"-silence (install_phases)");
    kivo::probeFontAvailable();
  });
  int exitCode = -100;
  g_clock->restart();
  {
    tl::TlApplication application;
    {
      kivo::MixerSetupControl control([](kivo::ISetupObserver* observer) { return new TimedCore(observer); });
      g_clock->lap("start-up: application, control");
      // The control takes the whole command line, program name first.
      control.startSetup(L"install_phases.exe -silence \"" + directory + L"\"");
      g_clock->lap("post: quit posted");
      exitCode = application.exec();
      g_clock->lap("message loop");
    }
    g_clock->lap("end: control and core released");
  }
  g_clock->lap("end: application released");
  return exitCode;
}

bool writeFigures(const std::wstring& path, int result) {
  FILE* out = ::_wfopen(path.c_str(), L"w");
  if (out == nullptr) return false;
  double total = 0;
  for (const auto& phase : g_clock->phases()) {
    std::fprintf(out, "%s\t%.3f\n", phase.first.c_str(), phase.second);
    total += phase.second;
  }
  std::fprintf(out, "sum of the phases\t%.3f\n", total);
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  if (::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory))
    std::fprintf(out, "peak_ws\t%lu\n", static_cast<unsigned long>(memory.PeakWorkingSetSize));
  std::fprintf(out, "result\t%d\n", result);
  return std::fclose(out) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  kivo::restrictDllSearchToSystem32();
  if (argc != 4) {
    std::fprintf(stderr, "usage: install_phases.exe extract|install DIR OUT\n");
    return 2;
  }
  const std::wstring mode = argv[1];
  if (mode != L"extract" && mode != L"install") return 2;

  // The installer writes its log all the way through; so does this.
  kivo::LogFile::instance().setFileName(L"setupV2.log");
  PhaseClock clock;
  g_clock = &clock;
  const int result = mode == L"extract" ? extractOnly(argv[2]) : installSilently(argv[2]);
  if (!writeFigures(argv[3], result)) return 3;
  return result;
}
