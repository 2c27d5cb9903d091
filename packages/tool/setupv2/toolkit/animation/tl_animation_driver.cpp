/*
 * Keeps the lists of top-level animations and advances them. registerAnimation puts an animation
 * in waiting_ and arms the start/stop timer. That timer's tick moves the waiting ones into
 * running_ and starts the animation timer and the clock, or stops both when nothing runs. Each
 * animation tick adds the elapsed time, or a fixed 16 ms, to the total time of every running
 * animation. The count of running leaf animations and the list of pause animations decide whether
 * the next tick comes after 16 ms or when the nearest pause ends.
 */
#include "toolkit/animation/tl_animation_driver.h"

#include <algorithm>
#include <cmath>

#include "toolkit/animation/tl_abstract_animation.h"
#include "toolkit/core/tl_global_static.h"

TL_DEFINE_ABSTRACT_CLASS(TlAnimationDriver, TlRttiObject, 0)

TlAnimationDriver& TlAnimationDriver::instance() { return TlGlobalStatic<TlAnimationDriver>::instance(); }

TlAnimationDriver* TlAnimationDriver::alive() { return TlGlobalStatic<TlAnimationDriver>::alive(); }

TlAnimationDriver::TlAnimationDriver() {
  animationTimer_.timeout.connect(this, &TlAnimationDriver::onAnimationTimer);
  startStopTimer_.timeout.connect(this, &TlAnimationDriver::onStartStopTimer);
  // Both timers start with interval 0. The first start/stop tick then sorts out whatever has
  // registered, and the first animation tick sets the interval to 16 ms.
  animationTimer_.start(0);
  startStopTimer_.start(0);
}

TlAnimationDriver::~TlAnimationDriver() {
  // Stopping unregisters: work on copies.
  std::vector<TlAbstractAnimation*> all = running_;
  all.insert(all.end(), waiting_.begin(), waiting_.end());
  for (TlAbstractAnimation* animation : all) {
    // The state is set directly instead of calling stop(), so no updateState or deleteLater runs
    // while the process is exiting.
    animation->hasRegisteredTimer_ = 0;
    animation->state_ = TlAbstractAnimation::Stopped;
  }
  running_.clear();
  waiting_.clear();
}

void TlAnimationDriver::registerAnimation(TlAbstractAnimation* animation, bool topLevel) {
  if (animation == nullptr) return;
  // Pause animations and leaf counts are tracked for nested registrations too. Only top-level ones
  // join the waiting and running lists.
  if (animation->isPauseAnimation())
    pauseAnimations_.push_back(animation);
  else if (!animation->isGroup())
    ++runningLeafCount_;
  if (!topLevel) return;
  animation->hasRegisteredTimer_ = 1;
  waiting_.push_back(animation);
  if (!startStopTimer_.isActive()) startStopTimer_.start(kTimingInterval);
}

void TlAnimationDriver::unregisterAnimation(TlAbstractAnimation* animation) {
  if (animation == nullptr) return;
  if (animation->isPauseAnimation())
    pauseAnimations_.erase(std::remove(pauseAnimations_.begin(), pauseAnimations_.end(), animation),
                           pauseAnimations_.end());
  else if (!animation->isGroup() && runningLeafCount_ > 0)
    --runningLeafCount_;
  // An animation registered without topLevel is in neither list; only its counts were changed
  // above.
  if (!animation->hasRegisteredTimer_) return;
  auto it = std::find(running_.begin(), running_.end(), animation);
  if (it != running_.end()) {
    const std::int32_t index = static_cast<std::int32_t>(it - running_.begin());
    running_.erase(it);
    // Keeps the tick loop in step when an animation removes itself during the loop. Example:
    // removing index 2 while currentIndex_ is 2 sets it to 1, so the loop's ++ lands on the
    // animation that moved into slot 2.
    if (index <= currentIndex_) --currentIndex_;
  } else {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), animation), waiting_.end());
  }
  // Arming the start/stop timer when the list empties lets its tick stop the animation timer and
  // the clock.
  if (running_.empty() && !startStopTimer_.isActive()) startStopTimer_.start(kTimingInterval);
  animation->hasRegisteredTimer_ = 0;
}

void TlAnimationDriver::onStartStopTimer() {
  startStopTimer_.stop();
  running_.insert(running_.end(), waiting_.begin(), waiting_.end());
  waiting_.clear();
  if (!running_.empty()) {
    restartAnimationTimer();
    // The clock starts only when it is not already running, so animations joining a running batch
    // keep the same time base.
    if (!elapsed_.isValid()) {
      lastTick_ = 0;
      elapsed_.start();
    }
  } else {
    animationTimer_.stop();
    pauseTimerActive_ = false;
    elapsed_.invalidate();
  }
}

void TlAnimationDriver::onAnimationTimer() {
  // With consistent timing a pending start/stop is handled first.
  if (consistentTiming_ && startStopTimer_.isActive()) {
    onStartStopTimer();
    return;
  }
  updateAnimationsTime();
  restartAnimationTimer();
}

void TlAnimationDriver::updateAnimationsTime() {
  if (!elapsed_.isValid()) return;
  const std::int64_t now = elapsed_.elapsed();
  // With consistent timing each tick counts exactly 16 ms, except while the pause timer is active,
  // when the real gap is used because that tick may wait longer.
  std::int64_t delta = consistentTiming_ && !pauseTimerActive_ ? kTimingInterval : now - lastTick_;
  // Example: a real 16 ms gap in slow motion becomes llround(3.2) = 3 ms. A factor of 0 or less
  // freezes time.
  if (slowMotion_) delta = slowMotionFactor_ > 0 ? static_cast<std::int64_t>(std::llround(delta / slowMotionFactor_)) : 0;
  lastTick_ = now;
  // lastTick_ moves on even when delta is 0, so the skipped time is not counted again later.
  if (delta == 0) return;
  // By index: an animation that stops leaves the list, and the index
  // follows (unregisterAnimation).
  for (currentIndex_ = 0; currentIndex_ < static_cast<std::int32_t>(running_.size()); ++currentIndex_) {
    TlAbstractAnimation* animation = running_[currentIndex_];
    const std::int64_t step = animation->direction() == TlAbstractAnimation::Forward ? delta : -delta;
    const std::int64_t next = animation->totalCurrentTime() + step;
    // Clamped to the int32 range before narrowing; setCurrentTime then clamps to the animation's
    // own range.
    animation->setCurrentTime(static_cast<std::int32_t>(std::max<std::int64_t>(
        INT32_MIN, std::min<std::int64_t>(INT32_MAX, next))));
  }
  currentIndex_ = -1;
}

void TlAnimationDriver::restartAnimationTimer() {
  // With only pause animations running, the next tick waits for the nearest pause end. Example: a
  // forward pause of 500 ms at 200 leaves 300, so the timer is set to 300 ms.
  if (runningLeafCount_ == 0 && !pauseAnimations_.empty()) {
    std::int32_t closest = INT32_MAX;
    for (TlAbstractAnimation* pause : pauseAnimations_) {
      const std::int32_t left = pause->direction() == TlAbstractAnimation::Forward
                                    ? pause->duration() - pause->currentTime()
                                    : pause->currentTime();
      closest = std::min(closest, left);
    }
    animationTimer_.start(closest);
    pauseTimerActive_ = true;
  } else {
    // Also leaves the first, immediate interval of the driver's start for
    // the 16 ms tick (start() keeps a timer that has that interval).
    animationTimer_.start(kTimingInterval);
    pauseTimerActive_ = false;
  }
}
