#include "toolkit/resources/tl_module_path.h"

#include <windows.h>

TlString tlModulePath() {
  // 512 characters: a longer path is cut by the system and then names no
  // folder of ours, so it is treated as unreadable.
  wchar_t buffer[512];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 512);
  if (n == 0 || n >= 512) return TlString();
  return TlString(buffer, static_cast<std::int32_t>(n));
}
