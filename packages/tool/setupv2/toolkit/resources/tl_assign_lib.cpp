/*
 * Holds the assign table and expands assign prefixes in resource names. resolve adds the built-ins
 * on its first call, expands prefixes round by round, then normalises slashes.
 */
#include "toolkit/resources/tl_assign_lib.h"

#include "toolkit/resources/tl_module_path.h"
#include "toolkit/resources/tl_program_dir.h"
#include "toolkit/resources/tl_singleton.h"

namespace {

bool endsWith(const TlString& text, const WChar* tail) {
  const TlString t(tail);
  // Compares the last t.length() units of text; a tail longer than text gives false.
  return text.length() >= t.length() && text.mid(text.length() - t.length()) == t;
}

}  // namespace

TlAssignLib::TlAssignLib(TlString (*modulePath)()) : modulePath_(modulePath) {}

TlAssignLib::TlAssignLib() : TlAssignLib(&tlModulePath) {}

void TlAssignLib::insert(const TlString& name, const TlString& value) { assigns_[name] = value; }

bool TlAssignLib::contains(const TlString& name) const { return assigns_.count(name) != 0; }

TlString TlAssignLib::value(const TlString& name) const {
  auto it = assigns_.find(name);
  return it == assigns_.end() ? TlString() : it->second;
}

void TlAssignLib::addBuiltIns() {
  initialised_ = true;
  // A null modulePath_ passes an empty path to tlProgramDirectory.
  const TlString module = modulePath_ != nullptr ? modulePath_() : TlString();
  const TlString home = tlProgramDirectory(module, true);
  const TlString bin = tlProgramDirectory(module, false);
  const TlString fileScheme(KW("file:///"));
  if (!home.isEmpty()) insert(KW("home"), fileScheme + home);
  if (!bin.isEmpty()) {
    insert(KW("bin"), fileScheme + bin);
    insert(KW("root"), fileScheme + bin);
  }
  insert(KW("tlgui"), KW("dll:///theme/gui"));
}

TlString TlAssignLib::resolve(const TlString& name) {
  if (!initialised_) addBuiltIns();
  TlString text = name;
  // Each round expands the prefix before the first colon, and the result is scanned again, so an
  // assign whose value starts with another assign name resolves in turn.
  for (int round = 0; round < kMaxExpansions; ++round) {
    const std::int32_t colon = text.indexOf(KW(':'));
    // A colon at 0 has no name before it; a colon at 1 follows one letter, as in C:/x.
    if (colon < 2) break;  // none, or a drive letter
    auto it = assigns_.find(text.mid(0, colon));
    if (it == assigns_.end()) break;
    TlString expanded = it->second;
    if (!expanded.isEmpty() && !endsWith(expanded, KW(":")) && !endsWith(expanded, KW(":/"))) expanded += KW('/');
    expanded += text.mid(colon + 1);
    text = expanded;
  }
  std::int32_t end = text.length();
  if (end > 0) {
    // Rewrites the units in place. The end > 0 guard keeps an empty string from being asked for
    // its buffer.
    WChar* units = text.data();
    for (std::int32_t i = 0; i < end; ++i) {
      if (units[i] == KW('\\')) units[i] = KW('/');
    }
  }
  while (end > 0 && text.at(end - 1) == KW('/')) --end;
  return text.mid(0, end);
}

TlAssignLib* tlAssignLib() { return TlSingleton<TlAssignLib>::instance(); }
