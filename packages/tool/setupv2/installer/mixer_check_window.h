// MixerCheckWindow ('KCWW'): the first window of a wizard run. It says that
// the machine is being checked, reports what stops the installation
// (another installer running, an installer judged unfit, programs holding
// the virtual camera filter) and, when the check succeeds, asks the bridge
// for the main window and closes.
//
// The bridge makes it, hands it the bridge and the control's command
// interface, shows it and posts it MSG_SETUP_INVALID, MSG_SETUP_EXIST,
// MSG_SHOW_MAIN_UI (wParam: a new std::wstring, deleted here) and
// MSG_AX_USIMG. Closing it (any of its buttons) destroys its native window
// and deletes it later; with no other window left the message loop then
// ends with 0.
//
// Ownership: deletes itself after close (or the bridge deletes it).
// Thread: the UI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/windows/tl_frame_window.h"

class TlEvent;
class TlGraphicsMarginsPixmapItem;
class TlGraphicsSimpleTextItem;
class TlPushButton;

namespace kivo {

class ISetupCommand;
class MixerSetupUI;

// The lines of the camera users' list: each executable's display name from
// |names| (compared ignoring case), or the file name itself; joined by "\n".
std::wstring virtualCamUserList(const std::vector<std::wstring>& executables,
                                const std::map<std::wstring, std::wstring>& names);

class MixerCheckWindow : public TlFrameWindow {
  TL_OBJECT(MixerCheckWindow)

 public:
  MixerCheckWindow();
  ~MixerCheckWindow() override;

  void setBridge(MixerSetupUI* bridge) { bridge_ = bridge; }
  void setControl(ISetupCommand* control) { control_ = control; }

  // Shows the camera users in a system message box (nothing when none).
  void listVirtualCamUsers();

  const std::map<std::wstring, std::wstring>& processNames() const { return processNames_; }

  void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) override;

 protected:
  void windowEvent(TlWindowEvent* event) override;

 private:
  void buildTitleBar();
  void buildBody();
  void onCloseClicked(TlRttiObject* sender, TlEvent* event);
  void onRetryClicked(TlRttiObject* sender, TlEvent* event);
  void onHelpClicked(TlRttiObject* sender, TlEvent* event);
  std::wstring camUsers(bool* any);

  MixerSetupUI* bridge_ = nullptr;
  ISetupCommand* control_ = nullptr;
  TlGraphicsMarginsPixmapItem* titleBar_ = nullptr;
  TlGraphicsMarginsPixmapItem* body_ = nullptr;
  TlGraphicsSimpleTextItem* status_ = nullptr;
  TlGraphicsSimpleTextItem* detail_ = nullptr;
  TlPushButton* cancel_ = nullptr;
  TlPushButton* retry_ = nullptr;
  TlPushButton* help_ = nullptr;
  std::map<std::wstring, std::wstring> processNames_;
};

}  // namespace kivo
