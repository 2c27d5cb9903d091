// Removal of what a previous installation left, run by the extraction
// worker before a wizard extraction (on the worker's thread).
#pragma once

#include <string>

namespace kivo {

class InstallTransaction;

// |installDirectory| ends with a backslash. Never fails: each step ignores
// its own failure. With |transaction| (may be null: straight deletion)
// nothing is deleted yet: files are moved aside through it, and go for good
// only when the run commits.
void cleanUpFile(const std::wstring& installDirectory, InstallTransaction* transaction = nullptr);

}  // namespace kivo
