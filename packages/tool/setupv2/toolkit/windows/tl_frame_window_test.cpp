// TlFrameWindow under Wine: its default layers and values, the maximised
// layout, hit testing by border and widget kind, shortcuts, closing, and
// the view's repaint bookkeeping.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/animation/tl_animation_driver.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/core/tl_debug_line.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_focus_frame.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_frame_window.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_repaint_check.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

void pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

TlGraphicsItem* child(TlGraphicsItem* parent, const wchar_t* name) {
  for (TlGraphicsItem* c : parent->children())
    if (c->name() == TlString(name)) return c;
  return nullptr;
}

// Counts clicks delivered to a widget.
struct ClickCounter : TlRttiObject {
  int clicks = 0;
  void onClicked(TlRttiObject*, TlEvent* event) {
    ++clicks;
    event->accept();
  }
};

class FrameWindowTest : public ::testing::Test {
 protected:
  tl::TlApplication app_;
};

TEST_F(FrameWindowTest, DefaultsAndLayers) {
  TlFrameWindow frame;
  EXPECT_TRUE(frame.windowRect() == (Rect{0, 0, 639, 479}));
  EXPECT_TRUE(frame.title() == TlString(L"Heron Engine"));
  EXPECT_EQ(frame.icon(), 101);
  EXPECT_EQ(frame.contentMargin(), 5);
  EXPECT_EQ(frame.cornerRadius(), 5);
  EXPECT_TRUE(frame.hasOption(TlFrameWindow::ResizableBorders));
  EXPECT_FALSE(frame.hasOption(TlFrameWindow::DeleteOnClose));
  EXPECT_EQ(frame.widgetKind(), TlWidgetItem::WindowSurface);
  EXPECT_TRUE(frame.hasFlag(TlGraphicsItem::ItemIsMovable));
  EXPECT_FALSE(frame.hasFlag(TlGraphicsItem::ItemAcceptsHover));
  EXPECT_EQ(frame.scene()->roleItem(6), &frame);

  TlGraphicsItem* full = frame.fullContentLayer();
  EXPECT_TRUE(full->name() == TlString(L"_fullcontentlayer"));
  EXPECT_EQ(full->parentItem(), nullptr);
  TlGraphicsItem* border = child(full, L"border");
  TlGraphicsItem* container = child(full, L"contentcontainerlayer");
  ASSERT_TRUE(border && container);
  EXPECT_EQ(border->zValue(), 1);
  EXPECT_EQ(container->zValue(), 0);
  EXPECT_EQ(child(container, L"background")->zValue(), 1);
  // The background is a frame item: the window's colour, nine-grid margins
  // 12 for a picture a program may give it.
  auto* background = tlObjectCast<TlGraphicsFrameItem>(child(container, L"background"));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(frame.background(), background);
  EXPECT_TRUE(background->backgroundColor() == TlColor(143, 201, 151, 245));
  const TlNineGridMargins margins = background->layer(0)->margins();
  EXPECT_EQ((std::vector<int>{margins.left, margins.top, margins.right, margins.bottom}),
            (std::vector<int>{12, 12, 12, 12}));
  EXPECT_EQ(child(container, L"window"), &frame);
  EXPECT_EQ(frame.zValue(), 2);
  EXPECT_EQ(child(container, L"popupLayer"), frame.popupLayer());
  EXPECT_EQ(frame.popupLayer()->zValue(), 3);

  // Geometry: the shadow fills the window, the content sits 5 pixels in.
  EXPECT_TRUE(border->sceneBoundingRect() == (RectF{0, 0, 640, 480}));
  EXPECT_TRUE(container->sceneBoundingRect() == (RectF{5, 5, 630, 470}));
  EXPECT_TRUE(frame.sceneBoundingRect() == (RectF{5, 5, 630, 470}));
  EXPECT_TRUE(frame.popupLayer()->sceneBoundingRect() == (RectF{5, 5, 630, 470}));
  EXPECT_TRUE(border->isVisible());

  frame.setGeometry(10, 20, 300, 200);
  EXPECT_TRUE(container->sceneBoundingRect() == (RectF{5, 5, 290, 190})) << "sized before any native window";
  frame.setContentMargin(8);
  EXPECT_TRUE(container->sceneBoundingRect() == (RectF{8, 8, 284, 184}));

  frame.show(SW_SHOWNOACTIVATE);
  ASSERT_NE(frame.handle(), nullptr);
  wchar_t title[32] = {};
  ::GetWindowTextW(frame.handle(), title, 32);
  EXPECT_STREQ(title, L"Heron Engine");
  RECT r;
  ::GetWindowRect(frame.handle(), &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(FrameWindowTest, WithoutOption133TheWindowLosesThickFrameAndMaximiseBox) {
  struct Case {
    bool resizable;
    DWORD expected;
  } cases[] = {{true, WS_THICKFRAME | WS_MAXIMIZEBOX}, {false, 0}};
  for (const Case& c : cases) {
    TlFrameWindow frame;
    frame.setOption(TlFrameWindow::ResizableBorders, c.resizable);
    frame.show(SW_SHOWNOACTIVATE);
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(frame.handle(), GWL_STYLE));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), c.expected) << c.resizable;
    EXPECT_TRUE(style & WS_MINIMIZEBOX) << "the minimise box stays";
  }
}

