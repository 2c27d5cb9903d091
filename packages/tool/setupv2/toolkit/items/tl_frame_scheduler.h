// The process-wide frame scheduler: plays animated pictures frame by frame
// for every frame item that shows one, on one shared TlTimer.
//
// It maps each scheduled client to its remaining delay in milliseconds.
// The timer's interval is the smallest positive remaining delay
// (0x7FFFFFFF when nothing is scheduled). Each tick takes the interval as
// the elapsed time, reduces every positive entry by it and calls
// advanceFrame() on each entry that reaches 0 or less; a client normally
// reschedules itself from there. Ticks walk a snapshot, so clients may
// schedule, unschedule or die meanwhile (a client removed during the tick
// is not advanced).
//
// Only pictures with at least two frames are ever scheduled, so still
// pictures cost nothing per tick.
//
// Ownership: the scheduler does not own its clients; a client must call
// unschedule() before it dies. Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/object/tl_rtti_object.h"

class TlTimer;

class TlFrameClient {
 public:
  virtual void advanceFrame() = 0;

 protected:
  ~TlFrameClient() = default;
};

class TlFrameScheduler : public TlRttiObject {
  TL_OBJECT(TlFrameScheduler)

 public:
  static constexpr std::int32_t kIdleInterval = 0x7FFFFFFF;

  static TlFrameScheduler& instance();

  TlFrameScheduler();
  ~TlFrameScheduler() override;

  // A delay of 1 or more sets (replaces) the client's entry; below 1
  // removes it.
  void schedule(TlFrameClient* client, std::int32_t delayMs);
  void unschedule(TlFrameClient* client);

  bool isScheduled(const TlFrameClient* client) const;
  // -1 when the client is not scheduled.
  std::int32_t remaining(const TlFrameClient* client) const;
  std::int32_t interval() const { return interval_; }
  std::size_t count() const { return entries_.size(); }
  // One tick, as the timer does it (tests call it directly).
  void tick();

 private:
  void recompute();
  void applyInterval(std::int32_t interval);

  std::map<TlFrameClient*, std::int32_t> entries_;
  std::int32_t interval_ = kIdleInterval;
  TlTimer* timer_;
};
