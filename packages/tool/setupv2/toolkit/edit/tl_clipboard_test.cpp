// The clipboard: text in and out as CF_UNICODETEXT, and the service
// window's manners in the clipboard viewer chain.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "toolkit/edit/tl_clipboard.h"
#include "toolkit/edit/tl_clipboard_window.h"

namespace {

// A window that records the chain messages it receives.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by recordingProc and cleared before each case, so its size tells how many chain messages
// reached the window.
std::vector<Received> g_received;

// Records only the two chain messages and answers them with 0; everything else goes to
// DefWindowProcW.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWCLIPBOARD || message == WM_CHANGECBCHAIN) {
    g_received.push_back({message, wParam, lParam});
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

class RecordingWindow {
 public:
  // A hidden STATIC window whose procedure is replaced by recordingProc, so it can stand as the
  // next viewer in the chain.
  RecordingWindow()
      : window_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                  nullptr)) {
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingProc));
  }
  ~RecordingWindow() { ::DestroyWindow(window_); }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

TEST(ClipboardChain, MessagesArePassedOnAndALeavingNextViewerIsReplaced) {
  RecordingWindow next;
  RecordingWindow later;
  // A handle value matching neither window; it is only passed as wParam and never sent to.
  HWND other = reinterpret_cast<HWND>(0x1234);
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool passedOn;
    HWND nextAfter;
  };
  const Case cases[] = {
      {"a change of the clipboard is passed on", WM_DRAWCLIPBOARD, 0, 0, true, next.get()},
      {"another window leaving is passed on", WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(other),
       reinterpret_cast<LPARAM>(later.get()), true, next.get()},
      {"the next viewer leaving is replaced by its successor", WM_CHANGECBCHAIN,
       reinterpret_cast<WPARAM>(next.get()), reinterpret_cast<LPARAM>(later.get()), false, later.get()},
      {"other messages are not the chain's", WM_PAINT, 0, 0, false, next.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset to next for each case, so the replacement made in the third case does not carry into
    // the fourth.
    HWND nextViewer = next.get();
    g_received.clear();
    // Both chain messages are claimed whatever is done with them and WM_PAINT is not, so the
    // expected result is simply whether the message is not WM_PAINT.
    EXPECT_EQ(tlClipboardChainMessage(&nextViewer, c.message, c.wParam, c.lParam), c.message != WM_PAINT);
    EXPECT_EQ(nextViewer, c.nextAfter);
    ASSERT_EQ(g_received.size(), c.passedOn ? 1u : 0u);
    if (c.passedOn) {
      EXPECT_EQ(g_received[0].message, c.message);
      EXPECT_EQ(g_received[0].wParam, c.wParam);
      EXPECT_EQ(g_received[0].lParam, c.lParam);
    }
  }
  // The last in the chain passes nothing on.
  HWND none = nullptr;
  g_received.clear();
  // With no next viewer the message is still claimed, but nothing is sent anywhere.
  EXPECT_TRUE(tlClipboardChainMessage(&none, WM_DRAWCLIPBOARD, 0, 0));
  EXPECT_TRUE(g_received.empty());
}

TEST(Clipboard, TextGoesInAndComesBackUnchanged) {
  // Plain ASCII, units beyond ASCII, and a single unit; each must read back equal to what was set.
  for (const wchar_t* text : {L"plain", L"\x4E2D\x6587 and \xD83D\xDE00", L"x"}) {
    ASSERT_TRUE(tlSetClipboardText(TlString(text)));
    EXPECT_TRUE(tlClipboardText() == TlString(text)) << text;
  }
  // Emptying leaves nothing to paste.
  ASSERT_TRUE(tlSetClipboardText(TlString()));
  // Setting an empty text only empties the clipboard, so no text format is available and the read
  // gives the empty string.
  EXPECT_TRUE(tlClipboardText().isEmpty());
}

}  // namespace
