/*
 * Drives InstallTransaction through an upgrade of a scratch installation and judges each outcome
 * by a byte-for-byte picture of the disk taken with snapshot. The fixture lays out an old
 * installation, and upgrade() makes the changes a wizard would: it moves the old tree aside,
 * creates directories, writes prepared files and copies one file. Each test then ends the run
 * differently: by rollback, by commit, through the destructor, or by abandoning it, as a dead
 * process would, and leaving recoverInterruptedRun(s) or discardInterruptedRun to finish. It then
 * checks whether the journal file is gone or kept.
 */
#include "common/rollback/install_transaction.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/directory_entries.h"
#include "common/rollback/interrupted_run.h"
#include "testing/unit/scratch_dir.h"
#include "toolkit/core/win_handle.h"

namespace {

using namespace kivo;
using kivo_test::readBytes;
using kivo_test::ScratchDir;
using kivo_test::writeBytes;

// Every file and directory below |root| (relative path -> bytes; "<dir>"
// for directories): the picture a user's disk gives of an installation.
using Snapshot = std::map<std::wstring, std::string>;

// Keys are relative to |root| and each begins with a backslash, because |relative| starts empty,
// so pictures taken at different times compare equal. Directories get their own "<dir>" entry
// before the recursion, so an empty directory left behind still shows.
void walk(const std::wstring& root, const std::wstring& relative, Snapshot& out) {
  forEachEntry(root + relative, [&](const WIN32_FIND_DATAW& entry) {
    const std::wstring child = relative + L"\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out[child] = "<dir>";
      walk(root, child, out);
    } else {
      out[child] = readBytes(root + child);
    }
  });
}

// The tests take this picture of apps_, not d_, so a backup folder left beside the install
// directory also makes the comparison fail.
Snapshot snapshot(const std::wstring& root) {
  Snapshot out;
  walk(root, L"", out);
  return out;
}

// A machine with version 3.1.0.5 installed in "<scratch>\apps\伴侣 Kivo",
// the journal in "<scratch>\setup".
class InstallTransactionTest : public ::testing::Test {
 protected:
  // d_ lies below apps_, while the journal sits in a separate setup folder, so no snapshot of
  // apps_ ever contains the journal.
  InstallTransactionTest()
      : apps_(scratch_ / L"apps"), d_(apps_ + L"\\\u4f34\u4fa3 Kivo"), journal_(scratch_ / L"setup\\install.journal") {}

  void installOld() {
    ASSERT_TRUE(::CreateDirectoryW(apps_.c_str(), nullptr));
    // The empty suffix creates d_ itself; the list runs parents before children, because
    // CreateDirectoryW makes only one level.
    for (const wchar_t* dir : {L"", L"\\3.1.0.5", L"\\3.1.0.5\\res", L"\\Stable"})
      ASSERT_TRUE(::CreateDirectoryW((d_ + dir).c_str(), nullptr));
    writeBytes(d_ + L"\\Launcher.xml", "old launcher");
    writeBytes(d_ + L"\\Uninstall.exe", "old uninstaller");
    writeBytes(d_ + L"\\3.1.0.5\\KivoMixer.exe", "old client");
    writeBytes(d_ + L"\\3.1.0.5\\res\\list.xml", "old list");
    writeBytes(d_ + L"\\Stable\\KivoVirtualCam.ax", "old filter");
  }

  // What a wizard upgrade does before its point of no return.
  void upgrade(InstallTransaction& txn) {
    ASSERT_TRUE(txn.begin(d_ + L"\\"));
    // Every old file is moved aside here, so the writes below find nothing in place. The emptied
    // directories, such as the old version folder and Stable, stay until commit.
    txn.removeTree(d_);
    ASSERT_TRUE(txn.createDirectories(d_ + L"\\3.1.0.6\\res"));
    write(txn, d_ + L"\\Launcher.xml", "new launcher");
    write(txn, d_ + L"\\Uninstall.exe", "new uninstaller");
    write(txn, d_ + L"\\3.1.0.6\\KivoMixer.exe", "new client");
    write(txn, d_ + L"\\3.1.0.6\\res\\list.xml", "new list");
    // Stable, emptied by removeTree, is claimed again here; the commit test expects it kept while
    // the old version folder goes.
    ASSERT_TRUE(txn.createDirectories(d_ + L"\\Stable"));
    // inUse starts true, so the EXPECT_FALSE below shows that copyFile sets it.
    bool inUse = true;
    ASSERT_TRUE(txn.copyFile(d_ + L"\\3.1.0.6\\KivoMixer.exe", d_ + L"\\KivoMixer.exe", inUse));
    EXPECT_FALSE(inUse);
  }

  void write(InstallTransaction& txn, const std::wstring& path, const std::string& bytes) {
    // The Win32 error is streamed into the failure message, because prepareWrite leaves it in
    // GetLastError.
    ASSERT_TRUE(txn.prepareWrite(path)) << ::GetLastError();
    writeBytes(path, bytes);
  }

  bool journalExists() const { return ::GetFileAttributesW(journal_.c_str()) != INVALID_FILE_ATTRIBUTES; }

