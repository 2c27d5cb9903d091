// The native build's clock: the steady clock.
#include <chrono>
#include <cstdint>

std::uint64_t tlSystemClockMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}
