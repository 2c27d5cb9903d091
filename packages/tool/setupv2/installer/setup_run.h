// SetupRun: the one description of an installer run. The control builds it
// from the command line (mode, install directory); the checker, the
// extraction worker, the outputer's base directory and the registry writer
// only read it.
//
// Threads: written on the UI thread only, and only while no worker is
// running; workers read it from their threads.
#pragma once

#include <string>

#include "installer/setup_types.h"

namespace kivo {

// Indexes into the path table. D is the install directory.
enum SetupPath {
  kPathInstallDir = 0,   // D with a trailing backslash
  kPathVersionDir = 1,   // D\3.1.0.5
  kPathStableDir = 2,    // D\Stable
  kPathUserDataDir = 3,  // %APPDATA%\tarlan\kivomixer (created when computed)
  kPathVersionExe = 4,   // D\3.1.0.5\KivoMixer.exe
  kPathRootExe = 5,      // D\KivoMixer.exe
  kPathUninstaller = 6,  // D\Uninstall.exe
  kPathReleaseNote = 7,  // D\3.1.0.5\ReleaseNotes.txt
  kPathCheckDir = 8,     // D\Check
  kPathCount = 9,
};

class SetupRun {
 public:
  InstallModel model() const { return model_; }
  bool silent() const { return model_ == InstallModel::kSilent; }
  void setModel(InstallModel model) { model_ = model; }

  // Stores D as given and fills the path table (D gets one trailing
  // backslash there).
  void setInstallDirectory(const std::wstring& directory);
  // D as given (as the log shows it); empty until set.
  const std::wstring& installDirectory() const { return directory_; }

  const std::wstring& path(SetupPath which) const { return paths_[which]; }

 private:
  InstallModel model_ = InstallModel::kWizard;
  std::wstring directory_;
  std::wstring paths_[kPathCount];
};

}  // namespace kivo
