// Records the WinEvents that windows of one class raise for their client
// objects, with what the event's object says about itself then: the
// objects' show, hide, reorder, focus, state, name and value changes and
// the system's alert, dialog start and dialog end.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace acc {

// Listens until |stopFile| exists or |seconds| have passed; writes one line
// per event to |out| and creates |readyFile| once the hook is in place.
// Returns the number of events written.
int recordEvents(FILE* out, const std::wstring& className, const std::wstring& readyFile,
                 const std::wstring& stopFile, double seconds);

}  // namespace acc
