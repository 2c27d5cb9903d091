// Shell folder lookups (CSIDL_APPDATA, CSIDL_DESKTOPDIRECTORY, ...). The
// one place that asks the shell for a folder's path; any thread.
#pragma once

#include <string>

namespace kivo {

// Which of the two shell calls failed; callers whose log tells them apart.
enum class ShellFolderFailure { kNone, kLocation, kPath };

// The folder's path without a trailing backslash, or empty on failure.
std::wstring shellFolderPath(int csidl);
std::wstring shellFolderPath(int csidl, ShellFolderFailure& failure);

}  // namespace kivo
