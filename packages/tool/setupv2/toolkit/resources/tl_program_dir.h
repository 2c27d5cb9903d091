// Where the running program lives, as the built-in assigns see it.
//
// tlProgramDirectory: the module path with every '\' made '/', its last
// component (the file name) removed and trailing '/' removed. With
// |forHome| set, a program whose folder name begins with "Win32", "Debug"
// or "Release" (case-insensitive, over the first min(n, 5) characters of
// the n-character folder name) gets the folder above: a program started
// from a build output folder uses its project folder. An empty folder name
// (a program at a drive root) never counts as a build folder.
//
// tlParentPath: everything before the last '/', '\' or ':' (a separator at
// the very end is ignored); empty when there is no separator.
#pragma once

#include "toolkit/core/tl_string.h"

TlString tlParentPath(const TlString& path);
TlString tlProgramDirectory(const TlString& modulePath, bool forHome);
