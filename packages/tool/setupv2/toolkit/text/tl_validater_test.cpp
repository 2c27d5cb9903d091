/*
 * Tests for TlNumWidthDocValidater attached to a TlTextDocument. Latin and Latin-1 letters count
 * one column, while CJK characters and surrogate pairs count two. An insertion that would pass the
 * maximum is refused. The validator keeps a running width, frees width on removal, and recounts
 * the text when enabled again.
 */
#include "toolkit/text/tl_num_width_doc_validater.h"

#include <gtest/gtest.h>

#include "toolkit/text/tl_text_document.h"

namespace {

TEST(TlNumWidthDocValidater, LimitsTheDisplayWidth) {
  struct Case {
    const char* what;
    const WChar* typed;  // offered one character at a time
    std::int32_t accepted;
    std::int32_t width;
  } cases[] = {
      {"ten Latin letters, then no more", KW("abcdefghijk"), 10, 10},
      {"five CJK characters, then no more", KW("混音器伴侣音"), 5, 10},
      {"two Latin letters after four CJK", KW("混音器伴abc"), 6, 10},
      {"no CJK into the last column", KW("abcdefghi混"), 9, 9},
      {"Latin-1 counts one", KW("éüßñçàèìòùá"), 10, 10},
      {"a surrogate pair counts two", KW("abcdefgh\U0001F600\U0001F600"), 9, 10},
  };
  for (const Case& c : cases) {
    TlTextDocument d;
    TlNumWidthDocValidater v(10);
    d.addValidator(&v);
    const TlString typed(c.typed);
    std::int32_t accepted = 0;
    // A high surrogate starts a pair, so the loop steps two units and offers both at once.
    // insertText returns the number of units it took, so 2 means the whole pair went in.
    for (std::int32_t i = 0; i < typed.length(); i = typed.at(i) >= 0xD800 && typed.at(i) < 0xDC00 ? i + 2 : i + 1) {
      const bool ok = typed.at(i) >= 0xD800 && typed.at(i) < 0xDC00
                          ? d.insertText(typed.mid(i, 2), d.length()) == 2
                          : d.insert(typed.at(i), d.length());
      if (ok) ++accepted;
    }
    EXPECT_EQ(accepted, c.accepted) << c.what;
    EXPECT_EQ(v.currentWidth(), c.width) << c.what;
  }
}

TEST(TlNumWidthDocValidater, RemovalFreesWidthAndRecountFollowsTheText) {
  TlTextDocument d;
  TlNumWidthDocValidater v(4);
  d.addValidator(&v);
  // 混 counts 2 and a counts 1, making 3; the second 混 would reach 5, so only two of the three
  // units are taken.
  EXPECT_EQ(d.insertText(TlString(KW("混a混")), 0), 2);  // the second CJK would make 5
  EXPECT_EQ(v.currentWidth(), 3);
  d.remove(0);
  EXPECT_EQ(v.currentWidth(), 1);
  EXPECT_EQ(d.insertText(TlString(KW("混x")), 1), 2);
  EXPECT_EQ(v.currentWidth(), 4);

  // Text that came in while disabled: recounted on enabling, may be above
  // the maximum; then only removals go through.
  v.setEnabled(false);
  d.insertText(TlString(KW("音器")), 0);
  v.setEnabled(true);
  // 8 is four CJK characters at 2 each.
  EXPECT_EQ(v.currentWidth(), 8);
  EXPECT_FALSE(d.insert(KW('a'), 0));
  EXPECT_EQ(d.remove(0), 1);
  // Removing one CJK character frees 2, leaving 6.
  EXPECT_EQ(v.currentWidth(), 6);

  d.clear();
  EXPECT_EQ(v.currentWidth(), 0);
}

TEST(TlNumWidthDocValidater, ANegativeMaximumAcceptsNothing) {
  TlTextDocument d;
  TlNumWidthDocValidater v(-5);
  d.addValidator(&v);
  // A negative maximum is stored as 0.
  EXPECT_EQ(v.maximumWidth(), 0);
  EXPECT_FALSE(d.insert(KW('a'), 0));
}

}  // namespace
