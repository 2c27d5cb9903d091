/*
 * Builds the two-state prompt shown before removal. A question group and a running-notice group
 * fill the same content area with one shown at a time, and "确定" and "取消" sit below them. setState
 * picks the group and the confirm caption, and state 1 also asks for a new size. Confirm hides the
 * window and asks the control to start the check. The checker's results come back as posted
 * messages that windowEvent turns into showing the notice or closing the window.
 */
#include "uninstaller/mixer_prompt_window.h"

#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/windows/tl_window.h"
#include "uninstaller/uninstall_interfaces.h"
#include "uninstaller/uninstall_look.h"

namespace kivo {

TL_DEFINE_CLASS(MixerPromptWindow, TlFrameWindow, tlTypeCode("UPWW"))
TL_REGISTER_CLASS(MixerPromptWindow)

using namespace uninstall_look;

namespace {

// Caption colour of "取消"; "确定" uses white.
const TlColor kCancelCaption(62, 62, 62, 255);
// The height state 1 asks for; the resize handler keeps 193.
constexpr int kRunningHeight = 203;

// Both groups fill the same content item with the same margins, so they overlap exactly and
// setState decides which one shows.
TlGraphicsMarginsPixmapItem* addGroup(TlGraphicsItem* content) {
  auto* group = new TlGraphicsMarginsPixmapItem(content);
  group->setMargins(0, 1, 1, 0);
  group->anchors()->setFill(content);
  return group;
}

}  // namespace

MixerPromptWindow::MixerPromptWindow() {
  registerResources();
  applyFrameSettings(this, TlString(L"KivoMixer 卸载"), kWhite);

  TlGraphicsMarginsPixmapItem* titleBar = addTitleBar(this);
  close_ = addCloseButton(this);
  close_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                    &MixerPromptWindow::onCloseClicked);

  auto* content = new TlGraphicsItem(this);
  anchorLine(content, TlAnchorTop, titleBar, TlAnchorBottom);
  anchorLine(content, TlAnchorLeft, this, TlAnchorLeft);
  anchorLine(content, TlAnchorRight, this, TlAnchorRight);
  anchorLine(content, TlAnchorBottom, this, TlAnchorBottom);
  buildQuestionGroup(content);
  // Both groups are visible after being built; the setState call at the end of the constructor
  // hides one.
  buildRunningGroup(content);

  cancel_ = addButton(this, TlString(L"取消"), kCancelCaption, TlString(L"uninstall:cancelbtn_normal.png"),
                      TlString(L"uninstall:cancelbtn_hover.png"), TlString(L"uninstall:cancelbtn_down.png"));
  cancel_->resize(74, 28);
  // Cancel sits 84 pixels from the right edge; confirm is placed 10 pixels left of it, on the same
  // vertical centre.
  anchorLine(cancel_, TlAnchorRight, this, TlAnchorRight, 84);
  anchorLine(cancel_, TlAnchorBottom, this, TlAnchorBottom, 20);
  cancel_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                     &MixerPromptWindow::onCloseClicked);

  confirm_ = addButton(this, TlString(L"确定"), kWhite, TlString(L"uninstall:confirmbtn_normal.png"),
                       TlString(L"uninstall:confirmbtn_hover.png"), TlString(L"uninstall:confirmbtn_down.png"));
  confirm_->resize(74, 28);
  anchorLine(confirm_, TlAnchorRight, cancel_, TlAnchorLeft, 10);
  anchorLine(confirm_, TlAnchorVerticalCenter, cancel_, TlAnchorVerticalCenter);
  confirm_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                      &MixerPromptWindow::onConfirmClicked);

  // Keyboard: Enter is "确定" / "重试", Esc the close button.
  for (TlPushButton* stop : {close_, confirm_, cancel_}) tlSetTabStop(stop, true);
  setDefaultItem(confirm_);
  setEscapeItem(close_);

  // This must come last: setState uses confirm_ and both groups, which are null until made above.
  setState(AskState);
}

