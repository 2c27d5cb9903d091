/*
 * Derives the folder a program runs from out of its module path. tlProgramDirectory first turns
 * every '\' into '/', then drops the last component with tlParentPath and strips trailing '/'.
 * With |forHome| set, it climbs one more level when that folder's name looks like a build output
 * folder. For example, "C:\proj\Debug\app.exe" becomes "C:/proj/Debug/app.exe", then
 * "C:/proj/Debug", and with |forHome| set, "C:/proj".
 */
#include "toolkit/resources/tl_program_dir.h"

namespace {

bool isSeparator(WChar c) { return c == KW('/') || c == KW('\\') || c == KW(':'); }

WChar lowerAscii(WChar c) { return c >= KW('A') && c <= KW('Z') ? static_cast<WChar>(c - KW('A') + KW('a')) : c; }

// Only '/' is stripped, because tlProgramDirectory has already turned every '\' into '/'.
TlString withoutTrailingSlashes(const TlString& text) {
  std::int32_t end = text.length();
  while (end > 0 && text.at(end - 1) == KW('/')) --end;
  return text.mid(0, end);
}

// The last component of |path| (after the last separator).
TlString lastComponent(const TlString& path) {
  for (std::int32_t i = path.length() - 1; i >= 0; --i) {
    if (isSeparator(path.at(i))) return path.mid(i + 1);
  }
  return path;
}

// Only the first min(length, 5) letters are compared, so "Rel" and "Releases" both count. Each
// word has at least five letters, so word[i] stays in range.
bool isBuildFolderName(const TlString& name) {
  static const WChar* const kWords[] = {KW("win32"), KW("debug"), KW("release")};
  const std::int32_t n = name.length() < 5 ? name.length() : 5;
  if (n == 0) return false;
  for (const WChar* word : kWords) {
    bool same = true;
    for (std::int32_t i = 0; i < n && same; ++i) same = lowerAscii(name.at(i)) == word[i];
    if (same) return true;
  }
  return false;
}

}  // namespace

TlString tlParentPath(const TlString& path) {
  std::int32_t end = path.length();
  // A single separator at the end is skipped, so "a/b/" gives "a", not "a/b".
  if (end > 0 && isSeparator(path.at(end - 1))) --end;
  for (std::int32_t i = end - 1; i >= 0; --i) {
    if (isSeparator(path.at(i))) return path.mid(0, i);
  }
  return TlString();
}

TlString tlProgramDirectory(const TlString& modulePath, bool forHome) {
  TlString path = modulePath;
  if (!path.isEmpty()) {
    WChar* units = path.data();
    for (std::int32_t i = 0; i < path.length(); ++i) {
      if (units[i] == KW('\\')) units[i] = KW('/');
    }
  }
  TlString dir = withoutTrailingSlashes(tlParentPath(path));
  if (forHome && isBuildFolderName(lastComponent(dir))) dir = withoutTrailingSlashes(tlParentPath(dir));
  return dir;
}
