// MixerUninstallCore: what the uninstaller removes outside the install
// directory (filter registration, registry values, shortcuts) and the
// removal's statistics request.
#include <windows.h>
#include <shlobj.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/product/product_locations.h"
#include "common/system/process_utils.h"
#include "common/system/shell_folder.h"
#include "common/statistics/install_statistics.h"
#include "common/statistics/setup_ini.h"
#include "toolkit/core/win_handle.h"
#include "toolkit/io/tl_file.h"
#include "uninstaller/mixer_uninstall_core.h"
#include "uninstaller/uninstall_settings.h"

namespace kivo {
namespace {

std::wstring registeredFilter() {
  UniqueRegKey key;
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKivoKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
    return std::wstring();
  key.reset(opened);
  wchar_t value[MAX_PATH + 1] = {0};
  DWORD type = 0;
  DWORD bytes = MAX_PATH * sizeof(wchar_t);
  const LONG result =
      ::RegQueryValueExW(key.get(), L"AxFile", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  // Written without a terminating zero: the byte count gives the length.
  if (result != ERROR_SUCCESS || type != REG_SZ) return std::wstring();
  std::wstring text(value, bytes / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

bool startsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  return !prefix.empty() && text.size() > prefix.size() &&
         ::lstrcmpiW(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

bool shellFolder(int csidl, std::wstring& path) {
  path = shellFolderPath(csidl);
  return !path.empty();
}

}  // namespace

std::wstring MixerUninstallCore::filterPath() const {
  // The installer registers the filter from where it put it (the AxFile
  // value: D\Stable\..., possibly numbered); only a path inside this D
  // counts, so that running a stray copy elsewhere leaves a real
  // installation's filter alone.
  const std::wstring registered = registeredFilter();
  if (startsWithIgnoringCase(registered, path_) && TlFile::exists(registered.c_str())) return registered;
  return path_ + kUninstallVersion + L"\\KivoVirtualCam.ax";
}

std::wstring MixerUninstallCore::unregisterCommand(const std::wstring& filter) {
  return L"regsvr32 -s -u \"" + filter + L"\"";
}

void MixerUninstallCore::unRegsvrAxComM() {
  const std::wstring filter = filterPath();
  if (!TlFile::exists(filter.c_str())) {
    logPrintf(L"KivoUninstallCore::unRegsvrAxComM, file %s not exist.", filter.c_str());
    return;
  }
  const std::wstring command = unregisterCommand(filter);
  logPrintf(L"KivoUninstallCore::unRegsvrAxComM, order is %s", command.c_str());

  // Wide all the way: a path outside the ANSI code page must reach
  // regsvr32 intact.
  logPrintf(L"KivoUninstallCore::unRegsvrAxComM, ret is %d", startRegsvr32(command));
}

void MixerUninstallCore::deleteRegeditInfo() {
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &opened) == ERROR_SUCCESS) {
    UniqueRegKey run(opened);
    ::RegDeleteValueW(run.get(), L"KivoMixer");
  }
  if (::RegDeleteKeyW(HKEY_CURRENT_USER, kKivoComKey) != ERROR_SUCCESS)
    logPrintf(L"MixerUninstallCore::deleteRegeditInfo, Failed to delete STR_KIVOMIXER_COM_REG_LOCATION");
  ::RegDeleteKeyW(HKEY_CURRENT_USER, kKivoKey);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, kUninstallKey);
  // The installer writes the entry under HKEY_LOCAL_MACHINE (this 32-bit
  // program sees the same 32-bit view); without this, Programs and
  // Features keeps listing a removed product.
  const LONG machine = ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
  if (machine != ERROR_SUCCESS && machine != ERROR_FILE_NOT_FOUND)
    logPrintf(L"MixerUninstallCore::deleteRegeditInfo, Failed to delete the uninstall entry, error is %d",
              static_cast<int>(machine));
}

void MixerUninstallCore::deleteShortcuts() {
  std::wstring desktop;
  if (!shellFolder(CSIDL_DESKTOPDIRECTORY, desktop)) return;
  ::DeleteFileW((desktop + L"\\" + kLinkName).c_str());

  std::wstring programs;
  if (!shellFolder(CSIDL_PROGRAMS, programs)) return;
  const std::wstring group = programs + L"\\" + kGroupName;
  ::DeleteFileW((group + L"\\" + kLinkName).c_str());
  ::DeleteFileW((group + L"\\" + kUninstallLinkName).c_str());
  ::RemoveDirectoryW(group.c_str());

  std::wstring startMenu;
  if (!shellFolder(CSIDL_STARTMENU, startMenu)) return;
  ::DeleteFileW((startMenu + L"\\" + kLinkName).c_str());
}

void MixerUninstallCore::sendInstallStastics() {
  const std::wstring address = statisticsAddress(kStatisticsHost, readMacId(), kUninstallVersion, false);
  logPrintf(L"MixerSetupCore::sendInstallStastics, url %s.", address.c_str());
  sendStatisticsRequest(address);
}

}  // namespace kivo
