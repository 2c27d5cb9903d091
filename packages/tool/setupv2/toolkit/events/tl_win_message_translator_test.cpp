// The message table, message by message, on a real (hidden) window.
#include "toolkit/events/tl_win_message_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/events/tl_fake_scene.h"

namespace {

// What the view's handler saw of one event.
struct Seen {
  // Class name from fake::className; the other fields keep their defaults unless record() finds
  // the matching event type.
  std::string kind;
  // -1 marks events that are not mouse events, which kinds() prints as "/-1", e.g.
  // TlMouseNcToClientEvent/-1.
  std::int32_t button = -1;
  Point screen, client, view;
  bool nonClient = false;
  std::int32_t hitTest = 0;
  Point delta;
  double wheel = 0;
  std::int32_t key = 0;
  std::uint32_t modifiers = 0;
  Rect rect;
  SizeF clientSize;
};

// Fake host: hands out whichever view the test sets, maps client to view with a fixed offset, and
// counts the paint and resize calls.
class Host : public TlWinEventHost {
 public:
  TlRttiObject* eventView() override { return view; }
  bool clientToView(Point client, Point* out) override {
    *out = Point{client.x + 5, client.y + 7};
    return true;
  }
  TlRttiObject* windowObject() override { return nullptr; }
  void setLayered(bool on) override { layered = on; }
  void resizeBackBuffer(Size size) override { backBuffer = size; }
  void repaintAfterResize() override { ++repaints; }
  void paint() override { ++paints; }
  void eraseBackground(HDC) override { ++erases; }

  // Null means events are dropped; the fixture points it at the fake view, and two tests clear it
  // again to check the dropping.
  TlRttiObject* view = nullptr;
  bool layered = false;
  Size backBuffer;
  int repaints = 0, paints = 0, erases = 0;
};

// The cast through short keeps negative values as 16-bit two's complement, e.g. -3 becomes 0xFFFD,
// which the translator reads back as signed -3.
LPARAM xy(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y))); }

class TranslatorTest : public ::testing::Test {
 protected:
  // Members are built in declaration order (access, log, scene, view, host, translator), so the
  // scene and view get a constructed log.
  TranslatorTest() : scene(&log), view(&log, &scene), translator(&host) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    // From the second fixture on, the class already exists and RegisterClassW fails, but
    // CreateWindowExW still finds the class by name.
    wc.lpszClassName = L"TlTranslatorTestWindow";
    ::RegisterClassW(&wc);
    // A hidden WS_POPUP at (100, 50), 200 x 120, has no frame, so its client origin is the window
    // origin: client (10, -3) is screen (110, 47), and screen (130, 60) is client (30, 10).
    // DefWindowProcW is the procedure, so messages reach the translator only through send().
    window = ::CreateWindowExW(WS_EX_LAYERED, wc.lpszClassName, L"", WS_POPUP, 100, 50, 200, 120, nullptr, nullptr,
                               wc.hInstance, nullptr);
    host.view = &view;
    view.onEvent = [this](TlSceneEvent* e) { record(e); };
  }
  // Down messages leave the capture set, so it is released before the window goes.
  ~TranslatorTest() override {
    ::ReleaseCapture();
    ::DestroyWindow(window);
  }

  // Casts are not exclusive: a move event also fills the mouse fields, a hit-test event fills none
  // of them.
  void record(TlSceneEvent* e) {
    Seen s;
    s.kind = fake::className(e);
    if (auto* m = tlObjectCast<TlMouseEvent>(e)) {
      s.button = m->button;
      s.screen = m->screenPos;
      s.client = m->clientPos;
      s.view = m->viewPos;
      s.nonClient = m->nonClient;
      s.hitTest = m->hitTest;
    }
    if (auto* m = tlObjectCast<TlMouseMoveEvent>(e)) s.delta = m->delta;
    if (auto* w = tlObjectCast<TlMouseWheelEvent>(e)) s.wheel = w->wheelDelta;
    if (auto* k = tlObjectCast<TlKeyEvent>(e)) {
      s.key = k->key;
      s.modifiers = k->modifiers;
    }
    if (auto* c = tlObjectCast<TlCharEvent>(e)) s.key = c->character;
    if (auto* m = tlObjectCast<TlMoveEvent>(e)) s.rect = m->rect;
    if (auto* r = tlObjectCast<TlResizeEvent>(e)) s.clientSize = r->clientSize;
    seen.push_back(s);
  }

  // Clearing here means seen holds only the events caused by this one message.
  bool send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    seen.clear();
    log.clear();
    return translator.translate(window, message, wParam, lParam, result);
  }

  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.kind + "/" + std::to_string(s.button));
    return out;
  }

  // Declared first, so it is built before and destroyed after the scene, view and translator.
  fake::ScopedAccess access;
  fake::Log log;
  fake::Scene scene;
  fake::View view;
  Host host;
  TlWinMessageTranslator translator;
  HWND window = nullptr;
  std::vector<Seen> seen;
};

