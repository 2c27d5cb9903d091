// The Windows half of the Launcher.xml reader: the file itself.
#include "common/product/launcher_info.h"

#include <windows.h>

#include "toolkit/core/win_handle.h"

namespace kivo {

std::vector<WString> readLauncherVersionFolders(const WString& installDirectory) {
  WString path = installDirectory;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  path += L"Launcher.xml";
  // Read and write sharing: the client may have the file open.
  const UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  // A launcher file is a few hundred bytes; more than this is not one.
  const DWORD kLimit = 1024 * 1024;
  std::string bytes(kLimit, '\0');
  DWORD read = 0;
  if (!::ReadFile(file.get(), &bytes[0], kLimit, &read, nullptr)) return {};
  bytes.resize(read);
  return launcherVersionFolders(bytes);
}

}  // namespace kivo
