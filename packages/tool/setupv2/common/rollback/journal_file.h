// The journal on disk: UTF-16LE with a byte-order mark, appended one record
// at a time with an unbuffered write, so that a record is in the file
// system before the change it announces starts (a killed process loses
// nothing it wrote). The records that matter across a power cut (begin,
// commit) are also flushed to the disk.
//
// One writer at a time: the installer's single-instance mutex keeps other
// installers out while a journal is open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/rollback/install_journal.h"
#include "toolkit/core/win_handle.h"
#include "toolkit/core/wide.h"

namespace kivo {

// %APPDATA%\tarlan\kivomixer\setup\install.journal
WString defaultJournalPath();

// A journal that a run could not finish (a backup still busy) is kept under
// the name |journalPath|.N when a new run begins, so that none is lost.
// The journals of |journalPath| that exist: .N ones first (oldest first),
// then the plain one.
std::vector<WString> journalFamily(const WString& journalPath);
// Renames an existing |journalPath| to the first free .N name.
bool setAsideJournal(const WString& journalPath);

class JournalFile {
 public:
  explicit JournalFile(const WString& path) : path_(path) {}

  const WString& path() const { return path_; }
  // Starts a new journal (replacing any): mark and header, flushed.
  bool create();
  // Appends one record; |flush| also waits for the disk.
  bool append(const JournalRecord& record, bool flush);
  // Closes and deletes the file; false when it stays.
  bool remove();
  void close() { file_.reset(); }

  // Reads and parses a journal; {valid false, no records} when there is
  // none or it cannot be read.
  static ParsedJournal read(const WString& path, bool& exists);

 private:
  bool write(const WString& text, bool flush);

  WString path_;
  UniqueHandle file_;
};

// Keeps the journals of |journalPath| through a sweep of their folder:
// their bytes are read when the object is made and written back (folder
// and all) when it goes. For the uninstaller, which empties the setup
// folder.
class KeptJournals {
 public:
  explicit KeptJournals(const WString& journalPath);
  ~KeptJournals();
  KeptJournals(const KeptJournals&) = delete;
  KeptJournals& operator=(const KeptJournals&) = delete;

 private:
  std::vector<std::pair<WString, std::string>> files_;
};

}  // namespace kivo