TEST_F(TranslatorTest, MouseButtonsBecomeEventsWithCaptureAndTheDoubleClickRules) {
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* what;
    UINT message;
    std::vector<std::string> events;  // class/button
    bool captured;                    // afterwards
  } cases[] = {
      {"left down", WM_LBUTTONDOWN, {"TlMouseDownEvent/1"}, true},
      {"left up", WM_LBUTTONUP, {"TlMouseUpEvent/1"}, false},
      {"left double click: double click, then down", WM_LBUTTONDBLCLK,
       {"TlMouseDbClickEvent/1", "TlMouseDownEvent/1"}, true},
      {"right down", WM_RBUTTONDOWN, {"TlMouseDownEvent/2"}, true},
      {"right up", WM_RBUTTONUP, {"TlMouseUpEvent/2"}, false},
      {"right double click: a second press", WM_RBUTTONDBLCLK, {"TlMouseDownEvent/2"}, true},
      {"middle up", WM_MBUTTONUP, {"TlMouseUpEvent/4"}, false},
      {"middle down", WM_MBUTTONDOWN, {"TlMouseDownEvent/4"}, true},
      {"middle double click", WM_MBUTTONDBLCLK, {"TlMouseDbClickEvent/4"}, true},
      {"move with the left button held", WM_MOUSEMOVE, {"TlMouseMoveEvent/1"}, true},
  };
  // Rows run in order on one window and translator, so capture left by one row lasts into the
  // next; captured is checked after each message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LRESULT result = -1;
    // Only the move row says the left button is held, which is how its move event reports button
    // 1.
    const WPARAM held = c.message == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    EXPECT_TRUE(send(c.message, held, xy(10, -3), &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kinds(), c.events);
    EXPECT_EQ(::GetCapture() == window, c.captured);
    for (const Seen& s : seen) {
      EXPECT_EQ(s.client, (Point{10, -3}));
      // Screen is the window origin plus the client point: (100 + 10, 50 - 3).
      EXPECT_EQ(s.screen, (Point{110, 47}));
      EXPECT_EQ(s.view, (Point{15, 4}));
      EXPECT_FALSE(s.nonClient);
    }
  }
}

