// The toolkit's application object: one per program, on the UI thread.
//
// Construction initialises the window-class module with the program's
// instance and starts GDI+; destruction destroys every native window still
// open, runs the deferred deletions until none is left, clears the image
// cache and shuts GDI+ down, in that order (tl_gdiplus_session.h; a picture
// handle kept beyond the object leaves its bitmap undisposed).
// The object keeps the set of live toolkit windows: a window enters it when
// its native window is created and leaves it when that is destroyed; when
// the set becomes empty WM_QUIT with code 0 is posted, which ends exec().
//
// Thread: the UI thread only (the one that made the object).
#pragma once

#include <vector>

#include "toolkit/core/tl_string.h"
#include "toolkit/resources/tl_gdiplus_session.h"

class TlWindow;

namespace tl {

// Runs when the message queue is empty, before the loop waits.
class TlIdleHandler {
 public:
  virtual void onIdle() = 0;

 protected:
  ~TlIdleHandler() = default;
};

class TlApplication {
 public:
  TlApplication();
  ~TlApplication();

  TlApplication(const TlApplication&) = delete;
  TlApplication& operator=(const TlApplication&) = delete;

  // The live application object, or null.
  static TlApplication* instance();

  // Runs until WM_QUIT and returns its code. A quit posted before the loop
  // started (a silent run) ends it at once.
  int exec();
  int run() { return exec(); }
  // Ends the loop with |code| (WM_QUIT); windows closing afterwards do not
  // replace the code with 0.
  void quit(int code);

  // Window set (called by TlWindow; without an application object they do
  // nothing).
  static void addWindow(TlWindow* window);
  static void removeWindow(TlWindow* window);
  const std::vector<TlWindow*>& windows() const { return windows_; }

  // Not owned; must be removed before it dies.
  void addIdleHandler(TlIdleHandler* handler);
  void removeIdleHandler(TlIdleHandler* handler);
  // Called with every message before it is translated and dispatched;
  // true swallows the message.
  using PreTranslateHook = bool (*)(void* context, void* msg);
  void setPreTranslateHook(PreTranslateHook hook, void* context) {
    preTranslate_ = hook;
    preTranslateContext_ = context;
  }

  // The folder of the program file, without a trailing backslash.
  const TlString& programDirectory() const { return programDirectory_; }

 private:
  std::vector<TlWindow*> windows_;
  std::vector<TlIdleHandler*> idle_;
  PreTranslateHook preTranslate_ = nullptr;
  void* preTranslateContext_ = nullptr;
  TlString programDirectory_;
  // Ends after the destructor's body, when windows and deletions are gone.
  TlGdiplusSession gdiplus_;
  bool closing_ = false;
  bool quitting_ = false;
};

}  // namespace tl
