// MixerSetupCore: what the installation does with its data files after
// extraction: the program and the filter copies, and the state flags that
// the client reads from setup.ini.
#include <windows.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "installer/extract/archive_extraction.h"
#include "installer/mixer_setup_core.h"
#include "installer/payload_resource.h"
#include "installer/setup_settings.h"
#include "installer/statistics/setup_ini.h"

namespace kivo {
namespace {

// Copied from the version directory into D\Stable, in this order.
const wchar_t* const kStableFiles[] = {L"KivoVirtualCam.ax", L"mpasplitter.ax", L"avcodec-53.dll",
                                       L"swscale-2.dll", L"avutil-51.dll"};

// A loaded filter blocks its file; each retry takes the next free number.
// Enough for any realistic number of programs holding old copies, and a
// bound so that a failing disk cannot keep the loop going.
const int kMaxFilterCopies = 1000;

bool copyLogged(InstallTransaction& transaction, const std::wstring& source, const std::wstring& destination,
                bool& inUse) {
  const bool ok = transaction.copyFile(source, destination, inUse);
  logPrintf(L"MixerSetupCore::_modifyDirStructure, copy [%s] to [%s] , result is %d, bFileInUsed=%d",
            source.c_str(), destination.c_str(), ok ? 1 : 0, inUse ? 1 : 0);
  return ok;
}

const wchar_t kRuntimeFolder[] = L"Microsoft.VC90.CRT";

bool startsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether an archive entry is one that _modifyDirStructure copies once
// more (it then takes its room twice).
bool isRearranged(const WString& name) {
  const std::wstring version = std::wstring(L"install/") + kProductVersion + L"/";
  if (!startsWith(name, version)) return false;
  const std::wstring rest = name.substr(version.size());
  if (rest == L"KivoMixer.exe" || startsWith(rest, std::wstring(kRuntimeFolder) + L"/")) return true;
  for (const wchar_t* stable : kStableFiles) {
    if (rest == stable) return true;
  }
  return false;
}

// The journal and the directories' own entries.
const double kReserveMegabytes = 1.0;
// Files take whole clusters: 4 KiB is what NTFS gives volumes of any usual
// size (and a memory page, on the test machines' RAM drives).
const unsigned kClusterBytes = 4096;

}  // namespace

double MixerSetupCore::requiredMegabytes() const {
  PayloadResource payload;
  if (!payload.load(decompressor_->payloadModule(), true)) return 0.0;
  const ArchiveSizes sizes = archiveUnpackedSizes(payload.bytes(), payload.size(), isRearranged, kClusterBytes);
  if (sizes.error != 0) return 0.0;
  return static_cast<double>(sizes.files + sizes.selected) / 1048576.0 + kReserveMegabytes;
}

void MixerSetupCore::_modifyDirStructure() {
  const std::wstring& versionDir = path(kPathVersionDir);
  const std::wstring& stableDir = path(kPathStableDir);
  // Through the transaction: what this replaces of an older installation
  // comes back if the run is undone.
  InstallTransaction& transaction = *transaction_;
  if (!fileExists(stableDir)) transaction.createDirectories(stableDir);

  bool inUse = false;
  transaction.copyFile(path(kPathVersionExe), path(kPathRootExe), inUse);
  std::wstring runtimeFrom = versionDir;
  std::wstring runtimeTo = path(kPathInstallDir);
  appendPath(runtimeFrom, kRuntimeFolder);
  appendPath(runtimeTo, kRuntimeFolder);
  transaction.copyDirectory(runtimeFrom, runtimeTo);

  axFile_.clear();
  for (const wchar_t* name : kStableFiles) {
    std::wstring source = versionDir;
    std::wstring destination = stableDir;
    appendPath(source, name);
    appendPath(destination, name);
    const bool ok = copyLogged(transaction, source, destination, inUse);
    if (std::wstring(name) != L"KivoVirtualCam.ax") continue;
    if (ok) {
      axFile_ = destination;
      continue;
    }
    for (int counter = 1; inUse && counter <= kMaxFilterCopies; ++counter) {
      const std::wstring numbered = destination + std::to_wstring(counter);
      if (copyLogged(transaction, source, numbered, inUse)) {
        axFile_ = numbered;
        break;
      }
    }
  }
}

void MixerSetupCore::writeStateFlags() {
  setIniValue(L"IfInstalled", L"0");
  setIniValue(L"NeedCleanOldVersion", L"1");
  setIniValue(L"EnableShowGuideWindow", run_.silent() ? L"0" : L"1");
}

}  // namespace kivo