TEST_F(FrameWindowTest, MaximisedLayoutDropsShadowMarginAndClip) {
  TlFrameWindow frame;
  frame.show(SW_SHOWNOACTIVATE);
  TlGraphicsItem* container = frame.contentLayer();
  EXPECT_TRUE(container->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape)) << "rounded corners clip";

  struct Step {
    int kind;
    bool maximised;
  } steps[] = {{2, true}, {0, false}, {3, true}, {0, false}};
  for (const Step& s : steps) {
    TlResizeEvent resize;
    resize.resizeKind = s.kind;
    resize.windowSize = SizeF{800, 600};
    frame.view()->sendEvent(&resize);
    EXPECT_EQ(frame.isMaximizedLayout(), s.maximised) << s.kind;
    EXPECT_EQ(frame.shadow()->isVisible(), !s.maximised) << s.kind;
    EXPECT_EQ(container->hasFlag(TlGraphicsItem::ItemClipsChildrenToShape), !s.maximised) << s.kind;
    const RectF expected = s.maximised ? RectF{0, 0, 800, 600} : RectF{5, 5, 790, 590};
    EXPECT_TRUE(container->sceneBoundingRect() == expected) << s.kind;
  }
}

class HitTestTest : public FrameWindowTest {
 protected:
  void SetUp() override {
    frame_ = new TlFrameWindow();
    frame_->setGeometry(100, 100, 400, 300);
    // A control (kind 0) with a see-through layer (kind 2) on its right half,
    // and a see-through layer over the bare surface.
    button_ = new TlWidgetItem(frame_);
    button_->setGeometry(20, 20, 100, 40);
    auto* overButton = new TlWidgetItem(button_);
    overButton->setWidgetKind(TlWidgetItem::TransparentLayer);
    overButton->setGeometry(50, 0, 50, 40);
    auto* overSurface = new TlWidgetItem(frame_);
    overSurface->setWidgetKind(TlWidgetItem::TransparentLayer);
    overSurface->setGeometry(200, 20, 100, 40);
    frame_->show(SW_SHOWNOACTIVATE);
    pump();
  }
  void TearDown() override { delete frame_; }
  // Window-relative point to the hit-test code the window procedure returns.
  int hit(int x, int y) {
    RECT r;
    ::GetWindowRect(frame_->handle(), &r);
    return static_cast<int>(::SendMessageW(frame_->handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y)));
  }
  TlFrameWindow* frame_ = nullptr;
  TlWidgetItem* button_ = nullptr;
};

TEST_F(HitTestTest, BordersThenWidgetKinds) {
  // Content starts at the margin (5): the button is at 25..124 x 25..64.
  struct Case {
    const char* where;
    int x, y, expected;
  } cases[] = {
      {"2 pixels inside the left edge", 2, 150, HTLEFT},
      {"top-left corner", 1, 1, HTTOPLEFT},
      {"bottom-right grip", 390, 290, HTBOTTOMRIGHT},
      {"a control", 40, 40, HTCLIENT},
      {"a kind-2 layer over the control", 110, 40, HTCLIENT},
      {"a kind-2 layer over the surface", 250, 40, HTCAPTION},
      {"the bare surface", 200, 200, HTCAPTION},
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.expected) << c.where;

  frame_->setOption(TlFrameWindow::ResizableBorders, false);
  EXPECT_EQ(hit(2, 150), HTCLIENT) << "no resize border without option 133; the shadow band is no surface";
  EXPECT_EQ(hit(6, 150), HTCAPTION) << "the surface reaches the content's edge";
  frame_->setFlag(TlGraphicsItem::ItemIsMovable, false);
  EXPECT_EQ(hit(200, 200), HTCLIENT) << "an immovable frame window has no caption";
}

