/*
 * Keeps install journals on disk. create writes a byte-order mark and the header, append adds
 * formatted records with an optional flush, and read turns the bytes back into a ParsedJournal
 * after checking the mark. journalFamily lists the journals kept under numbered names,
 * setAsideJournal moves one to the first free number, and KeptJournals writes back any journal
 * that a folder sweep deleted.
 */
#include "common/rollback/journal_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "common/files/file_utils.h"
#include "common/product/product_locations.h"

namespace kivo {

namespace {

// Every byte of a file that others may be writing or deleting; a journal
// lists the files of one installation: a few hundred kilobytes at most.
bool readWhole(const WString& path, std::string& bytes) {
  // Writers hold the journal with FILE_SHARE_READ, and this handle shares write and delete in
  // turn, so reading never fails because a run is still writing.
  UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  // The 64 MiB cap refuses an oversized file and keeps the size within the single DWORD-sized
  // ReadFile below.
  if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return false;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  // An empty file counts as read without calling ReadFile; a short read counts as a failure.
  return bytes.empty() ||
         (::ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
}

}  // namespace

WString defaultJournalPath() {
  const WString folder = setupFolder();
  // With no setup folder the path is empty, and read and journalFamily treat an empty path as no
  // journal. The name is appended with no separator added.
  return folder.empty() ? WString() : folder + L"install.journal";
}

bool JournalFile::create() {
  // The previous handle is closed first; it was opened for writing with read-only sharing, so it
  // would block the new CREATE_ALWAYS open.
  file_.reset();
  WString parent;
  // A failed directory creation is not checked here; CreateFileW then fails and create returns
  // false.
  if (parentOf(path_, parent) && !fileExists(parent)) createDirectoryTree(parent);
  file_.reset(::CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) return false;
  const WString mark(1, L'\xFEFF');
  return write(mark + journalHeader(), true);
}

bool JournalFile::append(const JournalRecord& record, bool flush) {
  // Without an open handle, before create or after close, append fails without writing.
  return file_ && write(formatJournalRecord(record), flush);
}

bool JournalFile::write(const WString& text, bool flush) {
  const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  DWORD written = 0;
  // A partial write counts as a failure, so a record is reported written only when every byte is.
  if (!::WriteFile(file_.get(), text.data(), bytes, &written, nullptr) || written != bytes) return false;
  return !flush || ::FlushFileBuffers(file_.get());
}

bool JournalFile::remove() {
  file_.reset();
  // A journal that is already gone counts as removed.
  return ::DeleteFileW(path_.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

ParsedJournal JournalFile::read(const WString& path, bool& exists) {
  exists = !path.empty() && fileExists(path);
  std::string bytes;
  // Fewer than two bytes cannot hold even the byte-order mark.
  if (!exists || !readWhole(path, bytes) || bytes.size() < 2) return ParsedJournal();
  // A write cut short may end half way through a unit: that half goes with
  // the torn line it belongs to.
  bytes.resize(bytes.size() & ~static_cast<size_t>(1));
  // For example, 11 bytes are cut to 10 and become 5 UTF-16 units.
  WString units(bytes.size() / 2, L'\0');
  std::memcpy(&units[0], bytes.data(), bytes.size());
  if (units[0] != L'\xFEFF') return ParsedJournal();
  // The mark is dropped before parsing.
  return parseJournal(units.substr(1));
}

namespace {

bool allDigits(const wchar_t* text) {
  // An empty suffix is rejected, so "install.journal." is not taken for a numbered journal.
  if (*text == 0) return false;
  for (; *text != 0; ++text) {
    if (*text < L'0' || *text > L'9') return false;
  }
  return true;
}

}  // namespace

std::vector<WString> journalFamily(const WString& journalPath) {
  std::vector<std::pair<unsigned long, WString>> numbered;
  WString folder;
  if (!journalPath.empty() && parentOf(journalPath, folder)) {
    // The folder keeps its trailing separator, so the rest of the path is the bare file name,
    // matched with its dot.
    const WString name = journalPath.substr(folder.size()) + L".";
    WIN32_FIND_DATAW data;
    // The pattern also matches ".bad" and other suffixes; the digit check below keeps only
    // numbered ones.
    UniqueFindHandle find(::FindFirstFileW((journalPath + L".*").c_str(), &data));
    if (find) {
      do {
        const WString found = data.cFileName;
        if (found.size() > name.size() && _wcsnicmp(found.c_str(), name.c_str(), name.size()) == 0 &&
            allDigits(found.c_str() + name.size())) {
          // Numbers are compared as values, so ".2" sorts before ".10".
          numbered.push_back({std::wcstoul(found.c_str() + name.size(), nullptr, 10), folder + found});
        }
      } while (::FindNextFileW(find.get(), &data));
    }
  }
  std::sort(numbered.begin(), numbered.end());
  std::vector<WString> family;
  for (const auto& entry : numbered) family.push_back(entry.second);
  // The plain journal comes last, because it belongs to the newest run.
  if (!journalPath.empty() && fileExists(journalPath)) family.push_back(journalPath);
  return family;
}

bool setAsideJournal(const WString& journalPath) {
  // The first free number from 1 to 999 is used; flags 0 never replace an existing file. The
  // result is false when all are taken.
  for (unsigned n = 1; n < 1000; ++n) {
    const WString target = journalPath + L"." + std::to_wstring(n);
    if (fileExists(target)) continue;
    return ::MoveFileExW(journalPath.c_str(), target.c_str(), 0) != FALSE;
  }
  return false;
}

KeptJournals::KeptJournals(const WString& journalPath) {
  for (const WString& path : journalFamily(journalPath)) {
    std::string bytes;
    // A journal that cannot be read is not kept.
    if (readWhole(path, bytes)) files_.push_back({path, bytes});
  }
}

KeptJournals::~KeptJournals() {
  for (const auto& kept : files_) {
    const WString& path = kept.first;
    if (fileExists(path)) continue;
    WString parent;
    if (parentOf(path, parent)) createDirectoryTree(parent);
    // CREATE_NEW with no sharing never overwrites a journal that reappeared meanwhile; a journal
    // that was empty is recreated as an empty file.
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file && !kept.second.empty())
      ::WriteFile(file.get(), kept.second.data(), static_cast<DWORD>(kept.second.size()), &written, nullptr);
  }
}

}  // namespace kivo