  ScratchDir scratch_;
  const std::wstring apps_;
  const std::wstring d_;
  const std::wstring journal_;
};

TEST_F(InstallTransactionTest, RollbackPutsBackEveryByteAndLeavesNothingOfItsOwn) {
  installOld();
  const Snapshot before = snapshot(apps_);
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    // This proves the new file really replaced the old one, so the equal snapshot after rollback
    // shows a restore and not an untouched disk.
    EXPECT_EQ(readBytes(d_ + L"\\Uninstall.exe"), "new uninstaller");
    txn.rollback();
  }
  EXPECT_EQ(snapshot(apps_), before);  // the backup folder beside D is gone too
  EXPECT_FALSE(journalExists());
}

TEST_F(InstallTransactionTest, CommitLeavesExactlyTheNewInstallation) {
  installOld();
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    txn.commit();
  }
  // No old version folder, no old filter and no backup folder beside the install directory. Stable
  // survives as an empty directory.
  const Snapshot expected = {
      {L"\\\u4f34\u4fa3 Kivo", "<dir>"},
      {L"\\\u4f34\u4fa3 Kivo\\3.1.0.6", "<dir>"},
      {L"\\\u4f34\u4fa3 Kivo\\3.1.0.6\\KivoMixer.exe", "new client"},
      {L"\\\u4f34\u4fa3 Kivo\\3.1.0.6\\res", "<dir>"},
      {L"\\\u4f34\u4fa3 Kivo\\3.1.0.6\\res\\list.xml", "new list"},
      {L"\\\u4f34\u4fa3 Kivo\\KivoMixer.exe", "new client"},
      {L"\\\u4f34\u4fa3 Kivo\\Launcher.xml", "new launcher"},
      {L"\\\u4f34\u4fa3 Kivo\\Stable", "<dir>"},
      {L"\\\u4f34\u4fa3 Kivo\\Uninstall.exe", "new uninstaller"},
  };
  EXPECT_EQ(snapshot(apps_), expected);
  EXPECT_FALSE(journalExists());
}

