/*
 * Resolves a CSIDL to a file-system path in two shell steps, first an item id list and then a
 * path, and reports which step failed.
 */
#include "common/system/shell_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "common/system/com_ptr.h"

namespace kivo {

std::wstring shellFolderPath(int csidl) {
  ShellFolderFailure ignored;
  return shellFolderPath(csidl, ignored);
}

std::wstring shellFolderPath(int csidl, ShellFolderFailure& failure) {
  failure = ShellFolderFailure::kNone;
  CoTaskMemPtr<LPITEMIDLIST> items;
  // receive frees any earlier list and hands over its address, and the CoTaskMemPtr frees the new
  // list on every return.
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, items.receive())) || !items) {
    failure = ShellFolderFailure::kLocation;
    return std::wstring();
  }
  wchar_t path[MAX_PATH] = {0};
  if (!::SHGetPathFromIDListW(items.get(), path)) {
    failure = ShellFolderFailure::kPath;
    return std::wstring();
  }
  return path;
}

}  // namespace kivo