TEST_F(HitTestTest, ADisplayScaleChangeResizesAndRemapsEverything) {
  RECT before;
  ::GetWindowRect(frame_->handle(), &before);
  ASSERT_EQ(before.right - before.left, 400);
  // What the system sends when the window moves to a 200 % monitor: the
  // new DPI and a rectangle of twice the size.
  RECT suggested = {before.left, before.top, before.left + 800, before.top + 600};
  ::SendMessageW(frame_->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  pump();
  EXPECT_EQ(frame_->window()->deviceScale().factor(), 2.0);
  RECT after;
  ::GetWindowRect(frame_->handle(), &after);
  EXPECT_EQ(after.right - after.left, 800);
  EXPECT_EQ(after.bottom - after.top, 600);
  const Rect logical = frame_->windowRect();
  EXPECT_EQ(logical.right - logical.left + 1, 400) << "the scene keeps its logical size";
  EXPECT_EQ(logical.bottom - logical.top + 1, 300);
  EXPECT_EQ(frame_->fullContentLayer()->boundingRect().width, 400);

  // Hit testing in device pixels: the button (logical 25..124 x 25..64)
  // now covers device 50..249 x 50..129, and the resize border is 8 wide.
  struct Case {
    const char* where;
    int x, y, expected;
  } cases[] = {
      {"6 device pixels inside the left edge", 6, 300, HTLEFT},
      {"a control at twice its logical place", 80, 80, HTCLIENT},
      {"beside the control, still under it at 1x", 260, 80, HTCAPTION},
      {"the bare surface", 400, 400, HTCAPTION},
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.expected) << c.where;

  const PointF scene = frame_->view()->mapToScene(PointF{80, 80});
  EXPECT_EQ(scene.x, 40);
  EXPECT_EQ(scene.y, 40);

  // The picture is made at the new size: content to the far side.
  TlWindowAdapter* adapter = frame_->window()->adapter();
  adapter->paint(nullptr, Rect());
  ASSERT_EQ(adapter->backBuffer().size().width, 800);
  const unsigned char* bits = adapter->backBuffer().bits();
  auto alpha = [&](int x, int y) { return bits[(y * 800 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(790 - 12, 300), 245) << "background reaches the far side at 2x";
  EXPECT_EQ(alpha(12, 300), 245) << "the content margin is 5 logical = 10 device pixels";
  EXPECT_LT(alpha(8, 300), 245) << "inside the margin only the shadow shows";
}

TEST_F(HitTestTest, MaximisedWindowAnswersClientEverywhere) {
  ::ShowWindow(frame_->handle(), SW_MAXIMIZE);
  pump();
  if (!::IsZoomed(frame_->handle())) GTEST_SKIP() << "this desktop does not maximise popups";
  EXPECT_TRUE(frame_->isMaximizedLayout());
  EXPECT_FALSE(frame_->shadow()->isVisible());
  EXPECT_EQ(hit(2, 150), HTCLIENT);
  EXPECT_EQ(hit(300, 300), HTCLIENT);
  ::ShowWindow(frame_->handle(), SW_RESTORE);
  pump();
  EXPECT_FALSE(frame_->isMaximizedLayout());
  EXPECT_TRUE(frame_->shadow()->isVisible());
}

TEST_F(HitTestTest, ShortcutsClickTheirItem) {
  ClickCounter counter;
  button_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), &counter, &ClickCounter::onClicked);
  frame_->addShortcut(VK_RETURN, button_);
  struct Case {
    const char* what;
    int key;
    std::uint32_t modifiers;
    bool enabled;
    int clicks;
  } cases[] = {
      {"plain", VK_RETURN, 0, true, 1},
      {"with Alt", VK_RETURN, TlKeyEvent::kAlt, true, 1},
      {"with Ctrl", VK_RETURN, TlKeyEvent::kCtrl, true, 0},
      {"with Shift", VK_RETURN, TlKeyEvent::kShift, true, 0},
      {"an unmapped key", VK_SPACE, 0, true, 0},
      {"a disabled item", VK_RETURN, 0, false, 0},
  };
  for (const Case& c : cases) {
    counter.clicks = 0;
    button_->setEnabled(c.enabled);
    TlKeyUpEvent up(c.key, 0, c.modifiers);
    frame_->view()->sendEvent(&up);
    EXPECT_EQ(counter.clicks, c.clicks) << c.what;
  }
  button_->setEnabled(true);
  frame_->addShortcut(VK_RETURN, nullptr);
  TlKeyUpEvent up(VK_RETURN, 0, 0);
  frame_->view()->sendEvent(&up);
  EXPECT_EQ(counter.clicks, 0) << "removed shortcut";
}

// Two stops side by side (window pixels 25..124 and 225..324, rows 25..64)
// and an escape item in the corner that is no stop.
class KeyboardTest : public FrameWindowTest {
 protected:
  void SetUp() override {
    frame_ = new TlFrameWindow();
    frame_->setGeometry(100, 100, 400, 300);
    frame_->setFocusColor(TlColor(255, 0, 0));
    left_ = button(20, 20, 100, 40, &leftClicks_);
    right_ = button(220, 20, 100, 40, &rightClicks_);
    escape_ = button(370, 0, 20, 20, &escapeClicks_);
    tlSetTabStop(left_, true);
    tlSetTabStop(right_, true);
    frame_->setDefaultItem(right_);
    frame_->setEscapeItem(escape_);
    frame_->show(SW_SHOWNOACTIVATE);
    pump();
  }
  void TearDown() override { delete frame_; }
  TlWidgetItem* button(double x, double y, double w, double h, ClickCounter* counter) {
    auto* b = new TlWidgetItem(frame_);
    b->setGeometry(x, y, w, h);
    b->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), counter, &ClickCounter::onClicked);
    return b;
  }
  // Through the window procedure, as the system delivers a key.
  void press(int key) {
    ::SendMessageW(frame_->handle(), WM_KEYDOWN, key, 1);
    ::SendMessageW(frame_->handle(), WM_KEYUP, key, (1u << 31) | (1u << 30) | 1);
  }
  std::string clicks() const {
    return std::to_string(leftClicks_.clicks) + std::to_string(rightClicks_.clicks) +
           std::to_string(escapeClicks_.clicks);
  }
  // A back-buffer pixel's red, green and blue (premultiplied).
  std::vector<int> pixel(int x, int y) {
    TlWindowAdapter* adapter = frame_->window()->adapter();
    adapter->paint(nullptr, Rect());
    const unsigned char* p = adapter->backBuffer().bits() + (y * 400 + x) * 4;
    return {p[2], p[1], p[0]};
  }
  TlFrameWindow* frame_ = nullptr;
  TlWidgetItem* left_ = nullptr;
  TlWidgetItem* right_ = nullptr;
  TlWidgetItem* escape_ = nullptr;
  ClickCounter leftClicks_, rightClicks_, escapeClicks_;
};

