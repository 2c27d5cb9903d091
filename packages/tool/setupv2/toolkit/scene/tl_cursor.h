// TlCursor ('CUOR') and the process-wide cursor service.
//
// A cursor is a shape number: 1 up arrow, 2 cross, 3 wait, 4 I-beam,
// 5 size north-south, 6 size west-east, 7 size north-east/south-west,
// 8 size north-west/south-east, 9 size all, 13 hand, 14 no, 15 help,
// 16 app-starting; anything else is the arrow (0). The system cursors are
// shared and never destroyed.
//
// The service keeps the shape shown and a stack of saved shapes:
// setCursor applies a shape when it differs from the one shown; pushCursor
// saves the shown shape; popCursor shows the last saved one again (an
// empty stack leaves the cursor as it is).
//
// Thread rules: UI thread only.
#pragma once

#include <vector>

#include "toolkit/object/tl_rtti_object.h"

class TlCursor : public TlRttiObject {
  TL_OBJECT(TlCursor)

 public:
  enum Shape : int {
    Arrow = 0,
    UpArrow = 1,
    Cross = 2,
    Wait = 3,
    IBeam = 4,
    SizeVertical = 5,
    SizeHorizontal = 6,
    SizeBDiagonal = 7,
    SizeFDiagonal = 8,
    SizeAll = 9,
    Hand = 13,
    Forbidden = 14,
    Help = 15,
    Busy = 16,
  };

  explicit TlCursor(int shape = Arrow) : shape_(normalize(shape)) {}
  int shape() const { return shape_; }
  // Shapes without a system cursor of their own read as Arrow.
  static int normalize(int shape);

 private:
  int shape_;
};

class TlCursorService {
 public:
  static TlCursorService& instance();

  void setCursor(int shape);
  void pushCursor();
  void popCursor();
  int currentShape() const { return current_; }
  std::size_t stackDepth() const { return stack_.size(); }
  // How many times a shape was handed to the system (for tests).
  unsigned applyCount() const { return applied_; }

 private:
  int current_ = TlCursor::Arrow;
  std::vector<int> stack_;
  unsigned applied_ = 0;
};

// Shows the system cursor of |shape| (a normalized shape). The Windows
// build calls SetCursor; the native build does nothing.
void tlApplySystemCursor(int shape);
