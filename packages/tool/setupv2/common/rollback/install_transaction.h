// InstallTransaction: every change an installation run makes to the
// install directory (and to what a previous installation left) before its
// point of no return, as work items that know how to undo themselves.
// Each item is journaled (journal_file.h) before it touches anything.
//
// The promise: until commit(), the previous installation stays complete.
// Files the run replaces or removes are moved aside by a rename on their
// own volume (into a backup folder beside the install directory, no copy),
// or, when a file cannot be moved but can be read, copied aside before it
// is overwritten. rollback() (or the destructor of a transaction that was
// neither committed nor rolled back, or the next installer start after the
// process died: interrupted_run.h) puts everything back and removes what
// the run added; commit() drops the backups.
//
// Threads: one thread at a time (the extraction thread, then the thread
// that runs the post-install steps; the main thread for the destructor).
// Nothing here shows anything; failures are logged and returned.
#pragma once

#include <set>
#include <vector>

#include "common/rollback/install_journal.h"
#include "common/rollback/journal_file.h"
#include "toolkit/core/wide.h"

namespace kivo {

class InstallTransaction {
 public:
  explicit InstallTransaction(const WString& journalPath = defaultJournalPath());
  // Rolls back a transaction that is still open.
  ~InstallTransaction();

  InstallTransaction(const InstallTransaction&) = delete;
  InstallTransaction& operator=(const InstallTransaction&) = delete;

  // Opens the journal for a run into |installDirectory| (with or without a
  // trailing backslash). False when the journal cannot be written: then
  // nothing could be undone, and the caller must not change anything.
  bool begin(const WString& installDirectory);
  bool open() const { return open_; }

  // Creates |path| and its missing parents, each one journaled. False at
  // the first level that cannot be created.
  bool createDirectories(const WString& path);
  // Makes |path| (whose parent exists) ready to be written: an existing
  // file is set aside first. False when a file is there that can be neither
  // moved nor read (immutable, locked): the caller must not write it; the
  // Win32 error stays in GetLastError. Writing the same path again in this
  // run needs nothing more.
  bool prepareWrite(const WString& path);
  // Removes a file by moving it aside. True when it is gone (or was never
  // there); false when it stays where it is (logged).
  bool removeFile(const WString& path);
  // Moves every file below |path| aside; the emptied directories go at
  // commit. Files that cannot be moved stay (logged).
  void removeTree(const WString& path);
  // CopyFileW over |destination| with its old content set aside first.
  // |inUse| as for copyFile (file_utils.h).
  bool copyFile(const WString& source, const WString& destination, bool& inUse);
  // copyDirectory (file_utils.h) through copyFile above.
  bool copyDirectory(const WString& source, const WString& destination);

  // The point of no return: the journal says so first, then the backups
  // and the emptied directories are deleted. What cannot be deleted yet
  // (a busy file) keeps the journal, so that the next start tries again.
  void commit();
  // Puts everything back, in reverse order. What cannot be restored yet
  // keeps the journal, so that the next start tries again.
  void rollback();

  const WString& backupFolder() const { return backupFolder_; }

  // Forgets the run without undoing anything, as the death of the process
  // would: the journal stays for the next start. For tests.
  void abandon() {
    journal_.close();
    open_ = false;
  }

 private:
  bool record(const JournalRecord& record, bool flush = false);
  // Renames |path| into the backup folder (or beside itself when the
  // folder is on another volume). False when it cannot be moved.
  bool moveAside(const WString& path);
  bool copyAside(const WString& path);
  WString nextBackupName();
  void finish(const std::vector<UndoStep>& steps, const wchar_t* what);

  JournalFile journal_;
  bool open_ = false;
  WString installDirectory_;
  WString backupFolder_;
  bool backupFolderMade_ = false;
  unsigned backupCount_ = 0;
  std::vector<JournalRecord> records_;
  // Keys (normalizePath) of the paths this run wrote or set aside already.
  std::set<WString> written_;
  // Keys of the directories the clean-up emptied (and of those kept).
  std::set<WString> pruned_;
};

// Carries out undo or completion steps; true when every one of them is done
// (a missing backup or a missing file counts as done).
bool applyUndoSteps(const std::vector<UndoStep>& steps);

}  // namespace kivo
