// What a run that died (killed, power lost) left: its journal. The next
// installer start finishes it before anything else touches the disk, and
// the uninstaller removes its leftovers together with the installation.
//
// Call only while holding the installer's single-instance mutex (a
// running installer's journal is not an interrupted one). Any thread.
#pragma once

#include "common/rollback/journal_file.h"
#include "toolkit/core/wide.h"

namespace kivo {

enum class InterruptedRun { kNone, kRolledBack, kCompleted, kIncomplete, kUnreadable };

// Rolls back the uncommitted run of one journal, or finishes the clean-up
// of a committed one, and logs one line saying which. A journal that
// cannot be read is set aside (renamed with ".bad") and logged; nothing is
// touched for it.
InterruptedRun recoverInterruptedRun(const WString& journalPath);
// The same for every journal of the family (journal_file.h), oldest first.
void recoverInterruptedRuns(const WString& journalPath = defaultJournalPath());

// For the uninstaller, about to delete |installDirectory|: for each journal
// of the family that belongs to it, every backup it lists and its backup
// folder are deleted and the journal with them. Logs one line for each.
void discardInterruptedRun(const WString& installDirectory, const WString& journalPath = defaultJournalPath());

}  // namespace kivo
