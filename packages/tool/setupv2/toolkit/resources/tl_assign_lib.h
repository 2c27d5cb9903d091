// TlAssignLib: short assign prefixes ("setup", "tlgui", "home" ...) written
// before a colon in a resource name, and their expansion into URLs.
//
//   tlAssignLib()->insert(KW("setup"), KW("dll:///res"));
//   tlAssignLib()->resolve(KW("setup:welcome.png"));  // dll:///res/welcome.png
//
// The built-in assigns are added on the first resolve, in this order:
// "home" and "bin" ("file:///" and the program's folder, "home" one level
// up from a build output folder, see tl_program_dir.h; each only when the
// folder is known), "root" (the value of "bin") and "tlgui"
// ("dll:///theme/gui"). Names compare code unit by code unit.
//
// resolve: while the text has a ':' at index 2 or later and the part
// before it is an assign name, that part and the ':' are replaced by the
// value, with a '/' between unless the value is empty or ends with ':' or
// ":/". A drive letter ("C:") is never taken for an assign. Then every
// '\' becomes '/' and trailing '/' are removed. An assign that expands
// back into itself stops after kMaxExpansions rounds, leaving the text as
// far as it got.
//
// Thread rules: the UI thread only (only the creation of the process-wide
// instance is safe against a race).
#pragma once

#include <map>

#include "toolkit/core/tl_string.h"

class TlAssignLib {
 public:
  static constexpr int kMaxExpansions = 64;

  // |modulePath| gives the running program's path when the built-ins are
  // added (tl_module_path.h for the process-wide instance).
  explicit TlAssignLib(TlString (*modulePath)());
  TlAssignLib();

  // Adds or replaces an assign.
  void insert(const TlString& name, const TlString& value);
  // Whether |name| is an assign, and its value (empty if not).
  bool contains(const TlString& name) const;
  TlString value(const TlString& name) const;

  TlString resolve(const TlString& name);

 private:
  void addBuiltIns();

  TlString (*modulePath_)();
  std::map<TlString, TlString> assigns_;
  bool initialised_ = false;
};

// The process-wide instance, made on first use (tl_singleton.h).
TlAssignLib* tlAssignLib();
