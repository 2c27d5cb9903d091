/*
 * Turns journal records into text lines and back, and plans the undo or finish steps for a parsed
 * journal. Formatting and parsing share the kKinds table, which fixes each kind's name and its
 * number of fields. parseJournal reads only complete lines and needs the header first. It refuses
 * any unknown or malformed record and then checks the whole list with isConsistent, so a journal
 * comes back either whole or empty. planRollback walks the records backwards, while planCompletion
 * deletes backups, then emptied directories not taken back by keep-dir, then the backup folder.
 */
#include "common/rollback/install_journal.h"

#include "common/text/path_text.h"

namespace kivo {
namespace {

struct KindName {
  JournalKind kind;
  const WChar* name;
  int fields;  // after the name
};

// Shared by formatJournalRecord and parseRecord. A kind missing here would be written as a bare
// line end, which parseRecord rejects, and that would void the whole journal.
const KindName kKinds[] = {
    {JournalKind::kBegin, KW("begin"), 2},          {JournalKind::kCreatedDir, KW("created-dir"), 1},
    {JournalKind::kCreatedFile, KW("created-file"), 1}, {JournalKind::kMoved, KW("moved"), 2},
    {JournalKind::kCopied, KW("copied"), 2},        {JournalKind::kPruneDir, KW("prune-dir"), 1},
    {JournalKind::kKeepDir, KW("keep-dir"), 1},
    {JournalKind::kCommit, KW("commit"), 0},
};

// Any other first line, "kivo-journal 2" for example, makes parseJournal return an invalid, empty
// journal.
const WChar kHeader[] = KW("kivo-journal 1");

// Always gives at least one field. "moved\tC:\a\t" splits into "moved", "C:\a" and an empty last
// field, which parseRecord then rejects as an empty path.
std::vector<WString> splitFields(const WString& line) {
  std::vector<WString> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(WChar('\t'), start);
    if (tab == WString::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool parseRecord(const WString& line, JournalRecord& record) {
  const std::vector<WString> fields = splitFields(line);
  for (const KindName& kind : kKinds) {
    // fields[0] always exists, because splitFields never returns an empty list.
    if (fields[0] != kind.name) continue;
    // Names are unique, so a known name with too few or too many fields fails here without trying
    // the other kinds.
    if (static_cast<int>(fields.size()) != kind.fields + 1) return false;
    record.kind = kind.kind;
    record.first = kind.fields >= 1 ? fields[1] : WString();
    record.second = kind.fields >= 2 ? fields[2] : WString();
    // A path field is never empty: an empty one is damage, not a record.
    for (int i = 1; i <= kind.fields; ++i) {
      if (fields[i].empty()) return false;
    }
    return true;
  }
  return false;
}

// Returns the first begin record. In a parsed journal only the very first record can be one.
const JournalRecord* findBegin(const ParsedJournal& journal) {
  for (const JournalRecord& record : journal.records) {
    if (record.kind == JournalKind::kBegin) return &record;
  }
  return nullptr;
}

bool startsWith(const WString& text, const WString& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Strict containment on normalized paths. The appended backslash keeps C:\Kivo2\x.dll from passing
// as under C:\Kivo, and a directory is not under itself.
bool isUnder(const WString& path, const WString& directory) {
  return startsWith(normalizePath(path), normalizePath(directory) + WChar('\\'));
}

bool isSame(const WString& a, const WString& b) { return normalizePath(a) == normalizePath(b); }

// name + ".kivo-rollback", optionally followed by "." and digits.
bool isBackupName(const WString& path, const WString& of) {
  // The suffix is in capitals to compare with normalized text. The test accepts
  // c:\kivo.KIVO-ROLLBACK.12, so letter case does not matter here.
  const WString base = normalizePath(of) + KW(".KIVO-ROLLBACK");
  const WString text = normalizePath(path);
  if (text == base) return true;
  // Example with of C:\Kivo: ".kivo-rollback.12" passes, ".kivo-rollback.x" fails at the digit
  // check, and a bare trailing dot fails here.
  if (!startsWith(text, base + WChar('.')) || text.size() == base.size() + 1) return false;
  for (size_t i = base.size() + 1; i < text.size(); ++i) {
    if (text[i] < WChar('0') || text[i] > WChar('9')) return false;
  }
  return true;
}

// The records a run of this program can have written, and no others: the
// journal lies in the user's own folder, while the programs that act on it
// run elevated, so a planted journal must not steer them to other files.
bool isConsistent(const std::vector<JournalRecord>& records) {
  // A header with no records is a run that began but changed nothing, and passes.
  if (records.empty()) return true;
  if (records[0].kind != JournalKind::kBegin) return false;
  const WString directory = records[0].first;
  const WString backups = records[0].second;
  // The backup folder must be named from the install directory, so a begin record cannot aim the
  // final folder removal at an unrelated folder.
  if (!isBackupName(backups, directory)) return false;
  for (size_t i = 1; i < records.size(); ++i) {
    const JournalRecord& r = records[i];
    switch (r.kind) {
      case JournalKind::kBegin:
        return false;
      case JournalKind::kCreatedFile:
        if (!isUnder(r.first, directory)) return false;
        break;
      case JournalKind::kCreatedDir:
        // The install directory, what lies below it, the backup folder,
        // and the missing parents of either.
        if (!isUnder(r.first, directory) && !isSame(r.first, directory) && !isSame(r.first, backups) &&
            !isUnder(directory, r.first))
          return false;
        break;
      case JournalKind::kMoved:
      case JournalKind::kCopied:
        // A restore reads from the backup, so the backup must lie in the backup folder or sit
        // beside its own file under the suffixed name, as moveAside picks when it works on another
        // volume.
        if (!isUnder(r.second, backups) && !isBackupName(r.second, r.first)) return false;
        break;
      case JournalKind::kPruneDir:  // removed only when empty
      case JournalKind::kKeepDir:
      case JournalKind::kCommit:
        break;
    }
  }
  return true;
}

}  // namespace

WString journalHeader() { return WString(kHeader) + KW("\r\n"); }

// Only as many fields as kKinds gives are written, so a commit is just "commit" and a created-dir
// never writes its second path.
WString formatJournalRecord(const JournalRecord& record) {
  WString line;
  int fields = 0;
  for (const KindName& kind : kKinds) {
    if (kind.kind == record.kind) {
      line = kind.name;
      fields = kind.fields;
    }
  }
  if (fields >= 1) line += WChar('\t') + record.first;
  if (fields >= 2) line += WChar('\t') + record.second;
  return line + KW("\r\n");
}

// A torn commit line is dropped by parseJournal, so only a complete one counts here.
bool ParsedJournal::committed() const {
  for (const JournalRecord& record : records) {
    if (record.kind == JournalKind::kCommit) return true;
  }
  return false;
}

WString ParsedJournal::installDirectory() const {
  const JournalRecord* begin = findBegin(*this);
  return begin ? begin->first : WString();
}

WString ParsedJournal::backupFolder() const {
  const JournalRecord* begin = findBegin(*this);
  return begin ? begin->second : WString();
}

ParsedJournal parseJournal(const WString& text) {
  ParsedJournal journal;
  size_t start = 0;
  bool header = false;
  for (;;) {
    const size_t end = text.find(WChar('\n'), start);
    if (end == WString::npos) break;  // no line end: torn, or nothing left
    WString line = text.substr(start, end - start);
    start = end + 1;
    // The CR is stripped so that lines ending in CR LF and in LF alone both parse.
    if (!line.empty() && line.back() == WChar('\r')) line.pop_back();
    if (!header) {
      // The first complete line must be the header; otherwise the journal returns with valid false
      // and no records.
      if (line != kHeader) return journal;
      header = true;
      continue;
    }
    // The kind is only a placeholder; parseRecord overwrites every field on success.
    JournalRecord record{JournalKind::kCommit, WString(), WString()};
    if (!parseRecord(line, record)) {
      // One bad line voids the whole journal, so no record from a file this program did not write
      // is ever acted on.
      journal.records.clear();
      return journal;
    }
    journal.records.push_back(record);
  }
  if (!isConsistent(journal.records)) {
    journal.records.clear();
    return journal;
  }
  // valid stays false when no complete line was read, as with empty text, since header was never
  // set.
  journal.valid = header;
  return journal;
}

// Reverse order undoes later changes first. A file is deleted before its directory is removed, and
// the begin record, being first, gives the backup-folder removal last.
std::vector<UndoStep> planRollback(const ParsedJournal& journal) {
  std::vector<UndoStep> steps;
  for (auto it = journal.records.rbegin(); it != journal.records.rend(); ++it) {
    switch (it->kind) {
      case JournalKind::kCreatedFile:
        steps.push_back({UndoKind::kDeleteFile, it->first, WString()});
        break;
      case JournalKind::kCreatedDir:
        steps.push_back({UndoKind::kRemoveDirectory, it->first, WString()});
        break;
      case JournalKind::kMoved:
        steps.push_back({UndoKind::kRestoreMoved, it->first, it->second});
        break;
      case JournalKind::kCopied:
        steps.push_back({UndoKind::kRestoreCopied, it->first, it->second});
        break;
      case JournalKind::kBegin:
        // The begin record's second field is the backup folder.
        steps.push_back({UndoKind::kRemoveBackupFolder, it->second, WString()});
        break;
      case JournalKind::kPruneDir:  // emptied, never removed before commit
      case JournalKind::kKeepDir:
      case JournalKind::kCommit:
        break;
    }
  }
  return steps;
}

std::vector<UndoStep> planCompletion(const ParsedJournal& journal) {
  std::vector<UndoStep> steps;
  for (const JournalRecord& record : journal.records) {
    if (record.kind == JournalKind::kMoved || record.kind == JournalKind::kCopied) {
      steps.push_back({UndoKind::kDeleteBackup, record.first, record.second});
    }
  }
  for (size_t i = 0; i < journal.records.size(); ++i) {
    const JournalRecord& record = journal.records[i];
    if (record.kind != JournalKind::kPruneDir) continue;
    bool kept = false;
    // A keep-dir counts only after its prune-dir, compared on normalized paths. For example,
    // pruning C:\Kivo\Stable and then keeping c:\kivo\stable leaves it in place.
    for (size_t j = i + 1; j < journal.records.size(); ++j) {
      const JournalRecord& later = journal.records[j];
      kept = kept || (later.kind == JournalKind::kKeepDir && normalizePath(later.first) == normalizePath(record.first));
    }
    if (!kept) steps.push_back({UndoKind::kRemoveDirectory, record.first, WString()});
  }
  const WString backups = journal.backupFolder();
  // No begin record means no backup folder, so there is no final step.
  if (!backups.empty()) steps.push_back({UndoKind::kRemoveBackupFolder, backups, WString()});
  return steps;
}

}  // namespace kivo