TEST_F(KeyboardTest, EnterSpaceEscapeAndTabClickAsTheMouseWould) {
  press(VK_SPACE);
  EXPECT_EQ(clicks(), "000") << "Space with nothing focused";
  press(VK_RETURN);
  EXPECT_EQ(clicks(), "010") << "Enter with nothing focused: the default item";
  press(VK_ESCAPE);
  EXPECT_EQ(clicks(), "011");
  press(VK_TAB);
  EXPECT_EQ(frame_->scene()->focusItem(), left_);
  press(VK_SPACE);
  press(VK_RETURN);
  EXPECT_EQ(clicks(), "211") << "Space and Enter on the focused stop";
  press(VK_TAB);
  press(VK_TAB);
  EXPECT_EQ(frame_->scene()->focusItem(), left_) << "Tab wraps";

  // Keys the window leaves alone.
  struct Case {
    const char* what;
    int key;
    std::int32_t data;
    std::uint32_t modifiers;
  } ignored[] = {
      {"Alt+Enter", VK_RETURN, 1, TlKeyEvent::kAlt},
      {"Ctrl+Space", VK_SPACE, 1, TlKeyEvent::kCtrl},
      {"Ctrl+Tab", VK_TAB, 1, TlKeyEvent::kCtrl},
      {"an auto-repeated Enter", VK_RETURN, (1 << 30) | 1, 0},
      {"another key", 'A', 1, 0},
  };
  for (const Case& c : ignored) {
    TlKeyDownEvent down(c.key, c.data, c.modifiers);
    frame_->view()->sendEvent(&down);
    EXPECT_FALSE(down.isAccepted()) << c.what;
    EXPECT_EQ(clicks(), "211") << c.what;
    EXPECT_EQ(frame_->scene()->focusItem(), left_) << c.what;
  }
  // Shift+Tab goes back (wrapping to the last stop).
  TlKeyDownEvent back(VK_TAB, 1, TlKeyEvent::kShift);
  frame_->view()->sendEvent(&back);
  EXPECT_TRUE(back.isAccepted());
  EXPECT_EQ(frame_->scene()->focusItem(), right_);
}

