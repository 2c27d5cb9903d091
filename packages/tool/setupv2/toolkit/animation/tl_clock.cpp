/*
 * Reads milliseconds from an installed test source or else the system clock, and widens 32-bit
 * tick readings.
 */
#include "toolkit/animation/tl_clock.h"

#include <atomic>

std::uint64_t tlSystemClockMs();  // tl_clock_win32.cpp / tl_clock_native.cpp

namespace {
std::atomic<TlClockSource> g_source{nullptr};
}

std::uint64_t tlClockMs() {
  TlClockSource source = g_source.load(std::memory_order_acquire);
  return source != nullptr ? source() : tlSystemClockMs();
}

TlClockSource tlSetClockSource(TlClockSource source) { return g_source.exchange(source); }

std::uint64_t TlTickExtender::extend(std::uint32_t reading) {
  // Any drop counts as one wrap: reading 0xFFFFFFF0 and then 5 gives 0x100000005.
  if (reading < last_) wraps_ += 0x100000000ull;
  last_ = reading;
  return wraps_ + reading;
}
