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
//   install_phases.exe shell-link DIR OUT
//       A profile of the shortcut step's platform calls, in a process of
//       its own (so that nothing is loaded yet, as in the installer): COM
//       start, the shell folder look-up, the link object, four saves of
//       one link into DIR and two copies of the first saved file (with the
//       shell told of each), each on its own clock.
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
#include <objbase.h>
#include <psapi.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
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
#include "installer/setup_run.h"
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
  void onCheckResult(kivo::CheckResult) override {}
  void onKivoRunning() override {}
  void onDecompressProgress(double, const std::wstring&) override {}
  void onDecompressFail(const std::wstring&) override {}
  void onDecompressFinish(kivo::DecompressResult result) override {
    result_ = result;
    finished_ = true;
  }
  bool isSilence() const override { return true; }

  bool succeeded() const { return finished_ && result_ == kivo::DR_Success; }

 private:
  kivo::DecompressResult result_ = kivo::DR_Success;
  bool finished_ = false;
};

// MixerSetupCore with each post-install and end-of-run step on the clock.
class TimedCore : public kivo::MixerSetupCore {
 public:
  TimedCore(kivo::ISetupObserver* observer, const kivo::SetupRun& run) : MixerSetupCore(observer, run) {}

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

// This thread's COM apartment, left when the object goes.
class ComApartment {
 public:
  ComApartment() : result_(::CoInitialize(nullptr)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool entered() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// Releases a COM interface when it goes out of scope.
template <typename T>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (pointer != nullptr) pointer->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T* pointer = nullptr;
};

int shellLinkProfile(const std::wstring& directory) {
  ::CreateDirectoryW(directory.c_str(), nullptr);
  std::unique_ptr<ComApartment> com;
  g_clock->time("probe: CoInitialize", [&com] { com.reset(new ComApartment); });
  if (!com->entered()) return 1;
  int result = 1;
  {
    g_clock->time("probe: desktop folder look-up", [] {
      LPITEMIDLIST items = nullptr;
      wchar_t path[MAX_PATH] = {0};
      if (SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOPDIRECTORY, &items))) {
        ::SHGetPathFromIDListW(items, path);
        ::CoTaskMemFree(items);
      }
    });
    Held<IShellLinkW> link;
    Held<IPersistFile> file;
    g_clock->time("probe: CoCreateInstance(ShellLink)", [&link] {
      ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                         reinterpret_cast<void**>(&link.pointer));
    });
    if (link.pointer != nullptr) {
      g_clock->time("probe: SetPath, SetWorkingDirectory, IPersistFile", [&] {
        link.pointer->SetPath((withBackslash(directory) + L"KivoMixer.exe").c_str());
        link.pointer->SetWorkingDirectory(directory.c_str());
        link.pointer->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.pointer));
      });
    }
    if (file.pointer != nullptr) {
      result = 0;
      static const char* const kSaves[] = {"probe: Save, 1st link", "probe: Save, 2nd link", "probe: Save, 3rd link",
                                           "probe: Save, 4th link"};
      for (int i = 0; i < 4; ++i) {
        const std::wstring name = withBackslash(directory) + L"link" + std::to_wstring(i) + L".lnk";
        g_clock->time(kSaves[i], [&] {
          if (FAILED(file.pointer->Save(name.c_str(), TRUE))) result = 1;
        });
      }
      static const char* const kCopies[] = {"probe: copy of the 1st link", "probe: another copy"};
      const std::wstring first = withBackslash(directory) + L"link0.lnk";
      for (int i = 0; i < 2; ++i) {
        const std::wstring name = withBackslash(directory) + L"copy" + std::to_wstring(i) + L".lnk";
        g_clock->time(kCopies[i], [&] {
          if (!::CopyFileW(first.c_str(), name.c_str(), FALSE)) result = 1;
          ::SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW, name.c_str(), nullptr);
        });
      }
    }
  }
  g_clock->time("probe: CoUninitialize", [&com] { com.reset(); });
  return result;
}

int extractOnly(const std::wstring& directory) {
  SilentObserver observer;
  {
    kivo::SetupRun run;
    run.setModel(kivo::InstallModel::kSilent);
    run.setInstallDirectory(withBackslash(directory));
    kivo::MixerSetupDecompressor worker(&observer, run);
    g_clock->time("extraction", [&worker] { worker.start(false); });
  }
  return observer.succeeded() ? 0 : 1;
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
      kivo::MixerSetupControl control(
          [](kivo::ISetupObserver* observer, const kivo::SetupRun& run) { return new TimedCore(observer, run); });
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
  std::unique_ptr<FILE, int (*)(FILE*)> file(::_wfopen(path.c_str(), L"w"), &std::fclose);
  if (!file) return false;
  FILE* const out = file.get();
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
  // Closed here rather than by the holder, so that a failed flush counts.
  return std::fclose(file.release()) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  kivo::restrictDllSearchToSystem32();
  if (argc != 4) {
    std::fprintf(stderr, "usage: install_phases.exe extract|install|shell-link DIR OUT\n");
    return 2;
  }
  const std::wstring mode = argv[1];
  if (mode != L"extract" && mode != L"install" && mode != L"shell-link") return 2;

  // The installer writes its log all the way through; so does this.
  kivo::LogFile::instance().setFileName(L"setupV2.log");
  PhaseClock clock;
  g_clock = &clock;
  const int result = mode == L"extract"   ? extractOnly(argv[2])
                     : mode == L"install" ? installSilently(argv[2])
                                          : shellLinkProfile(argv[2]);
  if (!writeFigures(argv[3], result)) return 3;
  return result;
}
