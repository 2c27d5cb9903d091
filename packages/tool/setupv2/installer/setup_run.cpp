/*
 * Stores a run's install directory and fills the path table, each entry but the user data one
 * built by appending fixed components to one base that ends in a backslash.
 */
#include "installer/setup_run.h"

#include <initializer_list>

#include "common/files/file_utils.h"
#include "installer/setup_settings.h"

namespace kivo {

void SetupRun::setInstallDirectory(const std::wstring& directory) {
  directory_ = directory;
  std::wstring base = directory;
  if (base.empty() || base.back() != L'\\') base += L'\\';

  auto under = [&base](std::initializer_list<const wchar_t*> components) {
    std::wstring p = base;
    for (const wchar_t* c : components) appendPath(p, c);
    return p;
  };
  paths_[kPathInstallDir] = base;
  paths_[kPathVersionDir] = under({kProductVersion});
  paths_[kPathStableDir] = under({L"Stable"});
  paths_[kPathUserDataDir] = userDataDirectory();
  paths_[kPathVersionExe] = under({kProductVersion, L"KivoMixer.exe"});
  paths_[kPathRootExe] = under({L"KivoMixer.exe"});
  paths_[kPathUninstaller] = under({L"Uninstall.exe"});
  paths_[kPathReleaseNote] = under({kProductVersion, L"ReleaseNotes.txt"});
  paths_[kPathCheckDir] = under({L"Check"});
}

}  // namespace kivo
