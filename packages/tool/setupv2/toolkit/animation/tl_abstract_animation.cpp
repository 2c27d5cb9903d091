/*
 * Implements the time base shared by all animations. start, stop and pause all go through
 * setState: leaving Stopped resets the time (to the end when running backward), the animation
 * enters or leaves the driver's lists, updateState runs, and a fresh start applies its start time
 * at once. The driver then feeds setCurrentTime, which splits a total time into a loop and a time
 * within it and stops the animation at its end. Guarded pointers end the work early when a
 * callback deletes the animation.
 */
#include "toolkit/animation/tl_abstract_animation.h"

#include "toolkit/animation/tl_animation_driver.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/scene/tl_graphics_item.h"

TL_DEFINE_ABSTRACT_CLASS(TlAbstractAnimation, TlRttiObject, tlTypeCode("AANN"))

TlAbstractAnimation::TlAbstractAnimation(TlObjectNode* parent) : TlObjectNode(parent) {}

TlAbstractAnimation::~TlAbstractAnimation() {
  // At exit the driver may already be destroyed; alive() is then null and unregistering is
  // skipped.
  if (state_ == Running || hasRegisteredTimer_) {
    if (TlAnimationDriver* driver = TlAnimationDriver::alive()) driver->unregisterAnimation(this);
  }
  if (target_ != nullptr) target_->removeAnimation(this);
}

void TlAbstractAnimation::start(std::int32_t policy) {
  if (state_ == Running) return;
  // The policy is set again on every start that is not ignored, so a later plain start clears an
  // earlier DeleteWhenStopped.
  deleteWhenStopped_ = policy == DeleteWhenStopped ? 1 : 0;
  setState(Running);
}

std::int32_t TlAbstractAnimation::totalDuration() const {
  // Example: duration 100 with 3 loops gives 300; with loop count -1 it gives -1; duration 0 gives
  // 0 whatever the loops.
  if (duration_ <= 0) return duration_;
  if (loopCount_ < 0) return -1;
  return duration_ * loopCount_;
}

void TlAbstractAnimation::setDirection(Direction direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  updateDirection(direction);
}

void TlAbstractAnimation::setState(State newState) {
  // A loop count of 0 makes every state change a no-op, so such an animation never reaches the
  // driver.
  if (newState == state_ || loopCount_ == 0) return;
  const State oldState = static_cast<State>(state_);
  if (oldState == Stopped) {
    if (direction_ == Backward) {
      // An endless backward animation starts at one duration, since it has no total. Example:
      // duration 100 and 2 loops start at 200.
      totalCurrentTime_ = currentTime_ = loopCount_ == -1 ? duration_ : totalDuration();
    } else {
      totalCurrentTime_ = currentTime_ = 0;
    }
  }
  state_ = newState;
  TlGuardedPtr<TlAbstractAnimation> alive(this);

  TlAnimationDriver& driver = TlAnimationDriver::instance();
  if (oldState == Running) {
    // While the pause timer is active the clock has not been applied to the animations, so they
    // are brought up to date before this one leaves the running list.
    if (newState == Paused && driver.pauseTimerActive()) driver.updateAnimationsTime();
    driver.unregisterAnimation(this);
  }
  if (newState == Running) driver.registerAnimation(this, true);

  updateState(newState, oldState);
  // updateState may have deleted the animation or changed its state again; the old plan no longer
  // holds then.
  if (alive.get() == nullptr || state_ != newState) return;

  if (newState == Running && oldState == Stopped) {
    if (driver.pauseTimerActive()) driver.updateAnimationsTime();
    // Applies the start time at once, so the target shows the first frame before the first tick.
    setCurrentTime(totalCurrentTime_);
  } else if (newState == Stopped && deleteWhenStopped_) {
    deleteLater(this);
  }
}

void TlAbstractAnimation::setCurrentTime(std::int32_t ms) {
  if (ms < 0) ms = 0;
  const std::int32_t total = totalDuration();
  if (total != -1 && ms > total) ms = total;
  totalCurrentTime_ = ms;

  // Example, duration 100: forward 250 gives loop 2 and time 50. At 300 with 3 loops the loop
  // equals the count, so the time is held at 100 in loop 2 rather than wrapping to 0.
  currentLoop_ = duration_ <= 0 ? 0 : ms / duration_;
  if (currentLoop_ == loopCount_) {
    currentTime_ = duration_ > 0 ? duration_ : 0;
    currentLoop_ = loopCount_ - 1 > 0 ? loopCount_ - 1 : 0;
  } else if (direction_ == Backward) {
    // Backward, the time never wraps to 0 at a loop boundary. Example: 100 gives (99 % 100) + 1 =
    // 100, and the loop drops from 1 to 0, so the loop shows its end.
    currentTime_ = duration_ <= 0 ? ms : (ms - 1) % duration_ + 1;
    if (currentTime_ == duration_) --currentLoop_;
  } else {
    currentTime_ = duration_ <= 0 ? ms : ms % duration_;
  }

  TlGuardedPtr<TlAbstractAnimation> alive(this);
  updateCurrentTime(currentTime_);
  if (alive.get() == nullptr) return;

  // Only an exact hit on the end stops the animation. This works because ms was clamped above, so
  // the driver's overshoot lands on the total (or on 0 going backward).
  if ((direction_ == Forward && totalCurrentTime_ == total) || (direction_ == Backward && totalCurrentTime_ == 0))
    stop();
}

void TlAbstractAnimation::setTarget(TlGraphicsItem* item) {
  if (item == target_) return;
  if (target_ != nullptr) target_->removeAnimation(this);
  target_ = item;
  if (target_ != nullptr) target_->addAnimation(this);
}

void TlAbstractAnimation::updateState(State, State) {}

void TlAbstractAnimation::updateDirection(Direction) {}

void TlAbstractAnimation::targetDestroyed(TlGraphicsItem* item) {
  if (item != target_) return;
  // The item has let go of its list already.
  target_ = nullptr;
  stop();
}
