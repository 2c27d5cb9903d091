/*
 * Animates one integer property of a graphics item along a straight line from a start value to an
 * end value. The constructor writes the start value and starts a repeating timer. Each tick works
 * out the value for the time since construction and writes it. The tick that reaches the duration
 * stops the timer and schedules the driver's own deletion.
 */
#include "installer/mixer_flash_driver.h"

#include <windows.h>

#include "toolkit/core/tl_variant.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/scene/tl_graphics_item.h"

namespace kivo {

TL_DEFINE_ABSTRACT_CLASS(MixerFlashDriver, TlRttiObject, 0)

MixerFlashDriver::MixerFlashDriver() = default;

MixerFlashDriver::MixerFlashDriver(TlGraphicsItem* item, const TlString& property, int from, int to,
                                   int durationMs)
    : item_(item), property_(property), from_(from), to_(to), duration_(durationMs > 0 ? durationMs : 1),
      started_(::GetTickCount64()) {
  apply(from_);
  timer_.timeout.connect(this, &MixerFlashDriver::tick);
  timer_.start(kTickMs);
}

MixerFlashDriver::~MixerFlashDriver() { timer_.stop(); }

int MixerFlashDriver::valueAt(int from, int to, int durationMs, std::int64_t elapsedMs) {
  if (durationMs <= 0 || elapsedMs >= durationMs) return to;
  if (elapsedMs <= 0) return from;
  // The product is taken in 64 bits before dividing. For example, from 0 to 255 over 200 ms at 50
  // ms elapsed gives 255*50/200 = 63.
  return from + static_cast<int>((static_cast<std::int64_t>(to - from) * elapsedMs) / durationMs);
}

void MixerFlashDriver::apply(int value) {
  TlVariant v;
  v.setInt(value);
  item_->setProperty(property_, v);
}

void MixerFlashDriver::tick() {
  const std::int64_t elapsed = static_cast<std::int64_t>(::GetTickCount64() - started_);
  apply(valueAt(from_, to_, duration_, elapsed));
  if (elapsed >= duration_) {
    timer_.stop();
    deleteLater(this);
  }
}

}  // namespace kivo
