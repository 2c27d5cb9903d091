// The Windows clock: GetTickCount64 where kernel32 exports it, else
// GetTickCount extended past its 49.7-day wrap.
#include <windows.h>

#include "toolkit/animation/tl_clock.h"

namespace {

using TickCount64 = ULONGLONG(WINAPI*)();

TickCount64 lookUpTickCount64() {
  // kernel32 is in every process: asking for its handle loads nothing.
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  return kernel != nullptr ? reinterpret_cast<TickCount64>(::GetProcAddress(kernel, "GetTickCount64")) : nullptr;
}

}  // namespace

std::uint64_t tlSystemClockMs() {
  static const TickCount64 tickCount64 = lookUpTickCount64();
  if (tickCount64 != nullptr) return tickCount64();
  static TlTickExtender extender;
  return extender.extend(::GetTickCount());
}
