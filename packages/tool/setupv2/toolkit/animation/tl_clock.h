// The toolkit's monotonic millisecond clock and elapsed timer.
//
// tlClockMs(): milliseconds since system start, 64-bit. On Windows from
// GetTickCount64 when kernel32 exports it (looked up once), otherwise from
// GetTickCount extended to 64 bits by counting wrap-arounds; natively from
// the steady clock. Tests replace the source with tlSetClockSource.
//
// Thread rules: tlClockMs is safe on any thread, except that the
// GetTickCount fallback and the source switch are meant for the UI thread.
#pragma once

#include <cstdint>

std::uint64_t tlClockMs();

using TlClockSource = std::uint64_t (*)();
// Returns the previous source; null restores the system clock.
TlClockSource tlSetClockSource(TlClockSource source);

// 32-bit readings (GetTickCount) to a 64-bit count: a reading smaller than
// the previous one means the counter wrapped and adds 2^32.
class TlTickExtender {
 public:
  std::uint64_t extend(std::uint32_t reading);

 private:
  std::uint32_t last_ = 0;
  std::uint64_t wraps_ = 0;
};

class TlElapsedTimer {
 public:
  void start() { start_ = static_cast<std::int64_t>(tlClockMs()); }
  void invalidate() { start_ = kInvalid; }
  bool isValid() const { return start_ != kInvalid; }
  // Milliseconds since start(); 0 when not started.
  std::int64_t elapsed() const { return isValid() ? static_cast<std::int64_t>(tlClockMs()) - start_ : 0; }

 private:
  static constexpr std::int64_t kInvalid = INT64_MIN;
  std::int64_t start_ = kInvalid;
};