TEST_F(TranslatorTest, NonClientMouseMessagesArriveInScreenCoordinatesWithTheirHitTestCode) {
  struct Case {
    const char* what;
    UINT message;
    const char* event;
  } cases[] = {
      {"left down", WM_NCLBUTTONDOWN, "TlMouseDownEvent/1"},
      {"left up", WM_NCLBUTTONUP, "TlMouseUpEvent/1"},
      {"left double click", WM_NCLBUTTONDBLCLK, "TlMouseDbClickEvent/1"},
      {"right down", WM_NCRBUTTONDOWN, "TlMouseDownEvent/2"},
      {"right up", WM_NCRBUTTONUP, "TlMouseUpEvent/2"},
      {"right double click", WM_NCRBUTTONDBLCLK, "TlMouseDbClickEvent/2"},
      {"move", WM_NCMOUSEMOVE, "TlMouseMoveEvent/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LRESULT result = -1;
    // Non-client messages carry their hit-test code in wParam and a screen point in lParam.
    EXPECT_TRUE(send(c.message, HTCAPTION, xy(130, 60), &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(kinds(), std::vector<std::string>{c.event});
    EXPECT_TRUE(seen[0].nonClient);
    EXPECT_EQ(seen[0].hitTest, HTCAPTION);
    EXPECT_EQ(seen[0].screen, (Point{130, 60}));
    // Client = screen minus the window origin: (130 - 100, 60 - 50).
    EXPECT_EQ(seen[0].client, (Point{30, 10}));
  }
  EXPECT_EQ(::GetCapture(), nullptr);  // non-client presses do not capture

  // Back into the client area: first the crossing, then the move.
  LRESULT result;
  // The last row was WM_NCMOUSEMOVE, so the translator still thinks the pointer is over the
  // non-client area and sends the crossing first.
  send(WM_MOUSEMOVE, 0, xy(1, 1), &result);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"TlMouseNcToClientEvent/-1", "TlMouseMoveEvent/0"}));
  // The first client move cleared the flag, so no second crossing.
  send(WM_MOUSEMOVE, 0, xy(2, 1), &result);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"TlMouseMoveEvent/0"}));
}

TEST_F(TranslatorTest, AMoveCarriesItsDeltaFromTheLastMouseEvent) {
  LRESULT result;
  send(WM_MOUSEMOVE, 0, xy(10, 20), &result);
  EXPECT_EQ(seen[0].delta, (Point{0, 0}));  // the first has nothing to compare with
  // The down, at view (17, 32), becomes the last mouse event that the next move measures from.
  send(WM_LBUTTONDOWN, 0, xy(12, 25), &result);
  send(WM_MOUSEMOVE, MK_LBUTTON, xy(20, 21), &result);
  // View (25, 28) minus the down's (17, 32) gives (8, -4).
  EXPECT_EQ(seen[0].delta, (Point{8, -4}));
  send(WM_MOUSEMOVE, MK_LBUTTON, xy(21, 21), &result);
  // Measured from the previous move: 21 - 20 and 21 - 21; the view offset cancels.
  EXPECT_EQ(seen[0].delta, (Point{1, 0}));
  ASSERT_NE(translator.lastMouseEvent(), nullptr);
  EXPECT_TRUE(translator.lastMouseEvent()->isA(TlMouseMoveEvent::staticClassInfo()));
  EXPECT_EQ(translator.lastMouseEvent()->clientPos, (Point{21, 21}));
}

TEST_F(TranslatorTest, TheWheelTakesTheSignedHighWordAndAScreenPosition) {
  LRESULT result = -1;
  // Low word: key state 0; high word: -240 stored as a WORD, which the translator must read back
  // as signed.
  EXPECT_TRUE(send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), xy(150, 80), &result));
  EXPECT_EQ(result, 0);
  ASSERT_EQ(kinds(), (std::vector<std::string>{"TlMouseWheelEvent/0"}));
  EXPECT_EQ(seen[0].wheel, -240.0);
  // The wheel's point is in screen coordinates: (150 - 100, 80 - 50).
  EXPECT_EQ(seen[0].client, (Point{50, 30}));
}

