/*
 * Builds the installation-check window: a title bar with a close button, and a body with a warning
 * icon, a status line, a hidden detail text and Cancel, Retry and Help buttons. Posted window
 * messages switch the body between states. These are the unfit-installer text, the already-running
 * text, and the camera-user list with Retry and Help shown. A further message hands a path to the
 * bridge and closes the window. The camera-user list finds processes that have loaded the filter
 * module and maps their file names through processNames_ with virtualCamUserList. Retry calls the
 * control's recheck, while Cancel and the close button both close the window.
 */
#include "installer/mixer_check_window.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "common/log/log_file.h"
#include "common/system/process_utils.h"
#include "installer/installer_look.h"
#include "installer/mixer_setup_ui.h"
#include "installer/setup_interfaces.h"
#include "installer/setup_types.h"
#include "installer/window_frame_style.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/widgets/tl_push_button.h"

namespace kivo {

TL_DEFINE_CLASS(MixerCheckWindow, TlFrameWindow, tlTypeCode("KCWW"))
TL_REGISTER_CLASS(MixerCheckWindow)

namespace {

const TlColor kTitleColour(120, 120, 120);
const TlColor kBodyColour(62, 62, 62);
constexpr int kFontSize = 12;

const wchar_t kCamUsersText[] =
    L"检测到以下程序正在使用kivo伴侣虚拟摄像头，\n请先关闭以下程序后再重新运行安装程序。";

// Ordinal comparison with case ignored, so "APP.EXE" matches "app.exe".
bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring virtualCamUserList(const std::vector<std::wstring>& executables,
                                const std::map<std::wstring, std::wstring>& names) {
  std::wstring list;
  // Each executable scans the whole map and the first match wins. Example: executables {a.exe,
  // b.exe} where only a.exe is named give "<a's name>\nb.exe".
  for (const std::wstring& exe : executables) {
    std::wstring shown = exe;
    for (const auto& entry : names) {
      if (sameNameIgnoringCase(entry.first, exe)) {
        shown = entry.second;
        break;
      }
    }
    // The separator goes only between lines, so an empty list of executables gives an empty
    // string.
    if (!list.empty()) list += L"\n";
    list += shown;
  }
  return list;
}

// Resources are registered before either build step loads a "setup:" picture. The name map is
// filled afterwards; it is only read when camUsers runs.
MixerCheckWindow::MixerCheckWindow() {
  registerSetupResources();
  applyInstallerFrameStyle(this, 351, 192);
  buildTitleBar();
  // buildBody anchors body_ under titleBar_, so it has to run after buildTitleBar.
  buildBody();
  processNames_[L"KivoMixer.exe"] = L"Kivo伴侣";
  processNames_[L"Kivo.exe"] = L"Kivo语音";
  processNames_[L"QQ.exe"] = L"腾讯QQ";
}

MixerCheckWindow::~MixerCheckWindow() = default;

void MixerCheckWindow::buildTitleBar() {
  titleBar_ = new TlGraphicsMarginsPixmapItem(this);
  titleBar_->setMargins(9, 0, 8, 0);
  titleBar_->setHeight(34);
  anchorLine(titleBar_, TlAnchorTop, this, TlAnchorTop);
  anchorLine(titleBar_, TlAnchorLeft, this, TlAnchorLeft);
  anchorLine(titleBar_, TlAnchorRight, this, TlAnchorRight);

  auto* title = addText(titleBar_, TlString(L"安装检测"), kFontSize, kTitleColour);
  anchorLine(title, TlAnchorLeft, titleBar_, TlAnchorLeft, 10);
  anchorLine(title, TlAnchorTop, titleBar_, TlAnchorTop, 6);

  auto* close = new TlPushButton(this);
  tlSetAccessibleName(close, TlString(L"关闭"));
  setButtonPictures(close, TlString(L"setup:normal_close.png"), TlString(L"setup:hover_close.png"),
                    TlString(L"setup:press_close.png"));
  anchorLine(close, TlAnchorTop, this, TlAnchorTop, 3);
  anchorLine(close, TlAnchorRight, this, TlAnchorRight, 6);
  close->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                   &MixerCheckWindow::onCloseClicked);
  tlSetTabStop(close, true);
  // Escape acts as the close button, so it also closes the window.
  setEscapeItem(close);
}

void MixerCheckWindow::buildBody() {
  body_ = new TlGraphicsMarginsPixmapItem(this);
  body_->setMargins(0, 1, 1, 0);
  // The body is 351 wide to match the frame, and 158 high, which is 192 minus the 34-pixel title
  // bar.
  body_->resize(351, 158);
  anchorLine(body_, TlAnchorTop, titleBar_, TlAnchorBottom);

  auto* icon = new TlGraphicsPixmapItem(body_);
  icon->setImage(imageFromUrl(TlUrl(TlString(L"setup:warning_icon.png"))));
  anchorLine(icon, TlAnchorLeft, body_, TlAnchorLeft, 35);
  anchorLine(icon, TlAnchorTop, body_, TlAnchorTop, 19);

  status_ = addText(body_, TlString(L"正在检测安装环境，请稍等..."), kFontSize, kBodyColour);
  anchorLine(status_, TlAnchorLeft, icon, TlAnchorRight, 5);
  anchorLine(status_, TlAnchorTop, body_, TlAnchorTop, 28);

  // detail_ shares status_'s left edge but starts higher (10 against 28), because it holds several
  // lines. It stays hidden until camera users are reported.
  detail_ = addText(body_, TlString(), kFontSize, kBodyColour);
  detail_->setVisible(false);
  anchorLine(detail_, TlAnchorLeft, icon, TlAnchorRight, 5);
  anchorLine(detail_, TlAnchorTop, body_, TlAnchorTop, 10);

  cancel_ = addDialogButton(body_, DialogButtonFace::Cancel, TlString(L"取消"));
  // The buttons chain from right to left: Cancel sits 58 from the body's right edge, Retry 18 left
  // of Cancel, and Help 18 left of Retry, all with their tops at 90. The hidden ones still hold
  // their places.
  anchorLine(cancel_, TlAnchorRight, body_, TlAnchorRight, 58);
  anchorLine(cancel_, TlAnchorTop, body_, TlAnchorTop, 90);
  cancel_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                     &MixerCheckWindow::onCloseClicked);

