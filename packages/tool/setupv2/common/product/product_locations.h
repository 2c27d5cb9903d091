// Where the product keeps its things on a machine: the names both programs
// share, and the per-user folders built from them. The one place that
// spells them out. The functions ask the shell each time; any thread.
#pragma once

#include <string>

#include "common/product/product_identity.h"

namespace kivo {

// Below the roaming application-data folder (user data) and the local one
// (the default install directory).
constexpr const wchar_t kProductFolder[] = L"tarlan\\kivomixer";

// Registry keys below HKEY_CURRENT_USER, and the uninstall entry below
// HKEY_LOCAL_MACHINE (a 32-bit program: the 32-bit view).
constexpr const wchar_t kKivoKey[] = L"Software\\tarlan\\kivomixer";
constexpr const wchar_t kKivoComKey[] = L"Software\\tarlan\\com.kivo.kivomixer";
constexpr const wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" KIVO_PRODUCT_CODE;
constexpr const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Shortcut names: Kivo伴侣.lnk, the Programs group Kivo伴侣, 卸载Kivo伴侣.lnk.
constexpr const wchar_t kLinkName[] = L"Kivo\u4f34\u4fa3.lnk";
constexpr const wchar_t kGroupName[] = L"Kivo\u4f34\u4fa3";
constexpr const wchar_t kUninstallLinkName[] = L"\u5378\u8f7dKivo\u4f34\u4fa3.lnk";

// %APPDATA%\tarlan\kivomixer (no trailing backslash), created if missing.
// Empty text (and nothing created) when the roaming folder is unknown.
std::wstring userDataDirectory();

// %APPDATA%\tarlan\kivomixer\setup\ (with its backslash): both programs'
// logs and the uninstaller's private copies. Not created here.
std::wstring setupFolder();

// A file directly in the user data directory (setup.ini, ...); the
// directory is not created here.
std::wstring userDataFile(const wchar_t* name);

// %LOCALAPPDATA%\tarlan\kivomixer: the default install directory; when
// the local folder is unknown, the Program Files fallback.
std::wstring defaultInstallDirectory();

}  // namespace kivo