TEST_F(KeyboardTest, TheRingShowsOnlyAfterTheKeyboardMovedTheFocus) {
  const std::vector<int> ground = pixel(23, 45);
  // Focus set by code (or by a click on an edit) shows no ring.
  frame_->scene()->setFocusItem(left_);
  EXPECT_EQ(pixel(23, 45), ground);
  EXPECT_EQ(frame_->focusFrame()->ringRect().width, 0);
  frame_->scene()->setFocusItem(nullptr);

  press(VK_TAB);
  frame_->scene()->flushUpdates();
  const std::vector<int> outer = pixel(23, 45), inner = pixel(24, 45);
  EXPECT_GT(outer[0], 200);
  EXPECT_LT(outer[1], 60);
  EXPECT_GT(inner[1], 200) << "white between the item and the accent line";
  EXPECT_EQ(pixel(223, 45), ground) << "no ring around the other stop";
  EXPECT_EQ(pixel(60, 45), pixel(260, 45)) << "the item itself is left as it was";

  // A hidden stop loses the focus and its ring.
  left_->setVisible(false);
  frame_->scene()->flushUpdates();
  pixel(0, 0);  // the paint that notices the ring has gone
  frame_->scene()->flushUpdates();
  EXPECT_EQ(pixel(23, 45), ground);
}

TEST_F(FrameWindowTest, CloseHandsTheFrameWindowToDeleteLaterOnlyWithOption55) {
  struct Case {
    bool option55;
    bool viaSystem;  // WM_CLOSE instead of close()
    bool deleted;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, true}, {false, true, false}};
  for (const Case& c : cases) {
    auto* frame = new TlFrameWindow();
    TlGuardedPtr<TlFrameWindow> guard(frame);
    frame->setOption(TlFrameWindow::DeleteOnClose, c.option55);
    frame->show(SW_SHOWNOACTIVATE);
    HWND hwnd = frame->handle();
    if (c.viaSystem) {
      ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    } else {
      frame->close();
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    tlFlushDeleteLater();
    EXPECT_EQ(guard.get() == nullptr, c.deleted) << c.option55 << c.viaSystem;
    if (guard) delete guard.get();
  }
}

// An owner that answers one of its frame windows' WM_USER messages.
struct Owner : TlObjectNode, TlFrameWindowOwner {
  std::vector<unsigned> seen;
  void frameWindowEvent(TlFrameWindow*, TlWindowEvent* event) override {
    seen.push_back(event->message);
    if (event->message == WM_USER + 5) {
      event->result = 1234 + static_cast<TlMessageResult>(event->wParam);
      event->accept();
    }
  }
};

TEST_F(FrameWindowTest, MessagesFromWmUserUpReachTheOwner) {
  Owner owner;
  auto* frame = new TlFrameWindow(&owner);  // owned by the owner node
  frame->show(SW_SHOWNOACTIVATE);
  EXPECT_EQ(::SendMessageW(frame->handle(), WM_USER + 5, 6, 0), 1240) << "answered by the owner";
  EXPECT_EQ(::SendMessageW(frame->handle(), WM_USER + 6, 0, 0), 0) << "not accepted: default processing";
  EXPECT_EQ(owner.seen, (std::vector<unsigned>{WM_USER + 5, WM_USER + 6}));
}

std::vector<std::wstring>* g_lines = nullptr;
void recordLine(const wchar_t* line) {
  if (g_lines) g_lines->push_back(line);
}

