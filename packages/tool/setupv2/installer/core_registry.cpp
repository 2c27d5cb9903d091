// MixerSetupCore: the registry values of an installation. They are written
// at the end of the run, and only when extraction finished in this run, so
// an installer killed half-way leaves no entry that points at nothing.
#include <windows.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/product/product_locations.h"
#include "installer/mixer_setup_core.h"
#include "installer/setup_settings.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// RegCreateKeyW into an owner; an empty owner when it fails.
UniqueRegKey createKey(HKEY root, const wchar_t* path) {
  HKEY key = nullptr;
  if (::RegCreateKeyW(root, path, &key) != ERROR_SUCCESS) return UniqueRegKey();
  return UniqueRegKey(key);
}

UniqueRegKey openKey(HKEY root, const wchar_t* path, REGSAM access) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(root, path, 0, access, &key) != ERROR_SUCCESS) return UniqueRegKey();
  return UniqueRegKey(key);
}

// REG_SZ of two bytes per character and no terminating zero, as the client
// and the uninstaller have always read them.
void setText(HKEY key, const wchar_t* name, const std::wstring& value) {
  ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() * sizeof(wchar_t)));
}

void setNumber(HKEY key, const wchar_t* name, DWORD value) {
  ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace

void MixerSetupCore::_writeRegedit() {
  if (UniqueRegKey key = createKey(HKEY_CURRENT_USER, kKivoKey)) {
    setText(key.get(), L"InstallDir", path(kPathInstallDir));
    setText(key.get(), L"AxFile", axFile_);
    setText(key.get(), L"kivoMixerFile", appFile_);
  } else {
    logPrintf(L"MixerSetupCore::_writeRegedit, RegCreateKey STR_KIVO_REG_LOCATION fail.");
  }

  if (UniqueRegKey key = createKey(HKEY_CURRENT_USER, kKivoComKey)) {
    setText(key.get(), L"InstallDir", path(kPathRootExe));
  } else {
    logPrintf(L"MixerSetupCore::_writeRegedit, RegCreateKey STR_KIVOMIXER_COM_REG_LOCATION fail.");
  }

  // A 32-bit program: this lands in the 32-bit view (Wow6432Node).
  if (UniqueRegKey entry = createKey(HKEY_LOCAL_MACHINE, kUninstallKey)) {
    const HKEY key = entry.get();
    const std::wstring uninstaller = path(kPathUninstaller);
    // Quoted: Windows runs this value, and an unquoted path with a blank
    // (C:\Users\Wang Wei\...) could start C:\Users\Wang.exe instead.
    setText(key, L"UninstallString", L"\"" + uninstaller + L"\"");
    setText(key, L"DisplayName", kDisplayName);
    setText(key, L"DisplayIcon", uninstaller);
    setText(key, L"Publisher", kPublisherName);
    setText(key, L"URLInfoAbout", kPublisherSite);
    setText(key, L"DisplayVersion", kProductVersion);
    // What Programs and Features and package managers also read.
    setText(key, L"InstallLocation", path(kPathInstallDir));
    setText(key, L"QuietUninstallString", L"\"" + uninstaller + L"\" -silence");
    setNumber(key, L"EstimatedSize", static_cast<DWORD>(estimatedKilobytes()));
    setNumber(key, L"NoModify", 1);
    setNumber(key, L"NoRepair", 1);
  } else {
    logPrintf(L"MixerSetupCore::_writeRegedit, RegCreateKey strUninstallKey fail.");
  }
}

ULONGLONG MixerSetupCore::estimatedKilobytes() const {
  // What the installation occupies on disk, rounded up to whole KiB.
  std::wstring directory = path(kPathInstallDir);
  if (!directory.empty() && directory.back() == L'\\') directory.pop_back();
  return (treeBytes(directory) + 1023) / 1024;
}

void MixerSetupCore::setHomePage() {
  const UniqueRegKey key = openKey(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\Main", KEY_WRITE);
  if (!key) return;
  setText(key.get(), L"Start Page", kPublisherSite);
}

void MixerSetupCore::setAutoRun() {
  const UniqueRegKey key = openKey(HKEY_CURRENT_USER, kRunKey, KEY_ALL_ACCESS);
  if (!key) return;
  logPrintf(L"MixerSetupCore::setAutoRun, write REGEDIT (auto run Kivo).");
  setText(key.get(), L"KivoMixer", path(kPathRootExe));
}

}  // namespace kivo
