/*
 * Tests the journal's text round trip, the refusal of torn, foreign or overreaching text, and the
 * step order that planRollback and planCompletion give. journalOf builds text the way a run writes
 * it: the header, then one formatted line per record. kUpgrade is the shared journal: a begin, the
 * backup folder made, an old file moved aside, its directory emptied, a new version directory and
 * file created, and a file copied aside. Its paths hold spaces and non-ASCII characters, so the
 * wide text form is exercised.
 */
#include "common/rollback/install_journal.h"

#include <gtest/gtest.h>

namespace {

using kivo::JournalKind;
using kivo::JournalRecord;
using kivo::ParsedJournal;
using kivo::UndoKind;
using kivo::UndoStep;

// No byte-order mark is added, since parseJournal takes the text after it.
WString journalOf(const std::vector<JournalRecord>& records) {
  WString text = kivo::journalHeader();
  for (const JournalRecord& record : records) text += kivo::formatJournalRecord(record);
  return text;
}

// An upgrade as the installer journals it: the clean-up moves the old
// files aside, the extraction creates the new ones.
const std::vector<JournalRecord> kUpgrade = {
    {JournalKind::kBegin, KW("C:\\伴侣 Kivo\\"), KW("C:\\伴侣 Kivo.kivo-rollback")},
    {JournalKind::kCreatedDir, KW("C:\\伴侣 Kivo.kivo-rollback"), KW("")},
    {JournalKind::kMoved, KW("C:\\伴侣 Kivo\\3.1.0.5\\KivoMixer.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\1")},
    {JournalKind::kPruneDir, KW("C:\\伴侣 Kivo\\3.1.0.5"), KW("")},
    {JournalKind::kCreatedDir, KW("C:\\伴侣 Kivo\\3.1.0.6"), KW("")},
    {JournalKind::kCreatedFile, KW("C:\\伴侣 Kivo\\3.1.0.6\\KivoMixer.exe"), KW("")},
    {JournalKind::kCopied, KW("C:\\伴侣 Kivo\\Uninstall.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\2")},
};

TEST(InstallJournalTest, RecordsSurviveTheirTextForm) {
  const ParsedJournal parsed = kivo::parseJournal(journalOf(kUpgrade));
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.records, kUpgrade);
  EXPECT_FALSE(parsed.committed());
  // The install directory comes back exactly as written, trailing backslash included.
  EXPECT_EQ(parsed.installDirectory(), KW("C:\\伴侣 Kivo\\"));
  EXPECT_EQ(parsed.backupFolder(), KW("C:\\伴侣 Kivo.kivo-rollback"));
}

// "commit" without its line end is torn, so it is dropped and the journal stays uncommitted.
TEST(InstallJournalTest, TornLastLineIsDroppedAndCommitOnlyCountsWhole) {
  WString text = journalOf(kUpgrade) + KW("commit");  // died while writing it
  ParsedJournal parsed = kivo::parseJournal(text);
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.records.size(), kUpgrade.size());
  EXPECT_FALSE(parsed.committed());

  // The same line completed with CR LF now counts as the commit.
  parsed = kivo::parseJournal(text + KW("\r\n"));
  EXPECT_TRUE(parsed.committed());

  // Torn in the middle of a path: the half path must not be acted on.
  parsed = kivo::parseJournal(journalOf(kUpgrade) + KW("created-file\tC:\\伴侣 Ki"));
  // The half path is dropped with its line, leaving only the complete kUpgrade records.
  ASSERT_TRUE(parsed.valid);
  EXPECT_EQ(parsed.records.size(), kUpgrade.size());
}

// Each text either lacks the version 1 header or holds one bad line, so each must come back
// invalid with no records at all.
TEST(InstallJournalTest, AnythingElseIsNotAJournal) {
  const WString cases[] = {
      KW(""),                                              // empty file
      KW("kivo-journal 2\r\ncommit\r\n"),                  // another format
      KW("kivo-journal 1\r\nerase\tC:\\Windows\r\n"),      // unknown record
      KW("kivo-journal 1\r\nmoved\tC:\\a\r\n"),            // a field missing
      KW("kivo-journal 1\r\nmoved\tC:\\a\t\r\n"),          // an empty path
      KW("kivo-journal 1\r\ncommit\textra\r\n"),           // a field too many
  };
  for (const WString& text : cases) {
    const ParsedJournal parsed = kivo::parseJournal(text);
    EXPECT_FALSE(parsed.valid);
    EXPECT_TRUE(parsed.records.empty());
  }
  // A header alone is valid and holds nothing to undo.
  EXPECT_TRUE(kivo::parseJournal(kivo::journalHeader()).valid);  // begun, nothing done yet
}

