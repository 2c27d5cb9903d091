/*
 * Carries out an install's file changes while journaling each one first, so a crash can be undone
 * or finished from disk. begin picks a free backup folder name beside the install directory, sets
 * an unfinished journal aside and writes the begin record. After that, createDirectories,
 * prepareWrite, removeFile, removeTree and the copy helpers record each created directory, created
 * file, moved or copied original and emptied directory before touching it. commit writes the
 * commit and runs planCompletion, while rollback, or destruction while still open, runs
 * planRollback. applyUndoSteps carries out either plan, and the journal is removed only when every
 * step succeeds.
 */
#include "common/rollback/install_transaction.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/files/directory_entries.h"
#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// This suffix must stay in step with the name isBackupName accepts when it checks a journal.
const wchar_t kBackupSuffix[] = L".kivo-rollback";

WString withoutTrailingBackslash(WString path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

bool isDirectory(const WString& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Either error means the path is already gone, which counts as success for a delete.
bool isGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Whether two files hold the same bytes: a file that was copied aside and
// then could not be overwritten needs no restoring (and may refuse it).
bool sameContent(const wchar_t* a, const wchar_t* b) {
  // Wide share modes let the comparison open files that another process holds open.
  UniqueHandle first(::CreateFileW(a, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  UniqueHandle second(::CreateFileW(b, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!first || !second) return false;
  std::vector<char> x(65536), y(65536);
  for (;;) {
    DWORD gotX = 0, gotY = 0;
    if (!::ReadFile(first.get(), x.data(), 65536, &gotX, nullptr) ||
        !::ReadFile(second.get(), y.data(), 65536, &gotY, nullptr))
      return false;
    // Files of different length differ at the first read where the counts disagree. Both reads
    // returning zero bytes at the same time means the files are equal.
    if (gotX != gotY || std::memcmp(x.data(), y.data(), gotX) != 0) return false;
    if (gotX == 0) return true;
  }
}

}  // namespace

InstallTransaction::InstallTransaction(const WString& journalPath) : journal_(journalPath) {}

// A run that was neither committed nor rolled back is undone here.
InstallTransaction::~InstallTransaction() {
  if (open_) rollback();
}

bool InstallTransaction::begin(const WString& installDirectory) {
  installDirectory_ = withoutTrailingBackslash(installDirectory);
  // A backup folder that an earlier run could not remove keeps what it
  // holds: this run takes a name of its own.
  backupFolder_ = installDirectory_ + kBackupSuffix;
  // Example: if C:\Kivo.kivo-rollback exists, the next try is C:\Kivo.kivo-rollback.2, then .3,
  // and all of these names pass isBackupName.
  for (int n = 2; fileExists(backupFolder_); ++n) {
    backupFolder_ = installDirectory_ + kBackupSuffix + L"." + std::to_wstring(n);
  }
  // Per-run state is reset so that one object can run begin again.
  records_.clear();
  written_.clear();
  pruned_.clear();
  backupCount_ = 0;
  backupFolderMade_ = false;
  // A journal the last start could not finish (a backup still busy) keeps
  // its own name: this run must not write over the list of what it left.
  if (!journal_.path().empty() && fileExists(journal_.path()) && !setAsideJournal(journal_.path())) {
    logPrintf(L"InstallTransaction::begin, cannot set the unfinished journal %s aside.", journal_.path().c_str());
    return false;
  }
  // Without a journal file the run refuses to start, so no change is made unrecorded.
  if (journal_.path().empty() || !journal_.create()) {
    logPrintf(L"InstallTransaction::begin, cannot write the journal %s, last error is %d.",
              journal_.path().c_str(), ::GetLastError());
    return false;
  }
  open_ = true;
  // The begin record is flushed and stores the directory with one trailing backslash, for example
  // "C:\Kivo\" with the backup folder "C:\Kivo.kivo-rollback".
  if (!record({JournalKind::kBegin, installDirectory_ + L"\\", backupFolder_}, true)) {
    // If the begin record cannot be written, its journal is removed and the transaction stays
    // closed, so the destructor does nothing.
    journal_.remove();
    open_ = false;
    return false;
  }
  return true;
}

// Only an entry that reached the journal is added to records_, so the in-memory list that commit
// and rollback plan from matches the file.
bool InstallTransaction::record(const JournalRecord& entry, bool flush) {
  if (!journal_.append(entry, flush)) {
    logPrintf(L"InstallTransaction, cannot write the journal %s, last error is %d.", journal_.path().c_str(),
              ::GetLastError());
    return false;
  }
  records_.push_back(entry);
  return true;
}

// Parents are created first, so each directory's record comes before its children's records and
// rollback, walking in reverse, removes children first.
bool InstallTransaction::createDirectories(const WString& path) {
  const WString target = withoutTrailingBackslash(path);
  // An existing directory needs no created-dir record. If removeTree emptied it in this run, it
  // also drops out of pruned_.
  if (isDirectory(target)) {
    // An emptied directory the run wants again stays at commit.
    if (open_ && pruned_.erase(normalizePath(target)) != 0) return record({JournalKind::kKeepDir, target, WString()});
    return true;
  }
  WString parent;
  // The parent != target test ends the recursion at a root whose parent is itself.
  if (parentOf(target, parent) && parent != target && !createDirectories(parent)) return false;
  // Outside a run, directories are made without any record.
  if (!open_) return ::CreateDirectoryW(target.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
  // The record comes before the creation. If a crash falls between them, undo finds nothing there
  // and counts the missing directory as done.
  if (!record({JournalKind::kCreatedDir, target, WString()})) return false;
  if (::CreateDirectoryW(target.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return true;
  logPrintf(L"InstallTransaction::createDirectories, cannot create %s, last error is %d.", target.c_str(),
            ::GetLastError());
  return false;
}

// Backups are numbered 1, 2, ... within the folder; begin resets the counter.
WString InstallTransaction::nextBackupName() {
  return backupFolder_ + L"\\" + std::to_wstring(++backupCount_);
}

bool InstallTransaction::moveAside(const WString& path) {
  // The backup folder is made only on the first backup, through createDirectories, so it is
  // journaled as a created directory.
  if (!backupFolderMade_) {
    if (!createDirectories(backupFolder_)) return false;
    backupFolderMade_ = true;
  }
  WString backup = nextBackupName();
  if (!record({JournalKind::kMoved, path, backup})) return false;
  if (::MoveFileExW(path.c_str(), backup.c_str(), 0)) return true;
  DWORD error = ::GetLastError();
  // A rename cannot cross volumes, so a second moved record names a backup beside the file. The
  // first record's backup never exists, and its restore step is skipped for that reason.
  if (error == ERROR_NOT_SAME_DEVICE) {
    // Another volume than the install directory's: beside the file itself.
    backup = path + kBackupSuffix;
    // Example: D:\Old\a.dll.kivo-rollback, then D:\Old\a.dll.kivo-rollback.2 if that is taken.
    for (int n = 2; fileExists(backup); ++n) backup = path + kBackupSuffix + L"." + std::to_wstring(n);
    if (!record({JournalKind::kMoved, path, backup})) return false;
    if (::MoveFileExW(path.c_str(), backup.c_str(), 0)) return true;
    error = ::GetLastError();
  }
  ::SetLastError(error);
  return false;
}

bool InstallTransaction::copyAside(const WString& path) {
  if (!backupFolderMade_) {
    if (!createDirectories(backupFolder_)) return false;
    backupFolderMade_ = true;
  }
  const WString backup = nextBackupName();
  if (!record({JournalKind::kCopied, path, backup})) return false;
  // TRUE makes the copy fail rather than overwrite an existing backup.
  return ::CopyFileW(path.c_str(), backup.c_str(), TRUE) != FALSE;
}

// Only the first write to a path in a run is prepared. The normalized key makes later writes, in
// any letter case, skip this.
bool InstallTransaction::prepareWrite(const WString& path) {
  if (!open_) return true;
  const WString key = normalizePath(path);
  if (written_.count(key) != 0) return true;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // A missing file gets a created-file record, so rollback deletes whatever the write leaves.
  if (attributes == INVALID_FILE_ATTRIBUTES && isGone(::GetLastError())) {
    if (!record({JournalKind::kCreatedFile, path, WString()})) return false;
    written_.insert(key);
    return true;
  }
  // A directory at the target is refused with ERROR_DIRECTORY.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::SetLastError(ERROR_DIRECTORY);
    return false;
  }
  // After the move the path is free, and the created-file record follows the moved one. Walking
  // backwards, rollback first deletes the new file and then restores the original.
  if (moveAside(path)) {
    if (!record({JournalKind::kCreatedFile, path, WString()})) return false;
    written_.insert(key);
    return true;
  }
  const DWORD moveError = ::GetLastError();
  // The fallback leaves the original in place to be overwritten, so there is no created-file
  // record; rollback copies the backup over it.
  if (copyAside(path)) {
    written_.insert(key);
    return true;
  }
  logPrintf(L"InstallTransaction::prepareWrite, %s can be neither moved (error %d) nor copied (error %d).",
            path.c_str(), moveError, ::GetLastError());
  ::SetLastError(moveError);
  return false;
}

// Inside a run, removing means moving aside, so rollback can put the file back.
bool InstallTransaction::removeFile(const WString& path) {
  if (!open_) return ::DeleteFileW(path.c_str()) || isGone(::GetLastError());
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && isGone(::GetLastError())) return true;
  if (moveAside(path)) return true;
  logPrintf(L"InstallTransaction::removeFile, %s stays, last error is %d.", path.c_str(), ::GetLastError());
  return false;
}

// Contents are moved aside depth first, then the directory gets a prune-dir record. The directory
// itself stays until commit removes it if it is still empty.
void InstallTransaction::removeTree(const WString& path) {
  const WString root = withoutTrailingBackslash(path);
  if (!open_) {
    deleteDirectoryTree(root);
    return;
  }
  if (!isDirectory(root)) return;
  forEachEntry(root, [&](const WIN32_FIND_DATAW& entry) {
    const WString child = root + L"\\" + entry.cFileName;
    // A link to a directory is moved as it is: its target is not ours.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      removeTree(child);
    } else {
      removeFile(child);
    }
  });
  // pruned_ lets createDirectories notice when the run wants this directory again.
  if (record({JournalKind::kPruneDir, root, WString()})) pruned_.insert(normalizePath(root));
}

bool InstallTransaction::copyFile(const WString& source, const WString& destination, bool& inUse) {
  inUse = false;
  if (!prepareWrite(destination)) {
    // inUse is set only when the preparation failed on a sharing violation.
    inUse = ::GetLastError() == ERROR_SHARING_VIOLATION;
    logPrintf(L"copyFile [%s] to [%s] finished %s!", source.c_str(), destination.c_str(), L"failed");
    return false;
  }
  // The kivo:: qualifier calls the free copyFile, not this member of the same name.
  return kivo::copyFile(source, destination, inUse);
}

// The copy goes on past failures, and the result is false if any directory or file failed.
bool InstallTransaction::copyDirectory(const WString& source, const WString& destination) {
  bool result = createDirectories(destination);
  forEachEntry(withoutTrailingBackslash(source), [&](const WIN32_FIND_DATAW& entry) {
    const WString from = withoutTrailingBackslash(source) + L"\\" + entry.cFileName;
    const WString to = withoutTrailingBackslash(destination) + L"\\" + entry.cFileName;
    bool inUse = false;
    const bool ok = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? copyDirectory(from, to)
                                                                         : copyFile(from, to, inUse);
    result = result && ok;
  });
  return result;
}

void InstallTransaction::commit() {
  if (!open_) return;
  // open_ is cleared first, so neither the destructor nor a later rollback undoes a committed run.
  open_ = false;
  if (!record({JournalKind::kCommit, WString(), WString()}, true)) {
    // Without the commit on disk a crash now would be undone: better that
    // than a half-dropped backup. Nothing is deleted this time.
    journal_.close();
    return;
  }
  // The plan comes from records_ in memory, which hold the same records as the journal on disk.
  ParsedJournal done;
  done.valid = true;
  done.records = records_;
  finish(planCompletion(done), L"commit");
}

void InstallTransaction::rollback() {
  if (!open_) return;
  open_ = false;
  ParsedJournal done;
  done.valid = true;
  done.records = records_;
  finish(planRollback(done), L"rollback");
}

// The journal is closed before the steps run, so that it can be removed. It is kept when any step
// fails, so the next start can finish the job.
void InstallTransaction::finish(const std::vector<UndoStep>& steps, const wchar_t* what) {
  journal_.close();
  if (applyUndoSteps(steps)) {
    journal_.remove();
    logPrintf(L"InstallTransaction::%s, %s done.", what, installDirectory_.c_str());
  } else {
    logPrintf(L"InstallTransaction::%s, %s not complete: the journal %s stays for the next start.", what,
              installDirectory_.c_str(), journal_.path().c_str());
  }
}

// Every step runs even after one fails, and the result is false if any of them failed.
bool applyUndoSteps(const std::vector<UndoStep>& steps) {
  bool all = true;
  for (const UndoStep& step : steps) {
    const wchar_t* path = step.path.c_str();
    const wchar_t* backup = step.backup.c_str();
    bool ok = true;
    switch (step.kind) {
      case UndoKind::kDeleteFile:
        ok = ::DeleteFileW(path) || isGone(::GetLastError());
        break;
      case UndoKind::kRemoveDirectory:
        // Only an empty one: what someone else put there stays.
        ok = ::RemoveDirectoryW(path) || isGone(::GetLastError()) || ::GetLastError() == ERROR_DIR_NOT_EMPTY;
        break;
      case UndoKind::kRemoveBackupFolder:
        // Unlike kRemoveDirectory, a backup folder that is not empty counts as a failure, which
        // keeps the journal.
        ok = ::RemoveDirectoryW(path) || isGone(::GetLastError());
        break;
      case UndoKind::kRestoreMoved:
        // A backup that is not there was never made (the move failed or
        // had not begun): the original never left.
        if (::GetFileAttributesW(backup) == INVALID_FILE_ATTRIBUTES) break;
        // MOVEFILE_REPLACE_EXISTING lets the backup overwrite whatever the run wrote at the path.
        ok = ::MoveFileExW(backup, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
        break;
      case UndoKind::kRestoreCopied:
        if (::GetFileAttributesW(backup) == INVALID_FILE_ATTRIBUTES) break;
        // The backup is deleted only after it was copied back or found identical to the file now
        // at the path.
        ok = (::CopyFileW(backup, path, FALSE) || sameContent(backup, path)) && ::DeleteFileW(backup);
        break;
      case UndoKind::kDeleteBackup:
        // A backup that is already missing counts as deleted.
        ok = ::DeleteFileW(backup) || isGone(::GetLastError());
        // A busy backup (a program still runs from it) is not deleted yet:
        // the journal stays, and the next start tries again.
        break;
    }
    if (!ok) {
      logPrintf(L"InstallTransaction, step %d on %s (%s) failed, last error is %d.", static_cast<int>(step.kind),
                path, backup, ::GetLastError());
      all = false;
    }
  }
  return all;
}

}  // namespace kivo
