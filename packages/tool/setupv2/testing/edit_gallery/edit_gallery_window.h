// The edit gallery's frame window: two line edits and a "Done" button (its
// shortcut the D key) that takes the keyboard focus away from both, as a
// dialog's button would.
//
// It prints what the tests need on standard output, one line each:
//   "point NAME X Y"              window-relative pixels of the places used
//   "text NAME CURSOR ANCHOR HEX" a field's state after every change: the
//                                 cursor, the anchor and the text as
//                                 UTF-16 code units in hex ("-" if empty)
//   "caret NAME X TOP BOTTOM"     where the field's caret is drawn
//   "focus none"                  "Done" took the focus away
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/windows/tl_frame_window.h"

class TlEvent;
class TlLineEdit;
class TlPushButton;

class EditGalleryWindow : public TlFrameWindow {
 public:
  EditGalleryWindow();
  ~EditGalleryWindow() override;
  void printPoints();
  // Called after "Done" took the focus away.
  void setFocusLeftHandler(std::function<void()> handler) { focusLeft_ = std::move(handler); }

 private:
  class Reporter : public TlEditEventListener {
   public:
    Reporter(TlLineEdit* edit, const char* name);
    ~Reporter() override;
    void documentChanged(std::uint32_t change) override;
    void report();

   private:
    TlLineEdit* edit_;
    const char* name_;
  };

  TlLineEdit* addEdit(double x, double y, double w);
  void point(const char* name, double x, double y);
  void onDone(TlRttiObject* sender, TlEvent* event);

  TlLineEdit* first_ = nullptr;
  TlLineEdit* second_ = nullptr;
  TlPushButton* done_ = nullptr;
  Reporter* firstReporter_ = nullptr;
  Reporter* secondReporter_ = nullptr;
  std::function<void()> focusLeft_;
};
