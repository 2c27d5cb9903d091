// The timer window: the process-wide map from timer id to TlTimer, the id
// counter, and the native timer source behind them.
//
// On Windows the native source is a hidden WS_POPUP top-level window of the
// UI thread (its own window class); a WM_TIMER with a timer's id emits that
// timer's timeout. Where no top-level window can be made (no desktop, Wine
// without a display) a message-only window of the same class stands in. The window exists exactly while at least one timer runs.
// In the native (portable) build there is no window: timers fire only when
// a test calls fire(id) or fireAll(), which is how the portable code that
// uses timers (deferred deletion, animations) is tested.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <map>

class TlTimer;

class TlTimerWindow {
 public:
  static TlTimerWindow& instance();

  TlTimerWindow() = default;
  // At exit: the native window goes with the map (timers destroyed later
  // find no timer window and just forget their ids).
  ~TlTimerWindow();
  TlTimerWindow(const TlTimerWindow&) = delete;
  TlTimerWindow& operator=(const TlTimerWindow&) = delete;

  // Issues an id (the counter, skipping ids in use; then counter + 1),
  // records |timer| under it and arms the native timer (creating the
  // native window first when none exists). -1 when the native timer cannot
  // be armed; the timer is then not recorded.
  std::int32_t add(TlTimer* timer, std::int32_t intervalMs);
  // Forgets |id|, disarms it, and destroys the native window when no timer
  // is left. Unknown ids are ignored.
  void remove(std::int32_t id);

  // Emits the timeout of the timer recorded under |id|; false when none.
  bool fire(std::int32_t id);
  // Fires every timer running now once, in id order (a timer stopped by an
  // earlier one's slot is skipped). Returns how many fired.
  int fireAll();

  std::size_t runningCount() const { return timers_.size(); }
  // Whether the native window exists (Windows), or would (portable build).
  bool hasNativeWindow() const { return hasNative_; }
  // The native window handle (an HWND on Windows; null without a window).
  void* nativeHandle() const { return native_; }

 private:
  bool createNative();
  void destroyNative();
  bool armNative(std::int32_t id, std::int32_t intervalMs);
  void disarmNative(std::int32_t id);

  std::map<std::int32_t, TlTimer*> timers_;
  std::int32_t counter_ = 1;
  bool hasNative_ = false;
  void* native_ = nullptr;
};
