/*
 * Sets the global fontAvailable to true when enumerating the screen device context's font families
 * finds the named face. A failed or empty probe leaves the flag as it was.
 */
#include "common/system/font_probe.h"

#include <windows.h>

#include <cwchar>

#include "toolkit/core/win_handle.h"

namespace kivo {

bool fontAvailable = false;

namespace {

int CALLBACK onFontFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 ends the enumeration after the first match.
  return 0;
}

}  // namespace

void probeFontAvailable() {
  const WindowDC screen(nullptr);
  if (!screen) return;
  LOGFONTW wanted = {};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, L"\u5fae\u8f6f\u96c5\u9ed1", LF_FACESIZE - 1);
  bool found = false;
  ::EnumFontFamiliesExW(screen.get(), &wanted, onFontFamily, reinterpret_cast<LPARAM>(&found), 0);
  if (found) fontAvailable = true;
}

}  // namespace kivo
