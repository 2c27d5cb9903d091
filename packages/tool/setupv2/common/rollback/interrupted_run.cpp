/*
 * Finishes journals left by runs that never reached their end. Recovery reads one journal, renames
 * an unreadable one to ".bad" without acting on it, and otherwise applies the completion plan if
 * the journal holds a commit, or the rollback plan if not. The journal is deleted only when every
 * step succeeded, so a later start retries. The uninstaller's discard instead deletes the backups
 * and backup folder of each journal whose install directory matches. Both work over the whole
 * journal family.
 */
#include "common/rollback/interrupted_run.h"

#include <windows.h>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/rollback/install_transaction.h"

namespace kivo {

InterruptedRun recoverInterruptedRun(const WString& journalPath) {
  bool exists = false;
  const ParsedJournal journal = JournalFile::read(journalPath, exists);
  if (!exists) return InterruptedRun::kNone;
  if (!journal.valid) {
    ::MoveFileExW(journalPath.c_str(), (journalPath + L".bad").c_str(), MOVEFILE_REPLACE_EXISTING);
    logPrintf(L"InstallTransaction::recover, the journal %s cannot be read: set aside, nothing undone.",
              journalPath.c_str());
    return InterruptedRun::kUnreadable;
  }
  const bool committed = journal.committed();
  const bool done = applyUndoSteps(committed ? planCompletion(journal) : planRollback(journal));
  // Deleting only on full success keeps the journal for the next start when, for example, a backup
  // is still busy.
  if (done) ::DeleteFileW(journalPath.c_str());
  const WString directory = journal.installDirectory();
  if (!done) {
    logPrintf(L"InstallTransaction::recover, an interrupted run into %s could not be %s yet; the journal stays.",
              directory.c_str(), committed ? L"completed" : L"rolled back");
    return InterruptedRun::kIncomplete;
  }
  logPrintf(committed ? L"InstallTransaction::recover, an interrupted run into %s had committed: completed."
                      : L"InstallTransaction::recover, an interrupted run into %s was rolled back.",
            directory.c_str());
  return committed ? InterruptedRun::kCompleted : InterruptedRun::kRolledBack;
}

void recoverInterruptedRuns(const WString& journalPath) {
  // The .N journals come before the plain one, oldest first, so runs are finished in the order
  // they happened.
  for (const WString& path : journalFamily(journalPath)) recoverInterruptedRun(path);
}

namespace {

void discardOne(const WString& installDirectory, const WString& journalPath) {
  bool exists = false;
  const ParsedJournal journal = JournalFile::read(journalPath, exists);
  // Journals that are missing, unreadable or belong to another install directory are skipped
  // untouched.
  if (!exists || !journal.valid || normalizePath(journal.installDirectory()) != normalizePath(installDirectory)) return;
  for (const JournalRecord& record : journal.records) {
    // The second field of these records names the backup, which is deleted whether or not the run
    // committed.
    if (record.kind == JournalKind::kMoved || record.kind == JournalKind::kCopied) {
      ::DeleteFileW(record.second.c_str());
    }
  }
  const WString backups = journal.backupFolder();
  if (!backups.empty()) {
    deleteDirectoryTree(backups);
    ::RemoveDirectoryW(backups.c_str());
  }
  ::DeleteFileW(journalPath.c_str());
  logPrintf(L"discardInterruptedRun, removed what an interrupted installation into %s left.",
            installDirectory.c_str());
}

}  // namespace

void discardInterruptedRun(const WString& installDirectory, const WString& journalPath) {
  for (const WString& path : journalFamily(journalPath)) discardOne(installDirectory, path);
}

}  // namespace kivo
