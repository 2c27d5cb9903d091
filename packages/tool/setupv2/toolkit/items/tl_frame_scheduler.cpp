/*
 * Plays animated pictures from one shared timer. schedule and unschedule edit a map from each
 * client to its remaining milliseconds. tick runs when the timer fires: it takes the current
 * interval off every positive entry, advances the clients that fell due, then recompute sets the
 * timer to the smallest remaining delay. applyInterval is the one place that starts the timer or,
 * at the idle interval, stops it.
 */
#include "toolkit/items/tl_frame_scheduler.h"

#include <vector>

#include "toolkit/core/tl_global_static.h"
#include "toolkit/object/tl_timer.h"

TL_DEFINE_CLASS(TlFrameScheduler, TlRttiObject, 0)

TlFrameScheduler& TlFrameScheduler::instance() { return TlGlobalStatic<TlFrameScheduler>::instance(); }

TlFrameScheduler::TlFrameScheduler() : timer_(new TlTimer()) {
  timer_->timeout.connect(this, &TlFrameScheduler::tick);
}

TlFrameScheduler::~TlFrameScheduler() { delete timer_; }

void TlFrameScheduler::schedule(TlFrameClient* client, std::int32_t delayMs) {
  if (client == nullptr) return;
  if (delayMs < 1) {
    unschedule(client);
    return;
  }
  entries_[client] = delayMs;
  // A new entry can only shorten the interval, so no full recompute is done. With interval 100,
  // scheduling 40 sets 40. A longer delay waits for the next tick's recompute.
  if (delayMs < interval_ || interval_ == 0) applyInterval(delayMs);
}

void TlFrameScheduler::unschedule(TlFrameClient* client) {
  // Only an emptied map changes the interval here. A removal that leaves other entries keeps the
  // old interval until the next tick recomputes it.
  if (entries_.erase(client) != 0 && entries_.empty()) applyInterval(kIdleInterval);
}

bool TlFrameScheduler::isScheduled(const TlFrameClient* client) const {
  return entries_.count(const_cast<TlFrameClient*>(client)) != 0;
}

std::int32_t TlFrameScheduler::remaining(const TlFrameClient* client) const {
  auto it = entries_.find(const_cast<TlFrameClient*>(client));
  return it == entries_.end() ? -1 : it->second;
}

void TlFrameScheduler::tick() {
  // The timer fired after one interval, so that many milliseconds have passed for every entry.
  const std::int32_t elapsed = interval_;
  std::vector<TlFrameClient*> due;
  for (auto& entry : entries_) {
    if (entry.second <= 0) continue;
    entry.second -= elapsed;
    if (entry.second <= 0) due.push_back(entry.first);
  }
  // Due clients are collected before any is called, because advanceFrame may schedule, unschedule
  // or destroy entries in the map.
  for (TlFrameClient* client : due) {
    // A client that an earlier one removed (or destroyed) is skipped.
    auto it = entries_.find(client);
    // A client that another client rescheduled, giving it a positive delay, is skipped as well as
    // one that was removed.
    if (it != entries_.end() && it->second <= 0) client->advanceFrame();
  }
  recompute();
}

void TlFrameScheduler::recompute() {
  std::int32_t smallest = kIdleInterval;
  for (const auto& entry : entries_)
    if (entry.second > 0 && entry.second < smallest) smallest = entry.second;
  applyInterval(smallest);
}

void TlFrameScheduler::applyInterval(std::int32_t interval) {
  // Nothing is done when the interval is unchanged and the timer is already in the matching state.
  // A non-idle interval with a stopped timer starts it again.
  if (interval == interval_ && (timer_->isActive() || interval == kIdleInterval)) return;
  interval_ = interval;
  // An idle scheduler holds no native timer.
  if (interval == kIdleInterval) {
    timer_->stop();
  } else {
    timer_->start(interval);
  }
}
