// The uninstaller's MixerMainWindow ('UMWW'): shown by the copy while it
// deletes the installation. It shows "正在卸载Kivo伴侣......", a progress
// bar that creeps on by itself every 300 ms and jumps to each reported
// value, and below it the paths just handled, two to a line item; at the
// end "卸载完毕" and an enabled "完成" button.
//
// The bridge makes and shows it and posts it MSG_UNINSTALL_PROGRESS
// (wParam: new std::wstring, lParam: new double; both deleted here) and
// MSG_UNINSTALL_FINISH. Until the finish its button is disabled and its
// close button hidden, so the window cannot be closed while deleting;
// afterwards either closes it (destroying the native window; the message
// loop then ends).
//
// Keyboard: Enter with nothing focused is the button and Esc the close
// button, both only once they can be used (after the finish).
//
// The list keeps at most 200 line items: from then on the 200th is
// rewritten with each new pair of paths.
//
// A different class from the installer's window of the same name; the two
// never meet in one program.
//
// Ownership: the bridge owns and deletes it; it owns its timer and items.
// Thread: the UI thread only.
#pragma once

#include <string>

#include "toolkit/object/tl_timer.h"
#include "toolkit/windows/tl_frame_window.h"

class TlColumnPositioner;
class TlEvent;
class TlGraphicsPixmapItem;
class TlGraphicsSimpleTextItem;
class TlProgressBar;
class TlPushButton;
class TlScrollArea;

namespace kivo {

class MixerMainWindow : public TlFrameWindow {
  TL_OBJECT(MixerMainWindow)

 public:
  static constexpr int kTickMs = 300;
  static constexpr double kTickStep = 0.01;
  static constexpr int kMaxLineItems = 200;

  MixerMainWindow();
  ~MixerMainWindow() override;

  // The reactions to the two messages, callable directly (tests).
  void progress(const std::wstring& path, double value);
  void finish();
  // One timer tick.
  void tick();

  bool finished() const { return finished_; }
  TlProgressBar* progressBar() const { return progressBar_; }
  TlPushButton* button() const { return button_; }
  TlPushButton* closeButton() const { return close_; }
  TlColumnPositioner* lines() const { return column_; }
  TlScrollArea* scrollArea() const { return scrollArea_; }
  TlGraphicsSimpleTextItem* statusText() const { return status_; }
  TlGraphicsSimpleTextItem* finishText() const { return finishText_; }
  TlGraphicsPixmapItem* finishIcon() const { return finishIcon_; }
  const TlTimer& timer() const { return timer_; }

  void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) override;

 protected:
  void windowEvent(TlWindowEvent* event) override;

 private:
  void flushPending();
  void onCloseClicked(TlRttiObject* sender, TlEvent* event);

  TlGraphicsItem* container_ = nullptr;
  TlGraphicsSimpleTextItem* status_ = nullptr;
  TlProgressBar* progressBar_ = nullptr;
  TlGraphicsPixmapItem* finishIcon_ = nullptr;
  TlGraphicsSimpleTextItem* finishText_ = nullptr;
  TlPushButton* button_ = nullptr;
  TlPushButton* close_ = nullptr;
  TlScrollArea* scrollArea_ = nullptr;
  TlColumnPositioner* column_ = nullptr;
  TlTimer timer_;
  std::wstring pending_;
  int counter_ = 0;
  bool finished_ = false;
};

}  // namespace kivo
