// The native build has no message loop: the timer window is bookkeeping
// only, and timers fire when a test calls fire() or fireAll().
#include "toolkit/object/tl_timer_window.h"

bool TlTimerWindow::createNative() {
  hasNative_ = true;
  return true;
}

void TlTimerWindow::destroyNative() { hasNative_ = false; }

bool TlTimerWindow::armNative(std::int32_t, std::int32_t) { return true; }

void TlTimerWindow::disarmNative(std::int32_t) {}