  retry_ = addDialogButton(body_, DialogButtonFace::Confirm, TlString(L"重试"));
  anchorLine(retry_, TlAnchorRight, cancel_, TlAnchorLeft, 18);
  anchorLine(retry_, TlAnchorTop, body_, TlAnchorTop, 90);
  retry_->setVisible(false);
  retry_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                    &MixerCheckWindow::onRetryClicked);

  help_ = addDialogButton(body_, DialogButtonFace::Cancel, TlString(L"帮助"));
  anchorLine(help_, TlAnchorRight, retry_, TlAnchorLeft, 18);
  anchorLine(help_, TlAnchorTop, body_, TlAnchorTop, 90);
  help_->setVisible(false);
  help_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &MixerCheckWindow::onHelpClicked);
  for (TlPushButton* stop : {cancel_, retry_, help_}) tlSetTabStop(stop, true);
  // Cancel is the default until camera users are shown; after that Retry takes over.
  setDefaultItem(cancel_);
}

void MixerCheckWindow::filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) {
  // The base class filters the event first, then the installer frame style is applied again.
  TlFrameWindow::filterViewEvent(view, event);
  keepInstallerFrameStyle(this, event);
}

void MixerCheckWindow::onCloseClicked(TlRttiObject*, TlEvent*) { close(); }

void MixerCheckWindow::onRetryClicked(TlRttiObject*, TlEvent*) {
  // This does nothing while no control has been set.
  if (control_) control_->recheck(true);
}

void MixerCheckWindow::onHelpClicked(TlRttiObject*, TlEvent*) {
  std::wstring address = std::wstring(KIVO_FORUM_HOST) + L"/thread-80376-1-1.html";
  ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring MixerCheckWindow::camUsers(bool* any) {
  std::vector<std::wstring> executables;
  findProcessesWithModule(L"KivoVirtualCam.ax", executables);
  *any = !executables.empty();
  return virtualCamUserList(executables, processNames_);
}

void MixerCheckWindow::listVirtualCamUsers() {
  bool any = false;
  const std::wstring users = camUsers(&any);
  if (!any) return;
  // The message box separates with "\r\n", while the in-window detail text uses "\n".
  const std::wstring text = std::wstring(kCamUsersText) + L"\r\n\r\n[" + users + L"]";
  ::MessageBoxW(handle(), text.c_str(), L"Kivo伴侣安装程序", MB_ICONWARNING);
}

void MixerCheckWindow::windowEvent(TlWindowEvent* event) {
  // The window is shown for every message except MSG_SHOW_MAIN_UI, including messages that the
  // switch below does not handle.
  if (event->message != MSG_SHOW_MAIN_UI) show();
  switch (event->message) {
    case MSG_SETUP_INVALID:
      cancel_->setText(TlString(L"确定"));
      status_->setText(TlString(L"你的Kivo伴侣安装程序存在风险，\n请到官网下载。"));
      break;
    case MSG_SETUP_EXIST:
      cancel_->setText(TlString(L"确定"));
      // In the already-running case the single button also takes the confirm face.
      setDialogButtonFace(cancel_, DialogButtonFace::Confirm);
      status_->setText(TlString(L"Kivo伴侣安装程序已经在运行。"));
      break;
    case MSG_SHOW_MAIN_UI: {
      // The unique_ptr takes ownership of the posted string and frees it when this case ends, even
      // when there is no bridge or the pointer is null.
      std::unique_ptr<std::wstring> path(reinterpret_cast<std::wstring*>(event->wParam));
      if (bridge_ && path) bridge_->showSetupMainUI(*path);
      close();
      break;
    }
    case MSG_AX_USIMG: {
      bool any = false;
      const std::wstring users = camUsers(&any);
      // With no users the body stays as it is, but the event is still accepted below.
      if (!any) break;
      detail_->setText(TlString((std::wstring(kCamUsersText) + L"\n[" + users + L"]").c_str()));
      cancel_->setText(TlString(L"取消"));
      status_->setVisible(false);
      detail_->setVisible(true);
      retry_->setVisible(true);
      help_->setVisible(true);
      setDefaultItem(retry_);
      break;
    }
    default:
      // Returning here skips accept(), so messages not handled above stay unaccepted.
      return;
  }
  event->accept();
}

}  // namespace kivo
