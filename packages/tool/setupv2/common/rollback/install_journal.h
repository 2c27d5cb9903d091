// The install journal: every change a run makes to the machine before its
// point of no return, one record per line, each written (and on disk)
// before its change begins. A run that dies at any moment leaves enough
// behind for the next start to undo it, or to finish it once it had
// committed. Portable: no Win32 call here, the records are plain text.
//
// Text (UTF-16 code units; the file adds a byte-order mark): the header
// line "kivo-journal 1", then one record per line, fields separated by a
// tab (no Windows path holds a tab or a line end):
//   begin <install directory> <backup folder>
//   created-dir <path>        a directory this run created
//   created-file <path>       a file this run wrote where none was
//   moved <original> <backup> a file moved aside (rename, same volume)
//   copied <original> <backup> a file that could not be moved: its bytes
//                             were copied aside before it was overwritten
//   prune-dir <path>          a directory the clean-up emptied; removed at
//                             commit when nothing new landed in it
//   keep-dir <path>           an emptied directory the run wants after all
//                             (it would have made it): not removed
//   commit                    the point of no return
// A last line without its line end was cut short by the process dying: it
// is ignored, and so is the change it announced, which cannot have begun.
#pragma once

#include <vector>

#include "toolkit/core/wide.h"

namespace kivo {

enum class JournalKind { kBegin, kCreatedDir, kCreatedFile, kMoved, kCopied, kPruneDir, kKeepDir, kCommit };

struct JournalRecord {
  JournalKind kind;
  WString first;   // begin: install directory; others: the path changed
  WString second;  // begin: backup folder; moved/copied: the backup
  bool operator==(const JournalRecord& other) const {
    return kind == other.kind && first == other.first && second == other.second;
  }
};

// The header line with its line end.
WString journalHeader();
// One record as a line, with its CR LF.
WString formatJournalRecord(const JournalRecord& record);

struct ParsedJournal {
  bool valid = false;  // header present and every complete line understood
  std::vector<JournalRecord> records;
  bool committed() const;
  // The begin record's install directory (empty when there is none).
  WString installDirectory() const;
  WString backupFolder() const;
};

// Parses the text after the byte-order mark. An unknown or malformed
// complete line makes the journal invalid (it was not written by this
// program); a torn last line is dropped.
ParsedJournal parseJournal(const WString& text);

// What undoing or finishing a journal does, as steps the file system layer
// carries out in order. Kept apart from the doing so that the order can be
// tested natively.
enum class UndoKind {
  kDeleteFile,       // path
  kRemoveDirectory,  // path, only when empty
  kRestoreMoved,     // backup -> path (replacing what is there)
  kRestoreCopied,    // copy backup over path, then delete backup
  kDeleteBackup,     // delete backup (a file)
  kRemoveBackupFolder,  // path; done only once it is gone: a file still in
                        // it (a busy backup, pending deletion) keeps the
                        // journal for the next start
};

struct UndoStep {
  UndoKind kind;
  WString path;
  WString backup;
  bool operator==(const UndoStep& other) const {
    return kind == other.kind && path == other.path && backup == other.backup;
  }
};

// Rollback: the records in reverse order, each undone; the backup folder
// removed last (only when empty).
std::vector<UndoStep> planRollback(const ParsedJournal& journal);
// Completion after commit: every backup deleted, the emptied directories
// removed (deepest first, in the order they were emptied), the backup
// folder removed.
std::vector<UndoStep> planCompletion(const ParsedJournal& journal);

}  // namespace kivo
