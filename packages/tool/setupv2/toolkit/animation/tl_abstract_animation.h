// TlAbstractAnimation ('AANN'): the time base of every animation.
//
// State machine: stopped -> running (start) -> stopped (stop, or the end
// reached by setCurrentTime); paused exists (setState) but nothing in the
// programs pauses. A running animation is advanced by the process-wide
// animation driver (tl_animation_driver.h) from its 16 ms tick.
//
// setCurrentTime(ms): clamps to [0, totalDuration] (no upper clamp when
// the total is -1, endless loops), sets the total current time, derives
// the current loop and the time within it, calls updateCurrentTime, and
// stops the animation when it reached its end (forward: the total;
// backward: 0).
//
// Ownership: an animation is a TlObjectNode and may be owned by a parent
// node; start(kDeleteWhenStopped) makes it delete itself (deleteLater)
// when it stops. Attached to a target item (setTarget) it is entered in
// the item's list of animations; when the item dies the animation is told
// (targetDestroyed), forgets it and stops. Destroying an animation
// detaches it from its item and from the driver.
//
// Callbacks (updateCurrentTime, updateState) may delete the animation: the
// state change and setCurrentTime stop touching it then.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/scene/tl_item_change.h"

class TlGraphicsItem;

class TlAbstractAnimation : public TlRttiObject, public TlObjectNode, public TlItemAnimationLink {
  TL_OBJECT(TlAbstractAnimation)

 public:
  enum State : std::int32_t { Stopped = 0, Paused = 1, Running = 2 };
  enum Direction : std::int32_t { Forward = 0, Backward = 1 };
  enum DeletionPolicy : std::int32_t { KeepWhenStopped = 0, DeleteWhenStopped = 1 };

  explicit TlAbstractAnimation(TlObjectNode* parent = nullptr);
  ~TlAbstractAnimation() override;

  // Not running: remembers the policy and runs. Running: nothing.
  void start(std::int32_t policy = KeepWhenStopped);
  void stop() { setState(Stopped); }
  void pause() { setState(Paused); }
  void setState(State state);
  State state() const { return static_cast<State>(state_); }

  void setDirection(Direction direction);
  Direction direction() const { return static_cast<Direction>(direction_); }
  void setDuration(std::int32_t ms) { duration_ = ms < 0 ? 0 : ms; }
  std::int32_t duration() const { return duration_; }
  // -1 loops for ever.
  void setLoopCount(std::int32_t count) { loopCount_ = count; }
  std::int32_t loopCount() const { return loopCount_; }
  std::int32_t currentLoop() const { return currentLoop_; }
  // duration when it is <= 0; -1 for endless loops; else duration x loops.
  std::int32_t totalDuration() const;

  void setCurrentTime(std::int32_t ms);
  std::int32_t currentTime() const { return currentTime_; }
  std::int32_t totalCurrentTime() const { return totalCurrentTime_; }

  // Null detaches. The animation is entered in the item's list.
  virtual void setTarget(TlGraphicsItem* item);
  TlGraphicsItem* targetItem() const { return target_; }

  bool deletesWhenStopped() const { return deleteWhenStopped_ != 0; }
  bool isPauseAnimation() const { return isPauseAnimation_ != 0; }
  bool isGroup() const { return isGroup_ != 0; }

 protected:
  // The time within the current loop changed.
  virtual void updateCurrentTime(std::int32_t ms) = 0;
  virtual void updateState(State newState, State oldState);
  virtual void updateDirection(Direction direction);
  // The target item is being destroyed.
  virtual void targetDestroyed(TlGraphicsItem* item);

 private:
  friend class TlAnimationDriver;
  void targetItemDestroyed(TlGraphicsItem* item) override { targetDestroyed(item); }

  std::int32_t state_ = Stopped;
  std::int32_t direction_ = Forward;
  std::int32_t duration_ = 0;
  std::int32_t totalCurrentTime_ = 0;
  std::int32_t currentTime_ = 0;
  std::int32_t loopCount_ = 1;
  std::int32_t currentLoop_ = 0;
  unsigned char deleteWhenStopped_ = 0;
  unsigned char hasRegisteredTimer_ = 0;
  unsigned char isPauseAnimation_ = 0;
  unsigned char isGroup_ = 0;
  TlGraphicsItem* target_ = nullptr;
};
