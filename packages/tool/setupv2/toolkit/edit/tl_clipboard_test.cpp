// The clipboard: text in and out as CF_UNICODETEXT.
#include <gtest/gtest.h>

#include "toolkit/edit/tl_clipboard.h"

namespace {

TEST(Clipboard, TextGoesInAndComesBackUnchanged) {
  for (const wchar_t* text : {L"plain", L"\x4E2D\x6587 and \xD83D\xDE00", L"x"}) {
    ASSERT_TRUE(tlSetClipboardText(TlString(text)));
    EXPECT_TRUE(tlClipboardText() == TlString(text)) << text;
  }
  // Emptying leaves nothing to paste.
  ASSERT_TRUE(tlSetClipboardText(TlString()));
  EXPECT_TRUE(tlClipboardText().isEmpty());
}

}  // namespace
