// TlAnimationDriver: the one process-wide driver of running animations
// (created on first use, destroyed at exit, when it stops what still runs).
//
// Two TlTimers: the animation timer ticks every 16 ms while an animation
// runs and advances each running animation by the time elapsed on the
// clock since the last tick (tl_clock.h); the start/stop timer batches the
// starts and stops made within one 16 ms window (animations that start
// wait for it, then join the running list). When the last animation stops
// both timers stop, so an idle program has no animation timer.
//
// Consistent timing (a fixed 16 ms per tick) and slow motion (elapsed time
// divided by 5) are switches for tests and demonstrations.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/animation/tl_clock.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

class TlAbstractAnimation;

class TlAnimationDriver : public TlRttiObject {
  TL_OBJECT(TlAnimationDriver)

 public:
  static constexpr std::int32_t kTimingInterval = 16;

  static TlAnimationDriver& instance();
  // Null when none exists (or after exit has destroyed it).
  static TlAnimationDriver* alive();

  TlAnimationDriver();
  ~TlAnimationDriver() override;

  void registerAnimation(TlAbstractAnimation* animation, bool topLevel);
  void unregisterAnimation(TlAbstractAnimation* animation);

  void setConsistentTiming(bool on) { consistentTiming_ = on; }
  void setSlowMotion(bool on) { slowMotion_ = on; }

  // Brings the running animations up to the clock now.
  void updateAnimationsTime();

  std::size_t runningCount() const { return running_.size(); }
  std::size_t waitingCount() const { return waiting_.size(); }
  bool isAnimationTimerActive() const { return animationTimer_.isActive(); }
  bool isStartStopTimerActive() const { return startStopTimer_.isActive(); }
  bool pauseTimerActive() const { return pauseTimerActive_; }

 private:
  void onStartStopTimer();
  void onAnimationTimer();
  void restartAnimationTimer();

  TlTimer animationTimer_;
  TlTimer startStopTimer_;
  TlElapsedTimer elapsed_;
  std::int64_t lastTick_ = 0;
  bool consistentTiming_ = false;
  bool slowMotion_ = false;
  double slowMotionFactor_ = 5.0;
  std::vector<TlAbstractAnimation*> running_;
  std::vector<TlAbstractAnimation*> waiting_;
  std::vector<TlAbstractAnimation*> pauseAnimations_;
  std::int32_t runningLeafCount_ = 0;
  std::int32_t currentIndex_ = -1;
  bool pauseTimerActive_ = false;
};
