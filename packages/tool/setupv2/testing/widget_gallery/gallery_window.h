// The gallery's frame window: buttons (one disabled), a check box, a label,
// progress bars with step buttons, a scroll area whose content overflows
// and one whose content fits.
//
// It prints what the tests need on standard output, one line each:
//   "point NAME X Y"        window-relative pixels of the places tests use
//   "click NAME COUNT"      a button's click event
//   "checkbox VALUE COUNT"  a check box event (new state, events so far)
//   "progress VALUE FILL"   the stepped bar's value and fill width
//   "scroll VALUE"          the vertical bar's value after a change
#pragma once

#include <map>
#include <string>

#include "toolkit/object/tl_timer.h"
#include "toolkit/windows/tl_frame_window.h"

class TlCheckBox;
class TlEvent;
class TlProgressBar;
class TlPushButton;
class TlScrollArea;

class GalleryWindow : public TlFrameWindow {
 public:
  GalleryWindow();
  ~GalleryWindow() override;

  void printPoints();
  // Shows the first button's hover picture at |opacity|, as one frame of
  // its hover fade does (benchmarks).
  void setHoverFade(double opacity);

 private:
  TlPushButton* addButton(const wchar_t* caption, double x, double y, double w, double h);
  void point(const char* name, double x, double y);
  void onClicked(TlRttiObject* sender, TlEvent* event);
  void onChecked(TlRttiObject* sender, TlEvent* event);
  void reportScroll();

  TlTimer watch_;
  TlPushButton* button_ = nullptr;
  TlPushButton* disabled_ = nullptr;
  TlPushButton* minus_ = nullptr;
  TlPushButton* plus_ = nullptr;
  TlCheckBox* checkBox_ = nullptr;
  TlProgressBar* stepped_ = nullptr;
  TlScrollArea* scroll_ = nullptr;
  TlScrollArea* fitting_ = nullptr;
  std::map<TlRttiObject*, int> clicks_;
  int checkEvents_ = 0;
  double lastScroll_ = -1;
  std::map<std::string, std::pair<double, double>> points_;
};