TEST_F(TranslatorTest, KeysAndCharactersCarryTheirCodesAndModifiers) {
  // The current keyboard state is copied so only shift, control and alt change; 0x80 in a slot
  // means pressed, which GetKeyState then reports.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  const BYTE saved[3] = {keys[VK_SHIFT], keys[VK_CONTROL], keys[VK_MENU]};
  struct Case {
    const char* what;
    UINT message;
    BYTE shift, control, alt;
    const char* event;
    std::uint32_t modifiers;
  } cases[] = {
      {"plain key down", WM_KEYDOWN, 0, 0, 0, "TlKeyDownEvent", 0},
      {"shift", WM_KEYDOWN, 0x80, 0, 0, "TlKeyDownEvent", TlKeyEvent::kShift},
      {"ctrl and alt, system key", WM_SYSKEYDOWN, 0, 0x80, 0x80, "TlKeyDownEvent", TlKeyEvent::kCtrl | TlKeyEvent::kAlt},
      {"key up", WM_KEYUP, 0x80, 0x80, 0, "TlKeyUpEvent", TlKeyEvent::kShift | TlKeyEvent::kCtrl},
      {"system key up", WM_SYSKEYUP, 0, 0, 0x80, "TlKeyUpEvent", TlKeyEvent::kAlt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys[VK_SHIFT] = c.shift;
    keys[VK_CONTROL] = c.control;
    keys[VK_MENU] = c.alt;
    ::SetKeyboardState(keys);
    LRESULT result = -1;
    // wParam is the virtual key; the lParam bits are not checked by this test.
    EXPECT_TRUE(send(c.message, 'A', 0x1E0001, &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, c.event);
    EXPECT_EQ(seen[0].key, 'A');
    EXPECT_EQ(seen[0].modifiers, c.modifiers);
  }
  // Restored so later tests do not see held modifiers.
  keys[VK_SHIFT] = saved[0];
  keys[VK_CONTROL] = saved[1];
  keys[VK_MENU] = saved[2];
  ::SetKeyboardState(keys);

  LRESULT result = -1;
  EXPECT_TRUE(send(WM_CHAR, 0x4E2D, 1, &result));  // 中
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "TlCharEvent");
  EXPECT_EQ(seen[0].key, 0x4E2D);
}

TEST_F(TranslatorTest, HitTestingAnswersCaptionUnlessSomeoneSetsACode) {
  LRESULT result = -1;
  // The default view handler sets no code, so the preset caption value comes back.
  EXPECT_TRUE(send(WM_NCHITTEST, 0, xy(150, 80), &result));
  EXPECT_EQ(result, HTCAPTION);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "TlNcHitTestEvent");

  // Screen (150, 80) becomes client (50, 30), then view (55, 37) through the host's offset; the
  // code set here is what translate returns.
  view.accepts = [](TlSceneEvent* e) {
    if (auto* hit = tlObjectCast<TlNcHitTestEvent>(e)) {
      EXPECT_EQ(hit->clientPos, (Point{50, 30}));
      EXPECT_EQ(hit->viewPos, (Point{55, 37}));
      hit->result = HTCLIENT;
    }
    return true;
  };
  EXPECT_TRUE(send(WM_NCHITTEST, 0, xy(150, 80), &result));
  EXPECT_EQ(result, HTCLIENT);

  host.view = nullptr;  // no view: caption at once, nothing sent
  EXPECT_TRUE(send(WM_NCHITTEST, 0, xy(150, 80), &result));
  EXPECT_EQ(result, HTCAPTION);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TranslatorTest, UserMessagesAndCommandsAreHandledOnlyWhenAccepted) {
  struct Case {
    const char* what;
    UINT message;
    bool accept;
    bool handled;
    LRESULT result;
    const char* event;
  } cases[] = {
      {"WM_USER + 5 ignored: default", WM_USER + 5, false, false, 0, "TlWindowEvent"},
      {"WM_USER + 5 accepted: its result", WM_USER + 5, true, true, 42, "TlWindowEvent"},
      {"WM_APP + 1 accepted", WM_APP + 1, true, true, 42, "TlWindowEvent"},
      {"WM_COMMAND ignored: default", WM_COMMAND, false, false, 0, "TlWinCommandEvent"},
      {"WM_COMMAND accepted: preset 1", WM_COMMAND, true, true, 1, "TlWinCommandEvent"},
      {"WM_SYSCOMMAND accepted", WM_SYSCOMMAND, true, true, 1, "TlWinSysCommandEvent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only TlWindowEvent gets 42; command events are a different class, so an accepted command
    // returns its preset 1.
    view.accepts = [&](TlSceneEvent* e) {
      if (auto* w = tlObjectCast<TlWindowEvent>(e)) {
        EXPECT_EQ(w->message, c.message);
        EXPECT_EQ(w->wParam, 7u);
        EXPECT_EQ(w->lParam, 9);
        w->result = 42;
      }
      return c.accept;
    };
    LRESULT result = -1;
    // When not accepted, translate returns false and the default procedure would run; result is
    // not checked then.
    EXPECT_EQ(send(c.message, 7, 9, &result), c.handled);
    if (c.handled) EXPECT_EQ(result, c.result);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, c.event);
  }
}

