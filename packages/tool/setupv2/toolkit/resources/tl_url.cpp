/*
 * Splits a resource name into scheme, user, host, port, path, query and fragment, after assigns
 * are resolved. toString rebuilds the canonical text that resource mappings use as their key.
 */
#include "toolkit/resources/tl_url.h"

#include "toolkit/resources/tl_assign_lib.h"

namespace {

bool isAsciiLetter(WChar c) { return (c >= KW('a') && c <= KW('z')) || (c >= KW('A') && c <= KW('Z')); }

}  // namespace

TlUrl::TlUrl(const TlString& name) { parse(tlAssignLib()->resolve(name)); }

TlUrl::TlUrl(const char* asciiName) {
  TlString name;
  // A null pointer gives an empty name.
  for (const char* p = asciiName; p != nullptr && *p != 0; ++p) name.append(static_cast<WChar>(static_cast<unsigned char>(*p)));
  parse(tlAssignLib()->resolve(name));
}

TlUrl TlUrl::fromResolved(const TlString& text) {
  TlUrl url;
  url.parse(text);
  return url;
}

void TlUrl::parse(const TlString& text) {
  valid_ = true;
  const std::int32_t colon = text.indexOf(KW(':'));
  // Text with no colon, or a drive letter such as "C:/x/a.txt" (colon at 1), is a file path kept
  // whole.
  if (colon < 0 || (colon == 1 && isAsciiLetter(text.at(0)))) {
    scheme_ = KW("file");
    path_ = text;
    return;
  }
  scheme_ = text.mid(0, colon);
  // Without "//" after the colon, only the scheme is set: "mailto:x" keeps scheme "mailto" and
  // leaves every other part empty.
  if (text.at(colon + 1) != KW('/') || text.at(colon + 2) != KW('/')) return;

  const std::int32_t authorityStart = colon + 3;
  const std::int32_t slash = text.indexOf(KW('/'), authorityStart);
  const TlString authority = text.mid(authorityStart, slash < 0 ? -1 : slash - authorityStart);
  TlString path = slash < 0 ? TlString() : text.mid(slash + 1);

  const std::int32_t at = authority.indexOf(KW('@'));
  if (at >= 0) {
    user_ = authority.mid(0, at);
    // A port is split off only when '@' is present and the last ':' comes after it. Without '@',
    // host keeps any ":port".
    const std::int32_t portColon = authority.lastIndexOf(KW(':'));
    if (portColon > at) {
      port_ = authority.mid(portColon + 1);
      host_ = authority.mid(at + 1, portColon - at - 1);
    } else {
      host_ = authority.mid(at + 1);
    }
  } else {
    host_ = authority;
  }

  // The query is cut before the fragment, so a '#' inside the query stays in the query.
  const std::int32_t question = path.indexOf(KW('?'));
  if (question >= 0) {
    query_ = path.mid(question + 1);
    path = path.mid(0, question);
  }
  const std::int32_t hash = path.indexOf(KW('#'));
  if (hash >= 0) {
    fragment_ = path.mid(hash + 1);
    path = path.mid(0, hash);
  }
  path_ = path;
}

TlString TlUrl::toLocalFile() const { return scheme_ == TlString(KW("file")) ? path_ : TlString(); }

TlString TlUrl::toString() const {
  TlString text;
  if (!scheme_.isEmpty()) text += scheme_ + TlString(KW("://"));
  if (!user_.isEmpty()) text += user_ + TlString(KW("@"));
  text += host_;
  if (!port_.isEmpty()) text += TlString(KW(":")) + port_;
  if (!path_.isEmpty()) text += TlString(KW("/")) + path_;
  if (!fragment_.isEmpty()) text += TlString(KW("#")) + fragment_;
  if (!query_.isEmpty()) text += TlString(KW("?")) + query_;
  return text;
}