MixerPromptWindow::~MixerPromptWindow() = default;

void MixerPromptWindow::buildQuestionGroup(TlGraphicsItem* content) {
  questionGroup_ = addGroup(content);
  auto* icon = new TlGraphicsPixmapItem(questionGroup_);
  icon->setImage(imageFromUrl(TlUrl(TlString(L"uninstall:question_icon.png"))));
  anchorLine(icon, TlAnchorLeft, questionGroup_, TlAnchorLeft, 80);
  anchorLine(icon, TlAnchorTop, questionGroup_, TlAnchorTop, 32);
  TlGraphicsSimpleTextItem* text = addText(questionGroup_, TlString(L"确定卸载Kivo伴侣吗？"), kTextColour);
  text->anchors()->setMargins(16);
  text->anchors()->setLeft(TlAnchorRef{icon, TlAnchorRight});
  text->anchors()->setVerticalCenter(TlAnchorRef{icon, TlAnchorVerticalCenter});
}

void MixerPromptWindow::buildRunningGroup(TlGraphicsItem* content) {
  runningGroup_ = addGroup(content);
  auto* icon = new TlGraphicsMarginsPixmapItem(runningGroup_);
  icon->setImageUrl(TlString(L"uninstall:warning_icon.png"));
  // The running notice uses a narrower left offset (33) than the question (80) to leave room for
  // its three lines of text.
  anchorLine(icon, TlAnchorLeft, runningGroup_, TlAnchorLeft, 33);
  anchorLine(icon, TlAnchorTop, runningGroup_, TlAnchorTop, 32);
  TlGraphicsSimpleTextItem* text =
      addText(runningGroup_,
              TlString(L"检测到Kivo伴侣正在运行，卸载无法继续！\n请关闭Kivo伴侣，并单击[重试]。\n或者单击[取消]退出卸载。"),
              kTextColour);
  anchorLine(text, TlAnchorTop, runningGroup_, TlAnchorTop, 30);
  anchorLine(text, TlAnchorLeft, icon, TlAnchorRight, 10);
}

// AskState keeps the current size. RunningState asks for kWindowWidth x 203 at 0,0, and the resize
// handling keeps the height at 193. Any other value only changes state_.
void MixerPromptWindow::setState(int state) {
  state_ = state;
  if (state == AskState) {
    confirm_->setText(TlString(L"确定"));
    questionGroup_->setVisible(true);
    runningGroup_->setVisible(false);
  } else if (state == RunningState) {
    setGeometry(0, 0, kWindowWidth, kRunningHeight);
    confirm_->setText(TlString(L"重试"));
    questionGroup_->setVisible(false);
    runningGroup_->setVisible(true);
  }
}

void MixerPromptWindow::filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) {
  TlFrameWindow::filterViewEvent(view, event);
  keepFixedSize(this, event);
}

void MixerPromptWindow::onCloseClicked(TlRttiObject*, TlEvent*) { close(); }

void MixerPromptWindow::onConfirmClicked(TlRttiObject*, TlEvent*) {
  // A hidden window gets no leave event: the button would come back
  // looking hovered under a pointer that has long moved on.
  confirm_->setVisualState(TlWidgetItem::Hovered, false);
  // With no native window there is nothing to hide, but the check still starts.
  if (TlWindow* w = window()) w->hide();
  // With no control set, confirm only hides the window. Otherwise the checker answers later: a
  // running client shows the window again in state 1, and a passed check closes it.
  if (control_ != nullptr) control_->startCheck();
}

void MixerPromptWindow::windowEvent(TlWindowEvent* event) {
  switch (event->message) {
    case MSG_UNINSTALL_MIXER_RUNNING:
      // The state is set before show, so the window reappears with the running notice and "重试".
      setState(RunningState);
      show();
      break;
    case MSG_UNINSTALL_CHECK_PASSED:
      close();
      break;
    default:
      // Unhandled messages return unaccepted.
      return;
  }
  event->accept();
}

}  // namespace kivo
