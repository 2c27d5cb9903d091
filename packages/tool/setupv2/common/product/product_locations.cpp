#include "common/product/product_locations.h"

#include <windows.h>
#include <shlobj.h>

#include "common/system/shell_folder.h"

namespace kivo {
namespace {

// Kept wide: an ANSI form of a profile path loses any character outside
// the code page and would name another folder.
std::wstring roamingProductFolder() {
  const std::wstring appData = shellFolderPath(CSIDL_APPDATA);
  if (appData.empty()) return std::wstring();
  return appData + L"\\" + kProductFolder;
}

}  // namespace

std::wstring userDataDirectory() {
  const std::wstring directory = roamingProductFolder();
  if (!directory.empty()) ::SHCreateDirectory(nullptr, directory.c_str());
  return directory;
}

std::wstring userDataFile(const wchar_t* name) {
  const std::wstring directory = roamingProductFolder();
  return directory.empty() ? std::wstring() : directory + L"\\" + name;
}

std::wstring setupFolder() {
  const std::wstring directory = roamingProductFolder();
  // An unknown folder leaves the text empty; the log then never opens.
  return directory.empty() ? std::wstring() : directory + L"\\setup\\";
}

std::wstring defaultInstallDirectory() {
  const std::wstring local = shellFolderPath(CSIDL_LOCAL_APPDATA);
  if (local.empty()) return std::wstring(L"C:\\Program Files\\") + kProductFolder;
  return local + L"\\" + kProductFolder;
}

}  // namespace kivo
