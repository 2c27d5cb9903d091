// The uninstaller's two windows under Wine: the prompt's states, its fixed
// size and its buttons; the progress window's file lines (two paths to an
// item, the 200th item rewritten), its bar (ticks, reported values, the
// clamp), the state before and after the finish, the messages that
// reach both through their native windows, and their keys.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/app/tl_application.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/layout/tl_positioner.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "uninstaller/mixer_main_window.h"
#include "uninstaller/mixer_prompt_window.h"
#include "uninstaller/uninstall_interfaces.h"

namespace kivo {
namespace {

// Dispatches everything queued without blocking, so posted messages and their effects are handled
// before the next assertion.
void pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// This is the outer window rectangle, compared against the fixed 351 x 193.
SIZE windowSize(HWND window) {
  RECT r = {};
  ::GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

std::wstring textOf(TlGraphicsItem* item) {
  // The cast assumes the item is a simple text item, as the list's children and the window's texts
  // are.
  return static_cast<TlGraphicsSimpleTextItem*>(item)->text().toWString();
}

std::wstring textOf(TlPushButton* button) { return button->textItem()->text().toWString(); }

// The click goes straight to the item through the view, with no mouse position, so hidden or
// disabled state decides the outcome.
void click(TlFrameWindow* frame, TlGraphicsItem* item) {
  TlMouseClickedEvent event(item);
  event.button = 1;
  frame->view()->sendEvent(&event);
}

// Counts startCheck calls, so a test sees whether a button or key asked for the check.
struct FakeCommand : IUninstallCommand {
  int checks = 0;
  void startCheck() override { ++checks; }
  void noOperation() override {}
};

class UninstallWindowsTest : public ::testing::Test {
 protected:
  // Each test gets its own toolkit application for the windows it builds.
  tl::TlApplication app_;
};

// ---- progress window ------------------------------------------------------

std::wstring path(int i) { return L"C:\\Kivo\\3.1.0.5\\file" + std::to_wstring(i) + L".dll"; }

// Seven reports make pairs 1-2, 3-4 and 5-6 into three items, while path 7 waits alone until
// finish writes it as a fourth, one-line item.
TEST_F(UninstallWindowsTest, FileLinesComeTwoPathsToAnItemAndTheLastAtTheFinish) {
  // A deletion of 5 files reports 7 paths (the files and two folders).
  MixerMainWindow window;
  for (int i = 1; i <= 7; ++i) window.progress(path(i), i / 7.0);
  const std::vector<TlGraphicsItem*>& lines = window.lines()->children();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(textOf(lines[0]), path(1) + L"\n" + path(2));
  EXPECT_EQ(textOf(lines[2]), path(5) + L"\n" + path(6));
  window.finish();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(textOf(lines[3]), path(7));
  // Each item is as tall as its lines, within the area's width less 10.
  EXPECT_GT(lines[0]->height(), lines[3]->height() * 1.5);
  EXPECT_GT(lines[3]->height(), 0);
  for (TlGraphicsItem* line : lines) EXPECT_LE(line->width(), window.scrollArea()->width() - 10);
  // The column stacks them, in the list below the bar.
  EXPECT_GE(lines[1]->y(), lines[0]->y() + lines[0]->height());
  const RectF bar = window.progressBar()->sceneBoundingRect();
  const RectF list = window.scrollArea()->sceneBoundingRect();
  // The list starts 12 pixels below the bar and 32 pixels in from the window's left edge.
  EXPECT_DOUBLE_EQ(list.y, bar.y + bar.height + 12);
  EXPECT_GT(list.height, 10);
  EXPECT_DOUBLE_EQ(list.x, window.sceneBoundingRect().x + 32);
  // It reaches down to 48 pixels above the window's bottom, the top of the
  // button row, and clips its lines there.
  const RectF frame = window.sceneBoundingRect();
  EXPECT_DOUBLE_EQ(list.y + list.height, frame.y + frame.height - 48);
  EXPECT_DOUBLE_EQ(list.y + list.height, window.button()->sceneBoundingRect().y);
  EXPECT_TRUE(window.scrollArea()->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape));
}

// After 400 reports the list holds 200 two-path items, and later pairs overwrite only the last
// item.
TEST_F(UninstallWindowsTest, TheTwoHundredthItemIsRewrittenOnceTheListIsFull) {
  MixerMainWindow window;
  for (int i = 0; i < 400; ++i) window.progress(path(i), 0.5);
  const std::vector<TlGraphicsItem*>& lines = window.lines()->children();
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(textOf(lines[199]), path(398) + L"\n" + path(399));
  window.progress(path(400), 0.5);
  window.progress(path(401), 0.5);
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(textOf(lines[199]), path(400) + L"\n" + path(401));
  // The item before the last keeps its pair, so only index 199 is rewritten.
  EXPECT_EQ(textOf(lines[198]), path(396) + L"\n" + path(397));
  window.progress(path(402), 0.5);
  window.finish();
  ASSERT_EQ(lines.size(), 200u);
  // The lone path 402 replaces the last item's text at the finish instead of adding a 201st item.
  EXPECT_EQ(textOf(lines[199]), path(402));
}

// The timer ticks every 300 ms. After 99 ticks the bar is between 0.97 and 1.0, and after 101
// ticks it is exactly 1.0. Fifty more ticks leave it at the bar's maximum.
TEST_F(UninstallWindowsTest, BarCreepsByTicksAndNeverPassesItsMaximum) {
  MixerMainWindow window;
  EXPECT_TRUE(window.timer().isActive());
  EXPECT_EQ(window.timer().interval(), 300);
  for (int i = 0; i < 99; ++i) window.tick();
  EXPECT_LT(window.progressBar()->value(), 1.0);
  EXPECT_GT(window.progressBar()->value(), 0.97);
  window.tick();
  window.tick();
  EXPECT_DOUBLE_EQ(window.progressBar()->value(), 1.0);
  for (int i = 0; i < 50; ++i) window.tick();
  EXPECT_DOUBLE_EQ(window.progressBar()->value(), window.progressBar()->maximum());
}

TEST_F(UninstallWindowsTest, ReportedValuesOnlyMoveTheBarForward) {
  struct Case {
    double before;
    double reported;
    double after;
  };
  // The bar moves only forward and is clamped at 1.0. For example, 0.5 then 0.2 stays 0.5, 0.3
  // then 1.7 gives 1.0, and a negative report changes nothing.
  const Case cases[] = {{0.0, 0.5, 0.5}, {0.5, 0.2, 0.5}, {0.3, 1.7, 1.0}, {0.4, -3.0, 0.4}};
  for (const Case& c : cases) {
    MixerMainWindow window;
    window.progressBar()->setValue(c.before);
    window.progress(L"x", c.reported);
    EXPECT_DOUBLE_EQ(window.progressBar()->value(), c.after) << c.before << " " << c.reported;
  }
}

TEST_F(UninstallWindowsTest, NothingClosesTheWindowBeforeTheFinish) {
  MixerMainWindow window;
  window.show();
  HWND native = window.handle();
  ASSERT_NE(native, nullptr);
  EXPECT_FALSE(window.button()->isEnabled());
  EXPECT_FALSE(window.closeButton()->isVisible());
  EXPECT_EQ(textOf(window.button()), L"取消");
  // The disabled button ignores the click, so the native window survives while deleting.
  click(&window, window.button());
  pump();
  EXPECT_TRUE(::IsWindow(native));

  // After the finish the button is enabled with its other caption, the close button appears, the
  // timer stops, and the bar is full but hidden. A click then destroys the native window.
  window.finish();
  EXPECT_FALSE(window.timer().isActive());
  EXPECT_TRUE(window.button()->isEnabled());
  EXPECT_TRUE(window.closeButton()->isVisible());
  EXPECT_EQ(textOf(window.button()), L"完成");
  EXPECT_FALSE(window.statusText()->isVisible());
  EXPECT_FALSE(window.progressBar()->isVisible());
  EXPECT_TRUE(window.finishIcon()->isVisible());
  EXPECT_TRUE(window.finishText()->isVisible());
  EXPECT_DOUBLE_EQ(window.progressBar()->value(), 1.0);
  click(&window, window.button());
  pump();
  EXPECT_FALSE(::IsWindow(native));
}

TEST_F(UninstallWindowsTest, MessagesReachTheProgressWindowThroughItsNativeWindow) {
  MixerMainWindow window;
  window.show();
  HWND native = window.handle();
  ASSERT_NE(native, nullptr);
  for (int i = 0; i < 3; ++i) {
    // The payloads are heap values shaped the way MixerUninstallUI posts them.
    ASSERT_TRUE(::PostMessageW(native, MSG_UNINSTALL_PROGRESS, reinterpret_cast<WPARAM>(new std::wstring(path(i))),
                               reinterpret_cast<LPARAM>(new double(0.25 * (i + 1)))));
  }
  ::PostMessageW(native, MSG_UNINSTALL_MIXER_RUNNING, 0, 0);  // not this window's
  pump();
  // Three paths make one two-path item, and the third path waits, so there is one line. The bar
  // holds the last value, 0.75, and the running notice is ignored by this window.
  EXPECT_EQ(window.lines()->children().size(), 1u);
  EXPECT_DOUBLE_EQ(window.progressBar()->value(), 0.75);
  EXPECT_FALSE(window.finished());
  ::PostMessageW(native, MSG_UNINSTALL_FINISH, 0, 0);
  pump();
  EXPECT_TRUE(window.finished());
  // The finish writes the waiting path as a second item, and the window stays visible.
  EXPECT_EQ(window.lines()->children().size(), 2u);
  EXPECT_EQ(::GetWindowLongW(native, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
}

// ---- prompt window ----------------------------------------------------------

TEST_F(UninstallWindowsTest, PromptStates) {
  struct Case {
    int state;
    const wchar_t* confirm;
    bool question;
    bool running;
  };
  // State 0 shows the question and state 1 the running group with the retry caption. Returning to
  // 0 restores the question. An unknown value such as 7 lays out like 0, but state() still reports
  // 7.
  const Case cases[] = {{0, L"确定", true, false}, {1, L"重试", false, true}, {0, L"确定", true, false},
                        {7, L"确定", true, false}};
  MixerPromptWindow window;
  for (const Case& c : cases) {
    window.setState(c.state);
    EXPECT_EQ(window.state(), c.state);
    EXPECT_EQ(textOf(window.confirmButton()), c.confirm) << c.state;
    EXPECT_EQ(window.questionGroup()->isVisible(), c.question) << c.state;
    EXPECT_EQ(window.runningGroup()->isVisible(), c.running) << c.state;
  }
}

TEST_F(UninstallWindowsTest, PromptKeepsItsSize) {
  MixerPromptWindow window;
  window.show();
  HWND native = window.handle();
  ASSERT_NE(native, nullptr);
  SIZE s = windowSize(native);
  EXPECT_EQ(s.cx, 351);
  EXPECT_EQ(s.cy, 193);
  // A state change leaves the size alone.
  window.setState(MixerPromptWindow::RunningState);
  pump();
  s = windowSize(native);
  EXPECT_EQ(s.cx, 351);
  EXPECT_EQ(s.cy, 193);
  RECT before = {};
  ::GetWindowRect(native, &before);
  ::SetWindowPos(native, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  RECT after = {};
  ::GetWindowRect(native, &after);
  EXPECT_EQ(after.right - after.left, 351);
  EXPECT_EQ(after.bottom - after.top, 193);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

TEST_F(UninstallWindowsTest, PromptConfirmHidesAndChecksCancelAndCloseClose) {
  FakeCommand command;
  {
    MixerPromptWindow window;
    window.setControl(&command);
    window.show();
    HWND native = window.handle();
    // Confirm asks for one check and hides the window rather than destroying it.
    click(&window, window.confirmButton());
    pump();
    EXPECT_EQ(command.checks, 1);
    EXPECT_TRUE(::IsWindow(native));
    EXPECT_FALSE(::IsWindowVisible(native));
    // The check finds the client: the notice shows the window again.
    ::PostMessageW(native, MSG_UNINSTALL_MIXER_RUNNING, 0, 0);
    pump();
    EXPECT_TRUE(::IsWindowVisible(native));
    EXPECT_EQ(window.state(), MixerPromptWindow::RunningState);
    click(&window, window.confirmButton());  // "重试"
    pump();
    EXPECT_EQ(command.checks, 2);
    ::PostMessageW(native, MSG_UNINSTALL_CHECK_PASSED, 0, 0);
    pump();
    EXPECT_FALSE(::IsWindow(native));
  }
  for (int which = 0; which < 2; ++which) {
    MixerPromptWindow window;
    window.setControl(&command);
    window.show();
    HWND native = window.handle();
    // Cancel (0) and close (1) both destroy the window without asking for a check, so the count
    // stays 2.
    click(&window, which == 0 ? window.cancelButton() : window.closeButton());
    pump();
    EXPECT_FALSE(::IsWindow(native)) << which;
  }
  EXPECT_EQ(command.checks, 2);
}

// A key as the system delivers it: down, then up.
void press(HWND window, int key) {
  ::SendMessageW(window, WM_KEYDOWN, key, 1);
  ::SendMessageW(window, WM_KEYUP, key, (1u << 31) | (1u << 30) | 1);
  // Sent keys are handled at once; the pump runs whatever their handlers posted, such as a close.
  pump();
}

TEST_F(UninstallWindowsTest, KeysOfTheProgressWindowWaitForTheFinish) {
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    MixerMainWindow window;
    window.show();
    HWND native = window.handle();
    // While deleting, Tab, Enter, Esc and Space all leave the window open.
    press(native, VK_TAB);
    press(native, key);
    press(native, VK_SPACE);
    EXPECT_TRUE(::IsWindow(native)) << key << ": nothing to act on while it deletes";
    window.finish();
    // After the finish, either key closes the window.
    press(native, key);  // "完成" or the close button
    EXPECT_FALSE(::IsWindow(native)) << key;
  }
}

TEST_F(UninstallWindowsTest, PromptKeysConfirmOrClose) {
  FakeCommand command;
  struct Case {
    const char* what;
    std::vector<int> keys;
    int checks;
    bool closed;
  } cases[] = {
      {"Enter: 确定", {VK_RETURN}, 1, false},
      {"Esc: the close button", {VK_ESCAPE}, 0, true},
      // Stops in visual order: the close button, 确定, 取消.
      {"Tab, Space: the close button", {VK_TAB, VK_SPACE}, 0, true},
      {"Tab, Tab, Enter: 确定", {VK_TAB, VK_TAB, VK_RETURN}, 1, false},
      {"Tab three times, Enter: 取消", {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, 0, true},
  };
  for (const Case& c : cases) {
    // The command is shared across cases, so its count restarts for each one.
    command.checks = 0;
    MixerPromptWindow window;
    window.setControl(&command);
    window.show();
    HWND native = window.handle();
    // Enter acts on the confirm button and Esc on the close button. Tab stops go close, confirm,
    // then cancel.
    for (int key : c.keys) press(native, key);
    EXPECT_EQ(command.checks, c.checks) << c.what;
    EXPECT_EQ(!::IsWindow(native), c.closed) << c.what;
  }
}

}  // namespace
}  // namespace kivo
