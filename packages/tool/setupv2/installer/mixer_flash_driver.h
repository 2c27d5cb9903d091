// Drives one integer property of an item linearly from |from| to |to| over
// |durationMs| on a 16 ms toolkit timer, then deletes itself (later). The
// message box uses it to blink its border.
//
// Ownership: whoever made it may delete it at any time (the item's
// destructor does, so the driver never outlives its item); otherwise it
// deletes itself after the last value. Thread: the UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

class TlGraphicsItem;

namespace kivo {

class MixerFlashDriver : public TlRttiObject {
  TL_OBJECT(MixerFlashDriver)

 public:
  static constexpr int kTickMs = 16;

  MixerFlashDriver(TlGraphicsItem* item, const TlString& property, int from, int to, int durationMs);
  ~MixerFlashDriver() override;

  bool isRunning() const { return timer_.isActive(); }
  // The value for |elapsedMs| (clamped to the duration).
  static int valueAt(int from, int to, int durationMs, std::int64_t elapsedMs);

 private:
  MixerFlashDriver();
  void tick();
  void apply(int value);

  TlGraphicsItem* item_ = nullptr;
  TlString property_;
  int from_ = 0;
  int to_ = 0;
  int duration_ = 1;
  std::uint64_t started_ = 0;
  TlTimer timer_;
};

}  // namespace kivo
