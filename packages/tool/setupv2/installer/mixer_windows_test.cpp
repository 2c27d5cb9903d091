// The installer's window parts that can be exercised in a scene: the
// message box (defaults, one answer, flash, keys), the check box's
// pictures, the camera users' list and the wizard's exit question.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include <string>
#include <vector>

#include "installer/installer_look.h"
#include "installer/mixer_check_box.h"
#include "installer/mixer_check_window.h"
#include "installer/mixer_main_window.h"
#include "installer/mixer_message_box.h"
#include "installer/setup_types.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_item_test_support.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/widgets/tl_widget_test_support.h"
#include "toolkit/windows/tl_frame_window.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_repaint_check.h"
#include "toolkit/windows/tl_window.h"

namespace kivo {
namespace {

using tl_item_test::SceneFixture;
using tl_widget_test::EventCounter;

TEST(VirtualCamUserList, NamesFromTheMapOrTheFileNameOneALine) {
  const std::map<std::wstring, std::wstring> names = {
      {L"KivoMixer.exe", L"Kivo伴侣"}, {L"Kivo.exe", L"Kivo语音"}, {L"QQ.exe", L"腾讯QQ"}};
  const struct {
    std::vector<std::wstring> executables;
    std::wstring list;
  } cases[] = {
      {{}, L""},
      {{L"QQ.exe"}, L"腾讯QQ"},
      {{L"qq.EXE"}, L"腾讯QQ"},
      {{L"obs32.exe"}, L"obs32.exe"},
      {{L"KivoMixer.exe", L"obs32.exe", L"Kivo.exe"}, L"Kivo伴侣\nobs32.exe\nKivo语音"},
  };
  for (const auto& c : cases) EXPECT_EQ(virtualCamUserList(c.executables, names), c.list);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() {
    registerSetupResources();
    root = new TlGraphicsItem();
    fixture.scene().addItem(root);
    root->setGeometry(0, 0, 588, 438);
    box = new MixerMessageBox(root);
    guard.reset(box);
  }
  ~MessageBoxTest() override {
    delete root;
    tlFlushDeleteLater();
  }
  // Centre of a button, in scene (= root) coordinates.
  void clickButton(int index) {
    TlPushButton* b = box->button(index);
    const RectF r = b->sceneBoundingRect();
    fixture.click(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  }
  SceneFixture fixture;
  TlGraphicsItem* root;
  MixerMessageBox* box;
  TlGuardedPtr<MixerMessageBox> guard;
};

TEST_F(MessageBoxTest, NewBoxIsHiddenWithItsDefaultTextsAndFillsTheWindow) {
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->titleItem()->text(), TlString(L"提示"));
  EXPECT_EQ(box->button(0)->textItem()->text(), TlString(L"OK"));
  EXPECT_EQ(box->button(1)->textItem()->text(), TlString(L"Cancle"));
  EXPECT_EQ(box->button(3), nullptr);
  EXPECT_EQ(box->button(-1), nullptr);
  box->setButtonText(3, TlString(L"x"));  // nothing
  box->setButtonText(1, TlString(L"取消"));
  EXPECT_EQ(box->button(1)->textItem()->text(), TlString(L"取消"));
  EXPECT_EQ(box->width(), 588);
  EXPECT_EQ(box->height(), 438);
  const RectF panel = box->panel()->sceneBoundingRect();
  EXPECT_EQ(panel.width, 330);
  EXPECT_EQ(panel.x, (588 - 330) / 2);
  // The border reaches 11 pixels beyond the panel on every side.
  const RectF border = box->border()->sceneBoundingRect();
  EXPECT_EQ(border.x, panel.x - 11);
  EXPECT_EQ(border.width, panel.width + 22);
}

TEST_F(MessageBoxTest, EachButtonAnswersOnceWithItsIndexAndTheBoxGoes) {
  struct Receiver : TlRttiObject {
    void onAnswer(TlRttiObject*, TlEvent* e) { value = static_cast<TlMessageBoxEvent*>(e)->value; }
    int value = -1;
  };
  for (int index : {MixerMessageBox::OkButton, MixerMessageBox::CancelButton, MixerMessageBox::CloseButton}) {
    SCOPED_TRACE(index);
    box = new MixerMessageBox(root);
    guard.reset(box);
    EventCounter answers(box, TlMessageBoxEvent::staticClassInfo());
    Receiver receiver;
    box->signalDispatch()->connect(TlMessageBoxEvent::staticClassInfo(), &receiver, &Receiver::onAnswer);
    box->show();
    clickButton(index);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(receiver.value, index) << "the answer must name the clicked button";
    EXPECT_FALSE(box->isVisible());
    // A second click lands where the box was: no second answer.
    clickButton(index);
    EXPECT_EQ(answers.count(), 1u);
    tlFlushDeleteLater();
    EXPECT_EQ(guard.get(), nullptr) << "the box must delete itself after answering";
  }
}

TEST_F(MessageBoxTest, ClickBesideThePanelStartsOneBlinkOfTheBorder) {
  box->show();
  fixture.click(20, 20);
  EXPECT_TRUE(box->isFlashing());
  EXPECT_EQ(box->flash(), MixerMessageBox::kFlashFirst);
  EXPECT_FALSE(box->border()->isVisible());  // odd: hidden
  fixture.click(20, 20);                      // while it blinks: nothing new
  EXPECT_EQ(box->flash(), MixerMessageBox::kFlashFirst);
  // The property drives the border: even values show it.
  for (int value : {2, 7, 30}) {
    TlVariant v;
    v.setInt(value);
    EXPECT_TRUE(box->setProperty(TlString(L"flash"), v));
    EXPECT_EQ(box->border()->isVisible(), value % 2 == 0) << value;
    EXPECT_EQ(box->property(TlString(L"flash")).toInt(), value);
  }
  // A click on the panel itself does not blink.
  MixerMessageBox* other = new MixerMessageBox(root);
  other->setZValue(20);
  other->show();
  const RectF panel = other->panel()->sceneBoundingRect();
  fixture.click(static_cast<int>(panel.x + 5), static_cast<int>(panel.y + 60));
  EXPECT_FALSE(other->isFlashing());
}

// Inside its window the box takes Tab, Enter, Space and Esc for itself, as
// the questions and notices configure their buttons; the window's own
// default and escape item below the box get nothing.
TEST(MessageBoxKeys, KeysAnswerTheBoxAndNeverTheWindowBelow) {
  registerSetupResources();
  constexpr int kNone = -1;
  const struct {
    const char* what;
    bool okShown, cancelShown, closeEnabled;
    std::vector<int> keys;
    int answer;
  } cases[] = {
      {"Enter is OK", true, true, true, {VK_RETURN}, MixerMessageBox::OkButton},
      {"Esc is cancel", true, true, true, {VK_ESCAPE}, MixerMessageBox::CancelButton},
      {"Enter with OK hidden: the one button left", false, true, false, {VK_RETURN}, MixerMessageBox::CancelButton},
      {"Esc with cancel hidden: the close button", true, false, true, {VK_ESCAPE}, MixerMessageBox::CloseButton},
      {"Esc with cancel hidden and close disabled", true, false, false, {VK_ESCAPE}, kNone},
      {"Space is the focused OK", true, true, true, {VK_SPACE}, MixerMessageBox::OkButton},
      {"Tab from OK to cancel, Space", true, true, true, {VK_TAB, VK_SPACE}, MixerMessageBox::CancelButton},
      {"Tab round past cancel and close to OK, Enter", true, true, true, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN},
       MixerMessageBox::OkButton},
      {"Shift+Tab from OK is the close button", true, true, true, {-VK_TAB, VK_RETURN},
       MixerMessageBox::CloseButton},
      {"OK hidden: Space is the focused cancel", false, true, true, {VK_SPACE}, MixerMessageBox::CancelButton},
  };
  struct Receiver : TlRttiObject {
    void onAnswer(TlRttiObject*, TlEvent* e) { value = static_cast<TlMessageBoxEvent*>(e)->value; }
    void onClicked(TlRttiObject*, TlEvent* e) {
      ++belowClicks;
      e->accept();
    }
    int value = -1;
    int belowClicks = 0;
  };
  for (const auto& c : cases) {
    Receiver receiver;
    auto frame = std::make_unique<TlFrameWindow>();
    frame->setGeometry(0, 0, 610, 460);
    auto* below = new TlPushButton(frame.get());
    tlSetTabStop(below, true);
    below->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), &receiver, &Receiver::onClicked);
    frame->setDefaultItem(below);
    frame->setEscapeItem(below);
    auto* box = new MixerMessageBox(frame.get());
    box->button(MixerMessageBox::OkButton)->setVisible(c.okShown);
    box->button(MixerMessageBox::CancelButton)->setVisible(c.cancelShown);
    tlSetWidgetDisabled(box->button(MixerMessageBox::CloseButton), !c.closeEnabled);
    box->signalDispatch()->connect(TlMessageBoxEvent::staticClassInfo(), &receiver, &Receiver::onAnswer);
    box->show();
    for (int key : c.keys) {
      TlKeyDownEvent down(key < 0 ? -key : key, 1, key < 0 ? static_cast<int>(TlKeyEvent::kShift) : 0);
      frame->view()->sendEvent(&down);
    }
    EXPECT_EQ(receiver.value, c.answer) << c.what;
    EXPECT_EQ(receiver.belowClicks, 0) << c.what;
    tlFlushDeleteLater();
    frame.reset();
  }
}

