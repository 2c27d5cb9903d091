/*
 * Returns the environment override when it is valid, and otherwise the processor count clamped to
 * 1..4.
 */
#include "installer/extraction_threads.h"

#include <windows.h>

#include <cwchar>

namespace kivo {

unsigned extractionThreads() {
  wchar_t value[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"KIVO_EXTRACT_THREADS", value, 16);
  // Zero means unset. A value that is too long returns its needed size, which is 16 or more, so it
  // is ignored.
  if (length > 0 && length < 16) {
    wchar_t* end = nullptr;
    const unsigned long n = std::wcstoul(value, &end, 10);
    if (end != value && *end == L'\0' && n >= 1 && n <= 16) return static_cast<unsigned>(n);
  }
  SYSTEM_INFO info;
  ::GetNativeSystemInfo(&info);
  const unsigned processors = info.dwNumberOfProcessors;
  // Example: 8 processors give 4, and 2 give 2.
  return processors < 1 ? 1 : processors > 4 ? 4 : processors;
}

}  // namespace kivo
