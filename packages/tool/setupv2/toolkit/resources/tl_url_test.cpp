#include "toolkit/resources/tl_url.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/resources/tl_assign_lib.h"

namespace {

std::u16string u16(const TlString& s) { return std::u16string(s.utf16(), s.utf16() + s.length()); }
std::u16string u16(const WChar* s) { return u16(TlString(s)); }
std::string trace(const WChar* s) {
  const std::u16string t = u16(s);
  return std::string(t.begin(), t.end());
}

TEST(TlUrlTest, PartsAndCanonicalText) {
  struct Case {
    const WChar* text;
    const WChar *scheme, *user, *host, *port, *path, *fragment, *query;
    const WChar* canonical;
  };
  const Case cases[] = {
      {KW("dll:///res/installation_bg.png"), KW("dll"), KW(""), KW(""), KW(""), KW("res/installation_bg.png"), KW(""), KW(""),
       KW("dll:///res/installation_bg.png")},
      // Local files: a drive letter, or no colon at all.
      {KW("C:/dir/a.png"), KW("file"), KW(""), KW(""), KW(""), KW("C:/dir/a.png"), KW(""), KW(""), KW("file:///C:/dir/a.png")},
      {KW("a.png"), KW("file"), KW(""), KW(""), KW(""), KW("a.png"), KW(""), KW(""), KW("file:///a.png")},
      {KW("file:///Z:/work/x.txt"), KW("file"), KW(""), KW(""), KW(""), KW("Z:/work/x.txt"), KW(""), KW(""),
       KW("file:///Z:/work/x.txt")},
      // The fragment is written before the query.
      {KW("http://me@example.com:8080/p/q.html#top?x=1"), KW("http"), KW("me"), KW("example.com"), KW("8080"), KW("p/q.html"),
       KW("top"), KW("x=1"), KW("http://me@example.com:8080/p/q.html#top?x=1")},
      // The query is cut first, so a '#' after the '?' stays in the query.
      {KW("http://h/p?x=1#f"), KW("http"), KW(""), KW("h"), KW(""), KW("p"), KW(""), KW("x=1#f"), KW("http://h/p?x=1#f")},
      // A ':' before the '@' belongs to the user; without '@' the host keeps
      // its port text.
      {KW("ftp://u:pw@h/p"), KW("ftp"), KW("u:pw"), KW("h"), KW(""), KW("p"), KW(""), KW(""), KW("ftp://u:pw@h/p")},
      {KW("http://h:80/p"), KW("http"), KW(""), KW("h:80"), KW(""), KW("p"), KW(""), KW(""), KW("http://h:80/p")},
      // No '/' after the authority: all of it is the authority.
      {KW("dll://host"), KW("dll"), KW(""), KW("host"), KW(""), KW(""), KW(""), KW(""), KW("dll://host")},
      // A scheme without "//" keeps nothing else.
      {KW("setup:installation_bg.png"), KW("setup"), KW(""), KW(""), KW(""), KW(""), KW(""), KW(""), KW("setup://")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(trace(c.text));
    const TlUrl url = TlUrl::fromResolved(c.text);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(u16(url.scheme()), u16(c.scheme));
    EXPECT_EQ(u16(url.user()), u16(c.user));
    EXPECT_EQ(u16(url.host()), u16(c.host));
    EXPECT_EQ(u16(url.port()), u16(c.port));
    EXPECT_EQ(u16(url.path()), u16(c.path));
    EXPECT_EQ(u16(url.fragment()), u16(c.fragment));
    EXPECT_EQ(u16(url.query()), u16(c.query));
    EXPECT_EQ(u16(url.toString()), u16(c.canonical));
    // The canonical text is a fixed point: parsed again it gives itself.
    EXPECT_EQ(u16(TlUrl::fromResolved(url.toString()).toString()), u16(c.canonical));
  }
}

TEST(TlUrlTest, LocalFileOnlyForFileUrls) {
  EXPECT_EQ(u16(TlUrl::fromResolved(KW("C:/a/b.png")).toLocalFile()), u16(KW("C:/a/b.png")));
  EXPECT_EQ(u16(TlUrl::fromResolved(KW("dll:///res/b.png")).toLocalFile()), u16(KW("")));
}

TEST(TlUrlTest, NamesResolveThroughTheProcessAssigns) {
  EXPECT_EQ(u16(TlUrl(KW("tlgui:shadow.png")).toString()), u16(KW("dll:///theme/gui/shadow.png")));
  EXPECT_EQ(u16(TlUrl("tlgui:edit_focus.png").path()), u16(KW("theme/gui/edit_focus.png")));
  // Before the program adds "setup" the name stays as it is; afterwards it
  // reaches the program's table.
  EXPECT_EQ(u16(TlUrl("setup:installation_bg.png").toString()), u16(KW("setup://")));
  tlAssignLib()->insert(KW("setup"), KW("dll:///res"));
  EXPECT_EQ(u16(TlUrl("setup:installation_bg.png").toString()), u16(KW("dll:///res/installation_bg.png")));
}

}  // namespace
