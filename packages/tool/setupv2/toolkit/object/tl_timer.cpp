/*
 * Runs TlTimer's start and stop through the process-wide timer window, which issues ids and arms
 * the native timer. An id_ of -1 means stopped.
 */
#include "toolkit/object/tl_timer.h"

#include "toolkit/object/tl_timer_window.h"

TL_DEFINE_CLASS(TlTimer, TlRttiObject, tlTypeCode("TIMR"))

TlTimer::~TlTimer() { stop(); }

void TlTimer::start(std::int32_t intervalMs) {
  if (intervalMs < 0) intervalMs = 0;
  if (id_ != -1) {
    if (interval_ == intervalMs) return;
    stop();
  }
  const std::int32_t id = TlTimerWindow::instance().add(this, intervalMs);
  if (id == -1) return;
  id_ = id;
  interval_ = intervalMs;
}

void TlTimer::stop() {
  if (id_ == -1) return;
  const std::int32_t id = id_;
  id_ = -1;
  interval_ = -1;
  // alive() is used rather than instance(), so a timer stopped after the timer window is gone at
  // exit only forgets its id.
  if (TlTimerWindow* window = TlGlobalStatic<TlTimerWindow>::alive()) window->remove(id);
}
