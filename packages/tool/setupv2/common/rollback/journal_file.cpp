#include "common/rollback/journal_file.h"

#include <windows.h>

#include <vector>

#include "common/files/file_utils.h"
#include "common/product/product_locations.h"

namespace kivo {

WString defaultJournalPath() {
  const WString folder = setupFolder();
  return folder.empty() ? WString() : folder + L"install.journal";
}

bool JournalFile::create() {
  file_.reset();
  WString parent;
  if (parentOf(path_, parent) && !fileExists(parent)) createDirectoryTree(parent);
  file_.reset(::CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) return false;
  const WString mark(1, L'\xFEFF');
  return write(mark + journalHeader(), true);
}

bool JournalFile::append(const JournalRecord& record, bool flush) {
  return file_ && write(formatJournalRecord(record), flush);
}

bool JournalFile::write(const WString& text, bool flush) {
  const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  DWORD written = 0;
  if (!::WriteFile(file_.get(), text.data(), bytes, &written, nullptr) || written != bytes) return false;
  return !flush || ::FlushFileBuffers(file_.get());
}

bool JournalFile::remove() {
  file_.reset();
  return ::DeleteFileW(path_.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

ParsedJournal JournalFile::read(const WString& path, bool& exists) {
  exists = false;
  if (path.empty()) return ParsedJournal();
  UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    exists = ::GetLastError() != ERROR_FILE_NOT_FOUND && ::GetLastError() != ERROR_PATH_NOT_FOUND;
    return ParsedJournal();
  }
  exists = true;
  LARGE_INTEGER size;
  // A journal lists files of one installation: a few hundred kilobytes.
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return ParsedJournal();
  std::vector<wchar_t> units(static_cast<size_t>(size.QuadPart) / sizeof(wchar_t));
  DWORD read = 0;
  const DWORD bytes = static_cast<DWORD>(units.size() * sizeof(wchar_t));
  if (bytes != 0 && (!::ReadFile(file.get(), units.data(), bytes, &read, nullptr) || read != bytes)) {
    return ParsedJournal();
  }
  if (units.empty() || units[0] != L'\xFEFF') return ParsedJournal();
  return parseJournal(WString(units.begin() + 1, units.end()));
}

KeptFile::KeptFile(const WString& path) : path_(path) {
  if (path_.empty()) return;
  UniqueHandle file(::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return;
  bytes_.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  present_ = bytes_.empty() || (::ReadFile(file.get(), &bytes_[0], static_cast<DWORD>(bytes_.size()), &read, nullptr) &&
                                read == bytes_.size());
}

KeptFile::~KeptFile() {
  if (!present_ || fileExists(path_)) return;
  WString parent;
  if (parentOf(path_, parent)) createDirectoryTree(parent);
  UniqueHandle file(::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (file && !bytes_.empty()) ::WriteFile(file.get(), bytes_.data(), static_cast<DWORD>(bytes_.size()), &written, nullptr);
}

}  // namespace kivo