// Each case is written through journalOf and must pass or fail isConsistent as a whole. A failing
// one keeps no records at all, which the size check confirms.
TEST(InstallJournalTest, RecordsThatReachBeyondTheirRunMakeItNoJournal) {
  const JournalRecord begin = {JournalKind::kBegin, KW("C:\\Kivo\\"), KW("C:\\Kivo.kivo-rollback")};
  struct Case {
    const char* what;
    std::vector<JournalRecord> records;
    bool valid;
  } cases[] = {
      {"a later run's own backup folder", {{JournalKind::kBegin, KW("C:\\Kivo\\"), KW("c:\\kivo.KIVO-ROLLBACK.12")}}, true},
      {"backup folder elsewhere", {{JournalKind::kBegin, KW("C:\\Kivo\\"), KW("C:\\Windows")}}, false},
      {"backup folder with a stray suffix", {{JournalKind::kBegin, KW("C:\\Kivo\\"), KW("C:\\Kivo.kivo-rollback.x")}}, false},
      {"no begin first", {{JournalKind::kCreatedFile, KW("C:\\Kivo\\a"), KW("")}}, false},
      {"created file outside", {begin, {JournalKind::kCreatedFile, KW("C:\\Windows\\x.dll"), KW("")}}, false},
      {"created file in a look-alike", {begin, {JournalKind::kCreatedFile, KW("C:\\Kivo2\\x.dll"), KW("")}}, false},
      {"created parent of the directory", {begin, {JournalKind::kCreatedDir, KW("C:\\"), KW("")}}, true},
      {"created sibling directory", {begin, {JournalKind::kCreatedDir, KW("C:\\Other"), KW("")}}, false},
      {"restore from anywhere", {begin, {JournalKind::kMoved, KW("C:\\Windows\\x.dll"), KW("C:\\evil.dll")}}, false},
      {"backup beside its file", {begin, {JournalKind::kMoved, KW("D:\\Old\\a.dll"), KW("D:\\Old\\a.dll.kivo-rollback.2")}}, true},
      {"backup in the folder", {begin, {JournalKind::kCopied, KW("D:\\Old\\a.dll"), KW("C:\\Kivo.kivo-rollback\\7")}}, true},
      {"second begin", {begin, begin}, false},
  };
  for (const Case& c : cases) {
    const ParsedJournal parsed = kivo::parseJournal(journalOf(c.records));
    EXPECT_EQ(parsed.valid, c.valid) << c.what;
    EXPECT_EQ(parsed.records.size(), c.valid ? c.records.size() : 0u) << c.what;
  }
}

TEST(InstallJournalTest, RollbackUndoesInReverseAndRemovesTheBackupFolderLast) {
  const ParsedJournal parsed = kivo::parseJournal(journalOf(kUpgrade));
  const std::vector<UndoStep> expected = {
      {UndoKind::kRestoreCopied, KW("C:\\伴侣 Kivo\\Uninstall.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\2")},
      {UndoKind::kDeleteFile, KW("C:\\伴侣 Kivo\\3.1.0.6\\KivoMixer.exe"), KW("")},
      {UndoKind::kRemoveDirectory, KW("C:\\伴侣 Kivo\\3.1.0.6"), KW("")},
      {UndoKind::kRestoreMoved, KW("C:\\伴侣 Kivo\\3.1.0.5\\KivoMixer.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\1")},
      {UndoKind::kRemoveDirectory, KW("C:\\伴侣 Kivo.kivo-rollback"), KW("")},
      {UndoKind::kRemoveBackupFolder, KW("C:\\伴侣 Kivo.kivo-rollback"), KW("")},
  };
  EXPECT_EQ(kivo::planRollback(parsed), expected);
}

TEST(InstallJournalTest, CompletionDropsBackupsThenEmptiedDirectories) {
  std::vector<JournalRecord> records = kUpgrade;
  records.push_back({JournalKind::kPruneDir, KW("C:\\伴侣 Kivo\\Stable"), KW("")});
  records.push_back({JournalKind::kPruneDir, KW("C:\\伴侣 Kivo\\"), KW("")});
  records.push_back({JournalKind::kKeepDir, KW("c:\\伴侣 Kivo\\stable"), KW("")});
  // Only with this commit record does parsed.committed() hold.
  records.push_back({JournalKind::kCommit, KW(""), KW("")});
  const ParsedJournal parsed = kivo::parseJournal(journalOf(records));
  ASSERT_TRUE(parsed.committed());
  const std::vector<UndoStep> expected = {
      {UndoKind::kDeleteBackup, KW("C:\\伴侣 Kivo\\3.1.0.5\\KivoMixer.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\1")},
      {UndoKind::kDeleteBackup, KW("C:\\伴侣 Kivo\\Uninstall.exe"), KW("C:\\伴侣 Kivo.kivo-rollback\\2")},
      {UndoKind::kRemoveDirectory, KW("C:\\伴侣 Kivo\\3.1.0.5"), KW("")},
      {UndoKind::kRemoveDirectory, KW("C:\\伴侣 Kivo\\"), KW("")},
      {UndoKind::kRemoveBackupFolder, KW("C:\\伴侣 Kivo.kivo-rollback"), KW("")},
  };
  // Both backups come first, in record order, and the backup folder comes last.
  EXPECT_EQ(kivo::planCompletion(parsed), expected);
}

}  // namespace
