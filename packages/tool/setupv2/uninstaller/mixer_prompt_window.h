// MixerPromptWindow ('UPWW'): the first process's question "确定卸载Kivo伴侣吗？"
// and, when the check finds the mixer application running, the notice
// that asks the user to close it ("重试" / "取消").
//
// The bridge makes it, gives it the control's command interface and shows
// it; the checker's reports arrive as posted window messages:
// MSG_UNINSTALL_MIXER_RUNNING switches to state 1 and shows the window,
// MSG_UNINSTALL_CHECK_PASSED closes it. "确定"/"重试" hide the window and
// call startCheck; "取消" and the close button close it. Closing destroys
// the native window only; with no other window the message loop then ends.
//
// The window keeps the size 351 x 193 whatever it is asked to take.
// Keyboard: Tab visits the close button, "确定"/"重试" and "取消"; Enter with
// nothing focused is "确定"/"重试", Esc the close button.
//
// Ownership: the bridge owns and deletes it. Thread: the UI thread only.
#pragma once

#include "toolkit/windows/tl_frame_window.h"

class TlEvent;
class TlGraphicsMarginsPixmapItem;
class TlPushButton;

namespace kivo {

class IUninstallCommand;

class MixerPromptWindow : public TlFrameWindow {
  TL_OBJECT(MixerPromptWindow)

 public:
  enum State { AskState = 0, RunningState = 1 };

  MixerPromptWindow();
  ~MixerPromptWindow() override;

  void setControl(IUninstallCommand* control) { control_ = control; }

  // 0: the question with "确定"; 1: the running notice with "重试". Other
  // numbers are only stored.
  void setState(int state);
  int state() const { return state_; }

  TlPushButton* confirmButton() const { return confirm_; }
  TlPushButton* cancelButton() const { return cancel_; }
  TlPushButton* closeButton() const { return close_; }
  TlGraphicsMarginsPixmapItem* questionGroup() const { return questionGroup_; }
  TlGraphicsMarginsPixmapItem* runningGroup() const { return runningGroup_; }

  void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) override;

 protected:
  void windowEvent(TlWindowEvent* event) override;

 private:
  void buildQuestionGroup(TlGraphicsItem* content);
  void buildRunningGroup(TlGraphicsItem* content);
  void onCloseClicked(TlRttiObject* sender, TlEvent* event);
  void onConfirmClicked(TlRttiObject* sender, TlEvent* event);

  IUninstallCommand* control_ = nullptr;
  TlPushButton* close_ = nullptr;
  TlPushButton* cancel_ = nullptr;
  TlPushButton* confirm_ = nullptr;
  TlGraphicsMarginsPixmapItem* questionGroup_ = nullptr;
  TlGraphicsMarginsPixmapItem* runningGroup_ = nullptr;
  int state_ = AskState;
};

}  // namespace kivo