TEST_F(InstallTransactionTest, FailedFirstInstallationLeavesNoFolderBehind) {
  {
    // There is no installOld here, so apps_ does not exist; createDirectories journals apps_, d_
    // and the version folder, one level each.
    InstallTransaction txn(journal_);
    ASSERT_TRUE(txn.begin(d_));
    ASSERT_TRUE(txn.createDirectories(d_ + L"\\3.1.0.6"));
    write(txn, d_ + L"\\3.1.0.6\\KivoMixer.exe", "new client");
  }  // never committed: the destructor undoes it
  // Even apps_ is gone, so every parent level the run created is undone, not only the deepest.
  EXPECT_EQ(::GetFileAttributesW(apps_.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(journalExists());
}

TEST_F(InstallTransactionTest, FilesThatCannotBeMovedAreCopiedOrRefused) {
  installOld();
  const Snapshot before = snapshot(apps_);
  InstallTransaction txn(journal_);
  ASSERT_TRUE(txn.begin(d_));
  {
    // Held by a program that lets others write but not rename: copied
    // aside, overwritten in place, copied back.
    UniqueHandle held(::CreateFileW((d_ + L"\\Launcher.xml").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    // The held handle lacks FILE_SHARE_DELETE, so a rename fails; the file can still be read, so
    // it is copied aside instead.
    ASSERT_TRUE(txn.prepareWrite(d_ + L"\\Launcher.xml"));
    // GENERIC_WRITE fits the held handle's FILE_SHARE_WRITE, and FILE_SHARE_READ admits its
    // GENERIC_READ; otherwise this open would fail with a sharing violation.
    UniqueHandle file(::CreateFileW((d_ + L"\\Launcher.xml").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    TRUNCATE_EXISTING, 0, nullptr));
    ASSERT_TRUE(file) << ::GetLastError();
    DWORD written = 0;
    // 12 is the byte length of "new launcher".
    ASSERT_TRUE(::WriteFile(file.get(), "new launcher", 12, &written, nullptr));
    file.reset();
    EXPECT_EQ(readBytes(d_ + L"\\Launcher.xml"), "new launcher");
  }
  {
    // Held with no sharing at all: neither moved nor read, so not written.
    UniqueHandle held(::CreateFileW((d_ + L"\\Uninstall.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
    ASSERT_TRUE(held);
    // With share mode 0 the file can be neither renamed nor opened for reading, so prepareWrite
    // refuses and the error stays in GetLastError.
    EXPECT_FALSE(txn.prepareWrite(d_ + L"\\Uninstall.exe"));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    bool inUse = false;
    EXPECT_FALSE(txn.copyFile(d_ + L"\\Launcher.xml", d_ + L"\\Uninstall.exe", inUse));
    EXPECT_TRUE(inUse);  // the filter copy takes the next number on this
  }
  // Both held handles are closed by now, so the copied-aside launcher can be written back over the
  // new content.
  txn.rollback();
  EXPECT_EQ(snapshot(apps_), before);
  EXPECT_FALSE(journalExists());
}

TEST_F(InstallTransactionTest, NextStartUndoesARunThatDiedAndFinishesOneThatHadCommitted) {
  installOld();
  const Snapshot before = snapshot(apps_);
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    txn.abandon();  // the process dies here
  }
  ASSERT_TRUE(journalExists());
  // abandon leaves the journal uncommitted, so recovery rolls back. A second call finds no journal
  // and returns kNone.
  EXPECT_EQ(recoverInterruptedRun(journal_), InterruptedRun::kRolledBack);
  EXPECT_EQ(snapshot(apps_), before);
  EXPECT_FALSE(journalExists());
  EXPECT_EQ(recoverInterruptedRun(journal_), InterruptedRun::kNone);

  std::wstring backups;
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    backups = txn.backupFolder();
    txn.abandon();
  }
  // The commit record reached the disk, the deletions did not.
  UniqueHandle file(::CreateFileW(journal_.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(file);
  const std::wstring commit = L"commit\r\n";
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(file.get(), commit.data(), static_cast<DWORD>(commit.size() * 2), &written, nullptr));
  file.reset();
  EXPECT_EQ(recoverInterruptedRun(journal_), InterruptedRun::kCompleted);
  EXPECT_EQ(readBytes(d_ + L"\\3.1.0.6\\KivoMixer.exe"), "new client");
  // Completing a committed run also removes the old version folder emptied by removeTree, not only
  // the backups.
  EXPECT_EQ(::GetFileAttributesW((d_ + L"\\3.1.0.5").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(::GetFileAttributesW(backups.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(journalExists());
}

TEST_F(InstallTransactionTest, ABusyBackupKeepsItsJournalUntilALaterStartCanFinishIt) {
  installOld();
  std::wstring backups;
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    backups = txn.backupFolder();
    // A program still runs from one of the old files, now set aside.
    std::wstring busy;
    // The last entry found is kept, so any file in the backup folder serves. The
    // FILE_SHARE_READ-only handle below blocks its deletion.
    forEachEntry(backups, [&](const WIN32_FIND_DATAW& entry) { busy = backups + L"\\" + entry.cFileName; });
    UniqueHandle running(::CreateFileW(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(running);
    txn.commit();
    EXPECT_TRUE(journalExists());
    EXPECT_NE(::GetFileAttributesW(backups.c_str()), INVALID_FILE_ATTRIBUTES);

    // A run that begins meanwhile keeps that journal under a name of its own.
    InstallTransaction next(journal_);
    // begin finds the kept journal at the plain name and renames it to the first free .N.
    // Committing this empty run then deletes only its own journal, leaving just .1.
    ASSERT_TRUE(next.begin(d_));
    next.commit();
    EXPECT_EQ(journalFamily(journal_), std::vector<std::wstring>{journal_ + L".1"});
  }  // the program ends
  // The busy handle closed at the end of the scope; the .1 journal holds a commit, so recovery now
  // finishes deleting the backups.
  recoverInterruptedRuns(journal_);
  EXPECT_TRUE(journalFamily(journal_).empty());
  EXPECT_EQ(::GetFileAttributesW(backups.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(readBytes(d_ + L"\\3.1.0.6\\KivoMixer.exe"), "new client");
}

TEST_F(InstallTransactionTest, AJournalNotWrittenByARunIsSetAsideUntouched) {
  installOld();
  const Snapshot before = snapshot(apps_);
  // Nothing else has created the setup folder in this test, and writeBytes needs it.
  ASSERT_TRUE(::CreateDirectoryW((scratch_ / L"setup").c_str(), nullptr));
  // Planted: would have the installer delete a file it never created.
  const std::wstring text = L"\xFEFFkivo-journal 1\r\nbegin\t" + d_ + L"\\\t" + d_ +
                            L".kivo-rollback\r\ncreated-file\t" + apps_ + L"\\..\\x\r\ncreated-file\t" + d_ +
                            L"\\3.1.0.5\\KivoMixer.exe\r\n";
  writeBytes(journal_, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
  EXPECT_EQ(recoverInterruptedRun(journal_), InterruptedRun::kUnreadable);
  // Nothing below apps_ changed, so no record of the refused journal was carried out.
  EXPECT_EQ(snapshot(apps_), before);
  EXPECT_FALSE(journalExists());
  EXPECT_NE(::GetFileAttributesW((journal_ + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(InstallTransactionTest, UninstallerRemovesOnlyItsOwnInstallationsLeftovers) {
  installOld();
  std::wstring backups;
  {
    InstallTransaction txn(journal_);
    upgrade(txn);
    backups = txn.backupFolder();
    txn.abandon();
  }
  // A directory that does not match the journal's begin record leaves both the journal and its
  // backups alone.
  discardInterruptedRun(apps_ + L"\\other", journal_);
  EXPECT_TRUE(journalExists());
  EXPECT_NE(::GetFileAttributesW(backups.c_str()), INVALID_FILE_ATTRIBUTES);

  // The journal recorded d_ with a trailing backslash; normalizePath makes it match d_ without
  // one.
  discardInterruptedRun(d_, journal_);
  EXPECT_FALSE(journalExists());
  EXPECT_EQ(::GetFileAttributesW(backups.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
