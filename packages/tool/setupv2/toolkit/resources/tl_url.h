// TlUrl: a resource name taken apart into scheme, user, host, port, path,
// fragment and query. Its canonical text (toString) is the key under which
// the resource layer stores everything.
//
//   TlUrl url(KW("setup:welcome.png"));   // resolved through tlAssignLib()
//   url.scheme();    // "dll"
//   url.path();      // "res/welcome.png"
//   url.toString();  // "dll:///res/welcome.png"
//
// Parsing (after the assigns are resolved): text without ':' or with a
// single ASCII letter before the first ':' is a local file (scheme "file",
// the whole text as path). Otherwise the scheme is the part before the
// first ':'; only when "//" follows are authority and path read: the
// authority runs to the next '/' (to the end when there is none, leaving
// the path empty), the rest is the path, from which the query (after the
// first '?') and then the fragment (after the first '#') are cut.
// Authority "user@host:port": with an '@' the user is the part before it,
// the port the part after the last ':' when that ':' follows the '@', and
// the host what lies between; without an '@' the whole authority is the
// host.
//
// Canonical text: scheme + "://" (when there is a scheme), user + '@'
// (when there is a user), host, ':' + port, '/' + path, '#' + fragment,
// '?' + query (each only when not empty).
//
// Thread rules: a value type; the resolving constructor uses the UI
// thread's assign lib.
#pragma once

#include "toolkit/core/tl_string.h"

class TlUrl {
 public:
  TlUrl() = default;
  // Resolves |name| through tlAssignLib(), then parses it.
  explicit TlUrl(const TlString& name);
  explicit TlUrl(const char* asciiName);
  // Parses |text| as it is, without assigns.
  static TlUrl fromResolved(const TlString& text);

  bool isValid() const { return valid_; }
  const TlString& scheme() const { return scheme_; }
  const TlString& user() const { return user_; }
  const TlString& host() const { return host_; }
  const TlString& port() const { return port_; }
  const TlString& path() const { return path_; }
  const TlString& fragment() const { return fragment_; }
  const TlString& query() const { return query_; }
  // The path of a "file" URL; empty for any other scheme.
  TlString toLocalFile() const;

  TlString toString() const;

 private:
  void parse(const TlString& text);

  bool valid_ = false;
  TlString scheme_, user_, host_, port_, path_, fragment_, query_;
};
