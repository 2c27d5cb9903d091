// The seam through which the accessibility layer (a floor above the
// widgets) serves the windows of this floor, which cannot know widgets.
//
// When a hook is installed, every native window of the toolkit offers it
// each message first (WM_GETOBJECT among them): the hook answers what it
// takes and leaves the rest alone. Every view tells it when the scene it
// shows has changed (after the dirty rectangles reached the view) and when
// the view dies, so that the hook can announce changes and forget the view.
//
// The hook is process-wide and not owned here: the one who installs it
// keeps it alive until it is removed (null). Without a hook nothing
// changes in how windows behave.
// Thread: the UI thread only; the hook is called only from there.
#pragma once

#include <windows.h>

class TlGraphicsView;

class TlAccessibilityHook {
 public:
  // |view| may be null (a window with no view). True: answered, |result|
  // is the message's result.
  virtual bool windowMessage(TlGraphicsView* view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result) = 0;
  virtual void viewUpdated(TlGraphicsView* view) = 0;
  virtual void viewDestroyed(TlGraphicsView* view) = 0;

 protected:
  ~TlAccessibilityHook() = default;
};

void tlSetAccessibilityHook(TlAccessibilityHook* hook);
TlAccessibilityHook* tlAccessibilityHook();
