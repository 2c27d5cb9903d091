// TlInputFocusPainter ("IFPR"): the one blinking caret of the process.
//
// At most one editor has the caret: the focused one. startBlink gives it
// the caret in its visible phase and (re)starts the 600 ms timer, so that
// after every edit or movement the caret shows at once and stays for a
// whole phase; each timeout flips the phase and repaints that editor.
// stopBlink stops the timer and repaints the editor without the caret:
// with no focused editor no timer runs, so an idle window costs nothing.
//
// The phase flips on the timer, not on paint: other repaints (hover,
// typing in another field) leave the caret as it is.
//
// Ownership: the painter is never destroyed (made on first use); it holds
// the editor through a guarded pointer, so an editor destroyed while it
// blinks is simply dropped at the next timeout.
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/object/tl_timer.h"

class TlGraphicsItem;

class TlInputFocusPainter : public TlRttiObject {
  TL_OBJECT(TlInputFocusPainter)

 public:
  static constexpr std::int32_t kBlinkInterval = 600;

  static TlInputFocusPainter& instance();

  void startBlink(TlGraphicsItem* editor);
  // Only the editor that has the caret stops it (null: whichever has it).
  void stopBlink(TlGraphicsItem* editor = nullptr);

  TlGraphicsItem* editor() const { return editor_.get(); }
  bool isBlinking() const { return timer_.isActive(); }
  // Whether |editor| paints its caret now.
  bool isCaretShown(const TlGraphicsItem* editor) const;
  // The blink interval: 600 while blinking, 0 when stopped.
  std::int32_t interval() const { return timer_.isActive() ? kBlinkInterval : 0; }

  // The timer's slot; public so tests can tick without waiting.
  void tick();

 private:
  TlInputFocusPainter();

  TlGuardedPtr<TlGraphicsItem> editor_;
  TlTimer timer_;
  bool hidden_ = true;
};
