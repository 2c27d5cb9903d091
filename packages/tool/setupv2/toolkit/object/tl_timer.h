// TlTimer ('TIMR'): a repeating timer whose timeout signal is emitted on the
// UI thread, from the message loop.
//
// start(ms): running with the same interval -> nothing happens (the id is
// kept); running with another interval -> stopped first; then the interval
// is stored and the timer window issues a new id (its counter, skipping ids
// in use) and arms it. stop(): if running, the id is given back (the timer
// window goes away with the last running timer); id and interval become -1.
// The timer keeps running after a timeout; stop it from the slot for a
// single shot. Destroying a timer stops it.
//
// A slot connected to timeout may stop, restart or delete the timer (or
// delete the slot's own object): the emission is guarded (tl_signal.h).
//
// The timer window is a hidden WS_POPUP top-level window of the UI thread
// (tl_timer_window.h): created when the first timer starts, destroyed when
// the last one stops, so a program with no running timer holds no window.
//
// Thread rules: create, start, stop and destroy timers on the UI thread
// only. To arm a timer from a worker thread, post to a window of the UI
// thread and start it there.
#pragma once

#include <cstdint>

#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_signal.h"

class TlTimer : public TlRttiObject, public TlObjectNode {
  TL_OBJECT(TlTimer)

 public:
  TlTimer() = default;
  explicit TlTimer(TlObjectNode* parent) : TlObjectNode(parent) {}
  ~TlTimer() override;

  void start(std::int32_t intervalMs);
  void stop();
  bool isActive() const { return id_ != -1; }
  std::int32_t interval() const { return interval_; }
  std::int32_t timerId() const { return id_; }

  TlSignal<> timeout;

 private:
  friend class TlTimerWindow;
  std::int32_t id_ = -1;
  std::int32_t interval_ = -1;
};