TEST_F(FrameWindowTest, ViewCollectsDirtyRectanglesByUpdateMode) {
  TlFrameWindow frame;
  frame.show(SW_SHOWNOACTIVATE);
  pump();
  TlGraphicsView* view = frame.view();
  TlWindowAdapter* adapter = frame.window()->adapter();
  const std::vector<RectF> dirty = {RectF{10, 10, 20, 20}, RectF{100, 50, 10, 10}, RectF{5000, 5000, 10, 10}};

  view->setUpdateMode(TlGraphicsView::NoUpdate);
  view->updateScene(dirty);
  EXPECT_TRUE(view->pendingUpdateRect() == Rect()) << "mode 3 ignores scene changes";

  view->setUpdateMode(TlGraphicsView::BoundingRectUpdate);
  view->updateScene(dirty);
  EXPECT_TRUE(adapter->lastDirty() == (Rect{10, 10, 109, 59})) << "bounding rectangle; off-view one dropped";
  EXPECT_TRUE(view->pendingUpdateRect() == Rect()) << "a layered window painted it at once";

  // A window that paints on WM_PAINT keeps it pending until then.
  adapter->setLayered(false);
  view->updateScene(dirty);
  EXPECT_TRUE(view->pendingUpdateRect() == (Rect{10, 10, 109, 59}));

  // A paint of another area paints the pending one too, and says so.
  std::vector<std::wstring> lines;
  g_lines = &lines;
  TlDebugSink old = tlSetDebugSink(recordLine);
  frame.window()->adapter()->paint(nullptr, Rect{0, 0, 4, 4});
  tlSetDebugSink(old);
  g_lines = nullptr;
  EXPECT_TRUE(view->pendingUpdateRect() == Rect()) << "reset after the paint";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"TlGraphicsView::drawViewPort hi jack upateRect: "), std::wstring::npos) << lines[0];
  adapter->refreshLayered();

  view->setUpdatesSuspended(true);
  view->updateScene(dirty);
  EXPECT_TRUE(view->pendingUpdateRect() == Rect()) << "suspended";
}

// A layered window paints the scene's damage while the scene hands it
// over: no WM_PAINT, nothing asked of the system, only the damage. Hidden
// too: showing it again brings no WM_PAINT, and its picture must be right.
TEST_F(FrameWindowTest, SceneDamageIsPaintedAtOnceShownOrHidden) {
  TlFrameWindow frame;
  frame.setGeometry(60, 60, 300, 200);
  auto* patch = new TlGraphicsFrameItem(&frame);
  patch->setGeometry(40, 40, 30, 20);
  patch->setBackgroundColor(TlColor(0, 0, 255, 255));
  frame.show(SW_SHOWNOACTIVATE);
  pump();
  TlWindowAdapter* adapter = frame.window()->adapter();
  adapter->paint(nullptr, Rect());
  const int width = adapter->backBuffer().size().width;
  const int x = frame.contentMargin() + 50, y = frame.contentMargin() + 50;
  auto red = [&] { return adapter->backBuffer().bits()[(y * width + x) * 4 + 2]; };
  ASSERT_EQ(red(), 0);
  frame.scene()->flushUpdates();  // what showing it left pending

  const unsigned paints = adapter->paintCount();
  patch->setBackgroundColor(TlColor(255, 0, 0, 255));
  frame.scene()->flushUpdates();
  EXPECT_EQ(red(), 255) << "painted during the flush, before any message";
  EXPECT_EQ(adapter->paintCount(), paints + 1) << "one paint for the flush";
  const Rect d = adapter->lastDirty();
  EXPECT_TRUE(d.left <= x && x <= d.right && d.top <= y && y <= d.bottom);
  EXPECT_LT(d.right - d.left + 1, width) << "only the damage";
  RECT update = {};
  EXPECT_FALSE(::GetUpdateRect(frame.handle(), &update, FALSE)) << "no WM_PAINT asked for";

  ::ShowWindow(frame.handle(), SW_HIDE);
  patch->setBackgroundColor(TlColor(0, 255, 0, 255));
  frame.scene()->flushUpdates();
  auto green = [&] { return adapter->backBuffer().bits()[(y * width + x) * 4 + 1]; };
  EXPECT_EQ(green(), 255) << "painted while hidden";
  frame.show(SW_SHOWNOACTIVATE);
  pump();
  EXPECT_EQ(red(), 0);
  EXPECT_EQ(green(), 255) << "shown again with the change";
}

