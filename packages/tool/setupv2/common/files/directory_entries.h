// The one directory walk of the file utilities: every entry of a directory
// except "." and "..", in the order the file system gives them.
#pragma once

#include <windows.h>

#include <cwchar>

#include "toolkit/core/win_handle.h"
#include "toolkit/core/wide.h"

namespace kivo {

inline bool isDotEntry(const wchar_t* name) {
  return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

// Calls |visit| with each entry's find data; a directory that cannot be
// listed has no entries.
template <typename Visit>
void forEachEntry(const WString& directory, Visit visit) {
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(::FindFirstFileW((directory + L"\\*.*").c_str(), &data));
  if (!find) return;
  do {
    if (!isDotEntry(data.cFileName)) visit(data);
  } while (::FindNextFileW(find.get(), &data));
}

}  // namespace kivo
