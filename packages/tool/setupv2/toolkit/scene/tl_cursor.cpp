/*
 * Keeps the process-wide cursor state. setCursor normalizes a shape, skips it when it is already
 * shown and otherwise hands it to tlApplySystemCursor; push and pop save and restore the shown
 * shape on a stack.
 */
#include "toolkit/scene/tl_cursor.h"

TL_DEFINE_CLASS(TlCursor, TlRttiObject, tlTypeCode("CUOR"))

int TlCursor::normalize(int shape) {
  // Two ranges because 10 to 12 have no shape of their own: 11, -1 and 17 all become Arrow, while
  // 9 and 13 stay.
  if ((shape >= UpArrow && shape <= SizeAll) || (shape >= Hand && shape <= Busy)) return shape;
  return Arrow;
}

TlCursorService& TlCursorService::instance() {
  static TlCursorService* service = new TlCursorService();  // lives until the process ends
  return *service;
}

void TlCursorService::setCursor(int shape) {
  shape = TlCursor::normalize(shape);
  if (shape == current_) return;
  current_ = shape;
  ++applied_;
  tlApplySystemCursor(shape);
}

void TlCursorService::pushCursor() { stack_.push_back(current_); }

void TlCursorService::popCursor() {
  if (stack_.empty()) return;
  int shape = stack_.back();
  stack_.pop_back();
  setCursor(shape);
}
