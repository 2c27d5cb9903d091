// Launcher.xml: the version folders an installation lists. Both programs
// read it (the installer before it removes a previous installation, the
// uninstaller to find the installed version) with this one reader and this
// one rule for what a listed folder may be.
//
// The rule: for each VersionInfo element inside LauncherInfo, in document
// order, the attribute Path, else No, else version, with trailing slashes
// dropped. Only a plain folder name counts, one that stays directly inside
// the install directory: no "\" "/" or ":" in it, and not "." or "..".
// Anything else is skipped, so that a listed "..\.." or an absolute path
// can never steer a removal elsewhere.
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/wide.h"

namespace kivo {

// The listed folders of a Launcher.xml text (UTF-8, a mark allowed); none
// when it is not well formed.
std::vector<WString> launcherVersionFolders(const std::string& bytes);

#ifdef _WIN32
// The same, read from |installDirectory|\Launcher.xml (none when it cannot
// be read). Windows only: defined in launcher_info_file.cpp.
std::vector<WString> readLauncherVersionFolders(const WString& installDirectory);
#endif

}  // namespace kivo
