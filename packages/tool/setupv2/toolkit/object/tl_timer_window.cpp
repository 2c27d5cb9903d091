/*
 * Keeps the id-to-timer map behind TlTimer. add issues an id and arms the native timer, remove
 * disarms it and drops the native window with the last timer, and fire and fireAll emit a recorded
 * timer's timeout.
 */
#include "toolkit/object/tl_timer_window.h"

#include <limits>
#include <vector>

#include "toolkit/core/tl_global_static.h"
#include "toolkit/object/tl_timer.h"

TlTimerWindow& TlTimerWindow::instance() { return TlGlobalStatic<TlTimerWindow>::instance(); }

TlTimerWindow::~TlTimerWindow() {
  for (const auto& entry : timers_) disarmNative(entry.first);
  timers_.clear();
  if (hasNative_) destroyNative();
}

std::int32_t TlTimerWindow::add(TlTimer* timer, std::int32_t intervalMs) {
  if (timer == nullptr) return -1;
  std::int32_t id = counter_;
  while (id <= 0 || timers_.count(id) != 0) id = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
  counter_ = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
  if (!hasNative_ && !createNative()) return -1;
  if (!armNative(id, intervalMs)) {
    // The window is destroyed only when no timer is recorded, so a window still serving other
    // timers stays.
    if (timers_.empty()) destroyNative();
    return -1;
  }
  timers_.emplace(id, timer);
  return id;
}

void TlTimerWindow::remove(std::int32_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  timers_.erase(it);
  disarmNative(id);
  if (timers_.empty()) destroyNative();
}

bool TlTimerWindow::fire(std::int32_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  // The slots may stop or delete the timer, or this window's last timer.
  it->second->timeout.emit();
  return true;
}

int TlTimerWindow::fireAll() {
  // The ids are copied first because slots may stop, delete or start timers during the loop. fire
  // skips ids that are gone, and timers started meanwhile are not fired.
  std::vector<std::int32_t> ids;
  ids.reserve(timers_.size());
  for (const auto& entry : timers_) ids.push_back(entry.first);
  int fired = 0;
  for (std::int32_t id : ids) fired += fire(id) ? 1 : 0;
  return fired;
}