TEST_F(FrameWindowTest, PaintedWindowShowsShadowContentAndTransparentOutside) {
  TlFrameWindow frame;
  // Wider than the default window: the content's rounded clip must follow
  // the size set before the native window exists.
  const int width = 700;
  frame.setGeometry(0, 0, width, 100);
  frame.show(SW_SHOWNOACTIVATE);
  pump();
  TlWindowAdapter* adapter = frame.window()->adapter();
  adapter->paint(nullptr, Rect());
  const unsigned char* bits = adapter->backBuffer().bits();
  auto alpha = [&](int x, int y) { return bits[(y * width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(100, 50), 245) << "background colour's alpha in the content";
  EXPECT_EQ(alpha(width - 7, 50), 245) << "the content reaches the far side";
  EXPECT_GT(alpha(3, 50), 0) << "shadow band";
  EXPECT_LT(alpha(3, 50), 200) << "the shadow is translucent";
  EXPECT_GT(alpha(4, 50), alpha(1, 50)) << "the shadow fades outwards";
  // Outside the content's rounded corner only the shadow shows, as faint as
  // along the edges, never the background.
  EXPECT_LT(alpha(5, 5), alpha(4, 50)) << "rounded corner of the content left to the shadow";
}

// Every frame of a hover fade, in and out, at 100 % and 150 %: the window's
// picture after each damage-only repaint (the fading layer composed from the
// pixels it keeps) equals a whole repaint that keeps nothing.
TEST_F(FrameWindowTest, EveryFrameOfAHoverFadeEqualsAWholeRepaint) {
  // Each animation tick is one 16 ms step, however long the checks between
  // ticks take: on a loaded machine a fade still comes in all its frames
  // (the system holds one timer message at a time).
  struct ConsistentTiming {
    ConsistentTiming() { TlAnimationDriver::instance().setConsistentTiming(true); }
    ~ConsistentTiming() { TlAnimationDriver::instance().setConsistentTiming(false); }
  } consistent;
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    TlFrameWindow frame;
    frame.setGeometry(60, 60, 300, 200);
    auto* face = new TlGraphicsFrameItem(&frame);
    face->setGeometry(41, 37, 150, 61);  // whole device pixels at 150 % too
    // The hover picture is a translucent nine-grid (the toolkit's shadow)
    // over a plain face: every step of the fade changes its pixels.
    face->setImageUrl(TlGraphicsFrameItem::HoverLayer, TlString(L"tlgui:shadow.png"));
    face->setBackgroundColor(TlColor(250, 250, 250, 255));
    frame.show(SW_SHOWNOACTIVATE);
    pump();
    if (dpi != 96) {
      RECT before;
      ::GetWindowRect(frame.handle(), &before);
      RECT suggested = {before.left, before.top, before.left + 450, before.top + 300};
      ::SendMessageW(frame.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      pump();
      ASSERT_EQ(frame.window()->deviceScale().factor(), dpi / 96.0);
    }
    frame.window()->adapter()->paint(nullptr, Rect());
    TlGraphicsMarginsPixmapItem* hover = face->existingLayer(TlGraphicsFrameItem::HoverLayer);
    ASSERT_NE(hover, nullptr);
    for (const bool in : {true, false}) {
      SCOPED_TRACE(in ? "fading in" : "fading out");
      face->setHover(in);
      // A frame is a step of the fade, painted by the message loop or by
      // the check itself.
      int frames = 0;
      double shown = hover->opacity();
      const DWORD start = ::GetTickCount();
      while (::GetTickCount() - start < 5000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump();
        const tl_repaint_check::Frame f = tl_repaint_check::checkFrame(frame.window());
        if (hover->opacity() != shown) ++frames;
        shown = hover->opacity();
        EXPECT_EQ(f.stalePixels, 0) << "frame " << frames << " at opacity " << hover->opacity() << ", first at "
                                    << f.firstX << ", " << f.firstY;
        if (hover->opacity() == (in ? 1.0 : 0.0) && f.damagedWidth == 0) break;
      }
      EXPECT_EQ(hover->opacity(), in ? 1.0 : 0.0);
      EXPECT_GE(frames, 4) << "a fade is drawn in several frames";
      EXPECT_TRUE(hover->hasPaintCache()) << "the fading layer is composed from its cache";
    }
  }
}

}  // namespace
