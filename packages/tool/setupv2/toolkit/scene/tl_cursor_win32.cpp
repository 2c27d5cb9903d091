/*
 * Windows side of the cursor service: it turns a normalized shape into the matching predefined
 * system cursor and makes that cursor current.
 */
#include <windows.h>

#include "toolkit/scene/tl_cursor.h"

namespace {

// The default case covers Arrow and any number that is not listed, so an unnormalized shape still
// ends on IDC_ARROW, in line with TlCursor::normalize.
LPCWSTR systemCursorId(int shape) {
  switch (shape) {
    case TlCursor::UpArrow: return IDC_UPARROW;
    case TlCursor::Cross: return IDC_CROSS;
    case TlCursor::Wait: return IDC_WAIT;
    case TlCursor::IBeam: return IDC_IBEAM;
    case TlCursor::SizeVertical: return IDC_SIZENS;
    case TlCursor::SizeHorizontal: return IDC_SIZEWE;
    case TlCursor::SizeBDiagonal: return IDC_SIZENESW;
    case TlCursor::SizeFDiagonal: return IDC_SIZENWSE;
    case TlCursor::SizeAll: return IDC_SIZEALL;
    case TlCursor::Hand: return IDC_HAND;
    case TlCursor::Forbidden: return IDC_NO;
    case TlCursor::Help: return IDC_HELP;
    case TlCursor::Busy: return IDC_APPSTARTING;
    default: return IDC_ARROW;
  }
}

}  // namespace

// System cursors are shared: LoadCursor hands out the same handle each
// time and it is never destroyed.
void tlApplySystemCursor(int shape) {
  HCURSOR cursor = LoadCursorW(nullptr, systemCursorId(shape));
  // When LoadCursorW finds no cursor, the cursor shown before stays as it is, while
  // TlCursorService has already recorded the new shape.
  if (cursor != nullptr) SetCursor(cursor);
}
