/*
 * Keeps one caret state for the whole process. startBlink hands the caret to an editor in its
 * shown phase and restarts the timer. Each tick flips the phase and repaints that editor, and
 * stopBlink clears the holder and repaints it without the caret.
 */
#include "toolkit/edit/tl_input_focus_painter.h"

#include "toolkit/scene/tl_graphics_item.h"

TL_DEFINE_CLASS(TlInputFocusPainter, TlRttiObject, tlTypeCode("IFPR"))
TL_REGISTER_CLASS(TlInputFocusPainter)

TlInputFocusPainter& TlInputFocusPainter::instance() {
  // Never destroyed: editors made by static objects may stop it during
  // shut-down.
  static TlInputFocusPainter* const painter = new TlInputFocusPainter;
  return *painter;
}

TlInputFocusPainter::TlInputFocusPainter() { timer_.timeout.connect(this, &TlInputFocusPainter::tick); }

void TlInputFocusPainter::startBlink(TlGraphicsItem* editor) {
  if (editor == nullptr) return;
  TlGraphicsItem* previous = editor_.get();
  // The editor losing the caret is repainted so the caret it last drew disappears.
  if (previous != nullptr && previous != editor) previous->update();
  editor_ = editor;
  hidden_ = false;
  // Stopping first makes a running timer restart from zero, so the shown phase lasts a full 600 ms
  // after every call.
  timer_.stop();
  timer_.start(kBlinkInterval);
  editor->update();
}

void TlInputFocusPainter::stopBlink(TlGraphicsItem* editor) {
  TlGraphicsItem* current = editor_.get();
  // A stop from an editor that no longer holds the caret is ignored, so one field's focus out
  // cannot end the blink another field just took.
  if (editor != nullptr && editor != current) return;
  timer_.stop();
  hidden_ = true;
  editor_ = nullptr;
  if (current != nullptr) current->update();
}

bool TlInputFocusPainter::isCaretShown(const TlGraphicsItem* editor) const {
  return editor != nullptr && editor == editor_.get() && !hidden_ && timer_.isActive();
}

void TlInputFocusPainter::tick() {
  TlGraphicsItem* editor = editor_.get();
  // The guarded pointer reads null once the editor is gone; the timer is then stopped instead of
  // flipping a phase nobody paints.
  if (editor == nullptr) {
    stopBlink();
    return;
  }
  hidden_ = !hidden_;
  editor->update();
}
