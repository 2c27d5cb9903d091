#include "installer/clean_up_file.h"

#include <windows.h>

#include <vector>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/files/install_guard.h"
#include "common/product/launcher_info.h"
#include "common/rollback/install_transaction.h"
#include "installer/old_client_files.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// InstallDir of |root|'s key (created when missing, as older installers
// expect), or empty.
std::wstring registeredInstallDir(HKEY root) {
  HKEY created = nullptr;
  if (::RegCreateKeyW(root, kKivoKey, &created) != ERROR_SUCCESS) return std::wstring();
  const UniqueRegKey key(created);
  wchar_t value[1024] = {0};
  DWORD size = sizeof value - sizeof(wchar_t);  // room for a terminator the value may lack
  DWORD type = 0;
  const LONG rc = ::RegQueryValueExW(key.get(), L"InstallDir", nullptr, &type,
                                     reinterpret_cast<BYTE*>(value), &size);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return std::wstring();
  return value;
}

// The version directories that the installation's Launcher.xml lists and
// that exist.
std::vector<std::wstring> listedVersionDirectories(const std::wstring& installation) {
  std::vector<std::wstring> found;
  for (const std::wstring& folder : readLauncherVersionFolders(installation)) {
    std::wstring directory = installation;
    if (appendPath(directory, folder) && fileExists(directory)) found.push_back(directory);
  }
  return found;
}

// The clean-up's one way to remove a tree: through the transaction when
// there is one (set aside until the run commits), else for good.
void removeTree(const std::wstring& path, InstallTransaction* transaction) {
  if (transaction != nullptr) {
    transaction->removeTree(path);
    return;
  }
  deleteDirectoryTree(path);
  ::RemoveDirectoryW(path.c_str());
}

void removePreviousInstallation(const std::wstring& installation, InstallTransaction* transaction) {
  std::wstring why;
  if (!isRemovableInstallation(installation, why)) {
    logPrintf(L"MixerSetupCore::cleanUpFile, keep %s: %s.", installation.c_str(), why.c_str());
    return;
  }
  for (const std::wstring& version : listedVersionDirectories(installation)) removeTree(version, transaction);
  if (transaction != nullptr) transaction->removeTree(installation);
  else deleteDirectoryTree(installation);
}

}  // namespace

void cleanUpFile(const std::wstring& installDirectory, InstallTransaction* transaction) {
  const std::wstring data = dataDirectoryFor(installDirectory);

  // Without a data directory (no application-data folder) its names would
  // be relative to wherever the installer runs: nothing is deleted there.
  if (!data.empty()) {
    const std::wstring temp = data + L"temp";
    removeTree(temp, transaction);
    logPrintf(L"MixerSetupCore::cleanUpFile, delete temp directory %s", temp.c_str());
    const std::wstring updates = data + L"updatefiles";
    removeTree(updates, transaction);
    logPrintf(L"MixerSetupCore::cleanUpFile, Delete temp directory %s", updates.c_str());
  }
  for (const std::wstring& file : {installDirectory + L"\\oem.txt", data + L"ProductInfo.txt"}) {
    if (file == L"ProductInfo.txt") continue;
    if (transaction != nullptr) transaction->removeFile(file);
    else ::DeleteFileW(file.c_str());
    logPrintf(L"MixerSetupCore::cleanUpFile, Delete temp directory %s", file.c_str());
  }

  for (const wchar_t* name : kOldClientFiles) {
    const std::wstring file = installDirectory + name;
    if (transaction != nullptr) {
      transaction->removeFile(file);
      continue;
    }
    if (::DeleteFileW(file.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    ::MoveFileExW(file.c_str(), (file + L".old").c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  logPrintf(L"MixerSetupCore::cleanUpFile, clean single directory old files.");

  std::wstring previous = registeredInstallDir(HKEY_CURRENT_USER);
  if (previous.empty() || !fileExists(previous)) previous = registeredInstallDir(HKEY_LOCAL_MACHINE);
  if (previous.empty() || !fileExists(previous)) previous = installDirectory;
  removePreviousInstallation(previous, transaction);
  logPrintf(L"MixerSetupCore::cleanUpFile, clean old directories before install.");
}

}  // namespace kivo