TEST_F(TranslatorTest, WindowMessagesWithoutEventsAndTheDefaultRows) {
  struct Case {
    const char* what;
    UINT message;
    bool handled;
    LRESULT result;
  } cases[] = {
      {"create", WM_CREATE, true, 0},        {"destroy", WM_DESTROY, true, 1},
      {"nc calc size", WM_NCCALCSIZE, true, 0}, {"nc paint", WM_NCPAINT, true, 0},
      {"timer", WM_TIMER, true, 0},          {"capture changed", WM_CAPTURECHANGED, true, 0},
      {"mouse hover", WM_MOUSEHOVER, true, 0}, {"mouse leave", WM_MOUSELEAVE, true, 0},
      {"erase: 1", WM_ERASEBKGND, true, 1},  {"activate: default", WM_ACTIVATE, false, 0},
      {"show window: default", WM_SHOWWINDOW, false, 0}, {"nc destroy: default", WM_NCDESTROY, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LRESULT result = -1;
    // WM_CREATE gets lParam 0 here, so the layered flag must come from the real window's extended
    // style, not from CREATESTRUCT.
    EXPECT_EQ(send(c.message, 0, 0, &result), c.handled);
    if (c.handled) EXPECT_EQ(result, c.result);
    EXPECT_TRUE(seen.empty());
  }
  EXPECT_TRUE(host.layered);  // WM_CREATE read WS_EX_LAYERED
  // Counted once, from the single WM_ERASEBKGND row.
  EXPECT_EQ(host.erases, 1);
}

TEST_F(TranslatorTest, SizeMoveAndTheMaximisedGeometry) {
  LRESULT result = -1;
  // Width 300 in the low word, height 200 in the high word.
  EXPECT_FALSE(send(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), &result));  // default runs too
  EXPECT_EQ(host.backBuffer, (Size{300, 200}));
  EXPECT_EQ(host.repaints, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "TlResizeEvent");
  EXPECT_EQ(seen[0].clientSize, (SizeF{300, 200}));

  EXPECT_TRUE(send(WM_MOVE, 0, xy(40, 30), &result));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "TlMoveEvent");
  // Right and bottom are inclusive: 40 + 200 - 1 = 239, 30 + 120 - 1 = 149.
  EXPECT_EQ(seen[0].rect, (Rect{40, 30, 40 + 200 - 1, 30 + 120 - 1}));  // the window is 200 x 120

  RECT work = {};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  MINMAXINFO info = {};
  // MINMAXINFO goes by pointer in lParam; the translator fills it in place.
  EXPECT_TRUE(send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), &result));
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 4);
  EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 4);
  EXPECT_EQ(info.ptMaxPosition.x, work.left - 2);
  EXPECT_EQ(info.ptMaxPosition.y, work.top - 2);
  // The tracking limit is set to the same grown size.
  EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMaxSize.x);
  EXPECT_EQ(info.ptMaxTrackSize.y, info.ptMaxSize.y);
}

TEST_F(TranslatorTest, EventsGoNowhereWithoutAView) {
  host.view = nullptr;
  LRESULT result = -1;
  // Mouse and key messages still count as handled with no view; the user message is not, since
  // nobody accepts it.
  EXPECT_TRUE(send(WM_LBUTTONDOWN, 0, xy(1, 1), &result));
  EXPECT_TRUE(send(WM_KEYDOWN, 'A', 0, &result));
  EXPECT_FALSE(send(WM_USER + 1, 0, 0, &result));
  EXPECT_TRUE(seen.empty());
}

}  // namespace
