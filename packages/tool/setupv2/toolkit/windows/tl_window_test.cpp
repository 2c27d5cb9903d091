// TlWindow and the application object under Wine: the native window's
// styles, the window set and the end of the message loop.
#include <gtest/gtest.h>

#include <windows.h>

#include "toolkit/app/tl_application.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

Rect rect(int l, int t, int r, int b) {
  Rect x;
  x.left = l;
  x.top = t;
  x.right = r;
  x.bottom = b;
  return x;
}

// Ends a loop that would otherwise wait forever (a failing test).
void CALLBACK giveUp(HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(-99); }

int runLoop(tl::TlApplication& app) {
  const UINT_PTR guard = ::SetTimer(nullptr, 0, 5000, giveUp);
  const int code = app.exec();
  ::KillTimer(nullptr, guard);
  return code;
}

TEST(TlWindowTest, NativeWindowIsMadeOnFirstShowWithTheToolkitStyles) {
  tl::TlApplication app;
  TlWindow window;
  window.setTitle(L"Styles");
  const Rect where = rect(40, 30, 239, 129);
  window.setGeometry(where);
  EXPECT_EQ(window.handle(), nullptr) << "nothing native before show";
  EXPECT_TRUE(window.geometry() == where) << "stored until then";

  window.show(SW_SHOWNOACTIVATE);
  HWND hwnd = window.handle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)) & TlWindow::kDefaultStyle,
            TlWindow::kDefaultStyle);
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE)) & TlWindow::kDefaultExStyle,
            TlWindow::kDefaultExStyle);
  EXPECT_EQ(::GetClassLongPtrW(hwnd, GCLP_HCURSOR), 0u) << "the class cursor is cleared";
  wchar_t title[32] = {};
  ::GetWindowTextW(hwnd, title, 32);
  EXPECT_STREQ(title, L"Styles");
  RECT r;
  ::GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  EXPECT_TRUE(window.adapter()->isLayered());
  EXPECT_EQ(window.adapter()->backBuffer().size().width, 200) << "the back buffer follows the client size";

  window.setGeometry(rect(50, 30, 349, 129));
  ::GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(window.adapter()->backBuffer().size().width, 300);
  window.destroy();
  EXPECT_EQ(window.handle(), nullptr);
}

TEST(TlApplicationTest, DestroyingTheLastWindowEndsTheLoopWithZero) {
  tl::TlApplication app;
  TlWindow a, b;
  a.show(SW_SHOWNOACTIVATE);
  b.show(SW_SHOWNOACTIVATE);
  EXPECT_EQ(app.windows().size(), 2u);
  a.destroy();
  EXPECT_EQ(app.windows().size(), 1u);
  // The loop keeps running while b lives; b goes from inside the loop.
  ::PostMessageW(b.handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(runLoop(app), 0);
  EXPECT_TRUE(app.windows().empty());
}

TEST(TlApplicationTest, QuitCodeSurvivesWindowsClosingAfterIt) {
  tl::TlApplication app;
  TlWindow a;
  a.show(SW_SHOWNOACTIVATE);
  app.quit(5);
  a.destroy();  // the last window: no second quit with 0
  EXPECT_EQ(runLoop(app), 5);
}

TEST(TlApplicationTest, AQuitPostedBeforeTheLoopEndsItAtOnce) {
  tl::TlApplication app;
  ::PostQuitMessage(3);
  EXPECT_EQ(runLoop(app), 3);
}

TEST(TlApplicationTest, DestructionDestroysRemainingWindows) {
  TlWindow survivor;
  HWND hwnd = nullptr;
  {
    tl::TlApplication app;
    survivor.show(SW_SHOWNOACTIVATE);
    hwnd = survivor.handle();
    ASSERT_TRUE(::IsWindow(hwnd));
  }
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(survivor.handle(), nullptr);
}

TEST(TlApplicationTest, IdleHandlersRunWhenTheQueueIsEmpty) {
  struct Counter : tl::TlIdleHandler {
    int calls = 0;
    void onIdle() override {
      if (++calls == 3) ::PostQuitMessage(0);
      else ::PostMessageW(nullptr, WM_NULL, 0, 0);
    }
  } counter;
  tl::TlApplication app;
  app.addIdleHandler(&counter);
  EXPECT_EQ(runLoop(app), 0);
  EXPECT_EQ(counter.calls, 3);
  app.removeIdleHandler(&counter);
}

}  // namespace