// The wizard's exit question: the message boxes its scene shows now.
std::vector<MixerMessageBox*> shownBoxes(TlFrameWindow* window) {
  std::vector<MixerMessageBox*> boxes;
  for (TlGraphicsItem* item : window->scene()->items()) {
    auto* box = tlObjectCast<MixerMessageBox>(item);
    if (box != nullptr && box->isVisible()) boxes.push_back(box);
  }
  return boxes;
}

bool quitPosted() {
  MSG msg;
  return ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

void pressKey(TlFrameWindow* window, int key) {
  TlKeyDownEvent down(key, 1, 0);
  window->view()->sendEvent(&down);
}

// Before the installation starts neither Esc nor Alt+F4 ends the wizard at
// once: both ask, and Esc then answers the question with its cancel.
TEST(WizardExitQuestion, EscAsksAsAltF4DoesBeforeTheInstallationStarts) {
  const struct {
    const char* what;
    std::vector<int> keys;  // before the request to exit
    bool altF4;             // the request: Alt+F4 (the system's close), else Esc
  } cases[] = {
      {"Esc on the welcome page", {}, false},
      {"Alt+F4 on the welcome page", {}, true},
      // Tab to the licence link (after the close button and the check box).
      {"Esc in the licence view", {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (quitPosted()) {
    }
    auto window = std::make_unique<MixerMainWindow>();
    for (int key : c.keys) pressKey(window.get(), key);
    if (c.altF4) {
      TlWinSysCommandEvent close;
      close.wParam = SC_CLOSE;
      window->view()->sendEvent(&close);
    } else {
      pressKey(window.get(), VK_ESCAPE);
    }
    EXPECT_FALSE(quitPosted());
    const std::vector<MixerMessageBox*> boxes = shownBoxes(window.get());
    EXPECT_EQ(boxes.size(), 1u);
    if (!boxes.empty()) EXPECT_EQ(boxes[0]->textItem()->text(), TlString(L"确定要退出安装吗？"));
    pressKey(window.get(), VK_ESCAPE);
    EXPECT_TRUE(shownBoxes(window.get()).empty());
    EXPECT_FALSE(quitPosted());
    window.reset();
    tlFlushDeleteLater();
  }
}

// Shown, the box gives its Enter button the focus (a screen reader reads
// from there); a box with one answer is a notice, announced as an alert.
TEST(MessageBoxAnnouncement, TheAnswerTakesTheFocusAndNoticesAreAlerts) {
  registerSetupResources();
  const struct {
    const char* what;
    bool okShown, cancelShown;
    int focused;
    bool alert;
  } cases[] = {
      {"a question", true, true, MixerMessageBox::OkButton, false},
      {"a notice with cancel alone", false, true, MixerMessageBox::CancelButton, true},
      {"a notice with OK alone", true, false, MixerMessageBox::OkButton, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto frame = std::make_unique<TlFrameWindow>();
    frame->setGeometry(0, 0, 610, 460);
    auto* below = new TlPushButton(frame.get());
    frame->scene()->setFocusItem(below);
    auto* box = new MixerMessageBox(frame.get());
    box->button(MixerMessageBox::OkButton)->setVisible(c.okShown);
    box->button(MixerMessageBox::CancelButton)->setVisible(c.cancelShown);
    box->show();
    EXPECT_EQ(frame->scene()->focusItem(), box->button(c.focused));
    EXPECT_EQ(tlAccessibleAlert(box->panel()), c.alert);
    EXPECT_EQ(tlAccessibleRoleOverride(box->panel()), TlAccessibleRole::Dialog);
    frame.reset();
    tlFlushDeleteLater();
  }
}

TEST(MixerCheckBoxPictures, InstallerPicturesPerCheckStateAndStateIndex) {
  registerSetupResources();
  MixerCheckBox box;
  const struct {
    int checked, state;
    const wchar_t* picture;
  } cases[] = {
      {0, 0, L"setup:checkbox_uncheckednormal.png"}, {0, 1, L"setup:checkbox_uncheckedhover.png"},
      {0, 2, L"setup:checkbox_uncheckedhover.png"},  {0, 4, L"setup:checkbox_uncheckednormal.png"},
      {1, 0, L"setup:checkbox_checkednormal.png"},   {1, 3, L"setup:checkbox_checkedhover.png"},
      {1, 4, L"setup:checkbox_checkeddown.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(box.checkPicture(c.checked, c.state), TlString(c.picture));
  // A check box to the toolkit, with its own class record.
  EXPECT_NE(tlObjectCast<TlCheckBox>(&box), nullptr);
  EXPECT_EQ(box.classInfo(), MixerCheckBox::staticClassInfo());
  // The icon shows the installer's picture, not the toolkit's.
  box.setChecked(true);
  EXPECT_EQ(box.iconItem()->image().data(),
            imageFromUrl(TlUrl(TlString(L"setup:checkbox_checkednormal.png"))).data());
  EXPECT_FALSE(box.iconItem()->image().isNull());
}

// The progress page as the extraction drives it: the switch from the
// welcome page and every step of the bar and its text, each frame painted
// from its damage only, equals a whole repaint that keeps no cache.
TEST(WizardProgressPage, EveryFrameEqualsAWholeRepaint) {
  registerSetupResources();
  while (quitPosted()) {
  }
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  auto window = std::make_unique<MixerMainWindow>();
  window->setSetupPath(std::wstring(temp) + L"Kivo 进度");
  window->show(SW_SHOWNOACTIVATE);
  int frames = 0;
  // |pump|: let the message loop run first (timers, the page's animation).
  const auto check = [&](const std::string& when, bool pump) {
    MSG msg;
    while (pump && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    const tl_repaint_check::Frame f = tl_repaint_check::checkFrame(window->window());
    if (f.damagedWidth > 0) ++frames;
    EXPECT_EQ(f.stalePixels, 0) << when << ": first at " << f.firstX << ", " << f.firstY;
  };
  check("shown", true);
  window->onNextClicked();
  ASSERT_EQ(window->currentPage(), MixerMainWindow::ProgressPage);
  for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < 600;) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    check("switching to the progress page", true);
  }
  // Each step as the extraction's message brings it, painted from its
  // damage before anything else runs.
  frames = 0;
  for (int step = 0; step <= 40; ++step) {
    ::SendMessageW(window->handle(), MSG_DECOMPRESS_PROGRESS, reinterpret_cast<WPARAM>(new double(step / 40.0)),
                   reinterpret_cast<LPARAM>(new std::wstring(L"正在安装 " + std::to_wstring(step * 5 / 2) + L"%")));
    check("step " + std::to_string(step), false);
  }
  EXPECT_EQ(frames, 41) << "every step repaints";
  window.reset();
  tlFlushDeleteLater();
  while (quitPosted()) {
  }
}

}  // namespace
}  // namespace kivo

