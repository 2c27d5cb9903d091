/*
 * Writes timestamped lines to one log file per process, shared by every thread through a critical
 * section. writeLine formats a line outside the lock, then under it opens the file on first use
 * through ensureOpen and writes at the current end. logPrintf formats into a bounded buffer and
 * hands the text to the process-wide instance, which is created on its first call.
 */
#include "common/log/log_file.h"

#include <shlobj.h>

#include <cstdarg>
#include <cwchar>

#include "common/log/log_line.h"
#include "common/product/product_locations.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

bool isExistingFile(const WString& path) {
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(::FindFirstFileW(path.c_str(), &data));
  if (!find) return false;
  // False for a directory, so only an existing regular file is opened as it stands.
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

WString defaultLogDirectory() { return setupFolder(); }

LogFile& LogFile::instance() {
  static LogFile log(defaultLogDirectory());
  return log;
}

LogFile::LogFile(const WString& directory) : directory_(directory) {
  ::InitializeCriticalSection(&lock_);
  ::SHCreateDirectory(nullptr, directory_.c_str());
  filePath_ = directory_ + L"setup.log";
}

LogFile::~LogFile() {
  ::DeleteCriticalSection(&lock_);
}

void LogFile::setFileName(const WString& name) {
  ::EnterCriticalSection(&lock_);
  filePath_ = directory_ + name;
  ::LeaveCriticalSection(&lock_);
}

bool LogFile::ensureOpen() {
  // Called under lock_. Once open, the handle stays open, so a later setFileName no longer changes
  // the file being written.
  if (isOpen_) return true;

  const DWORD disposition = isExistingFile(filePath_) ? OPEN_EXISTING : CREATE_ALWAYS;
  // Recorded before the attempt, so a failed open still shows which path was tried.
  openedPath_ = filePath_;
  HANDLE h = ::CreateFileW(filePath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_.reset(h);
  isOpen_ = 1;

  LARGE_INTEGER size = {};
  ::GetFileSizeEx(handle_.get(), &size);
  // Example: an existing 500-byte file is appended to. A new file (size 0) or one of 2,000,000
  // bytes is cut to nothing and restarted with the mark.
  if (size.QuadPart > 0 && size.QuadPart <= kLogSizeLimit) {
    LARGE_INTEGER zero = {};
    ::SetFilePointerEx(handle_.get(), zero, nullptr, FILE_END);
  } else {
    LARGE_INTEGER zero = {};
    ::SetFilePointerEx(handle_.get(), zero, nullptr, FILE_BEGIN);
    ::SetEndOfFile(handle_.get());
    static const BYTE kMark[2] = {0xFF, 0xFE};
    DWORD written = 0;
    ::WriteFile(handle_.get(), kMark, sizeof kMark, &written, nullptr);
  }
  return true;
}

void LogFile::writeLine(const WString& message) {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  const LogTime stamp = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  // Formatted before taking the lock, so other threads wait only for the seek and the write.
  const WString line = formatLogLine(stamp, message);

  ::EnterCriticalSection(&lock_);
  if (ensureOpen()) {
    // Another process may share the file (the uninstaller and the copy it
    // starts both write unistV2.log): every line goes to the current end,
    // never over the other's lines.
    LARGE_INTEGER zero = {};
    ::SetFilePointerEx(handle_.get(), zero, nullptr, FILE_END);
    DWORD written = 0;
    ::WriteFile(handle_.get(), line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written,
                nullptr);
  }
  ::LeaveCriticalSection(&lock_);
}

}  // namespace kivo

void logPrintf(const wchar_t* format, ...) {
  // One unit more than _vsnwprintf may fill, and zeroed, so a cut message still ends in a
  // terminating zero.
  wchar_t buffer[kivo::kLogLineLimit + 1] = {0};
  va_list args;
  va_start(args, format);
  _vsnwprintf(buffer, kivo::kLogLineLimit, format, args);
  va_end(args);
  kivo::LogFile::instance().writeLine(buffer);
}
