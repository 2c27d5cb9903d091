/*
 * Implements the shared file helpers on Win32, the shell and CryptoAPI. The recursive operations
 * copyDirectory, treeBytes and deleteDirectoryTree walk with forEachEntry and build each child
 * path from its parent, and copyDirectory calls createDirectoryTree for the destination before
 * copying into it. pathKey runs the normalized path through toAnsi, an MD5 hash and hex encoding,
 * and dataDirectoryFor appends that key to the user data directory. No state is kept between
 * calls. The crypto handles in pathKey are held by ScopedHandle, so every return releases them.
 */
#include "common/files/file_utils.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>
#include <vector>

#include "common/files/directory_entries.h"
#include "common/log/log_file.h"
#include "toolkit/core/win_handle.h"

namespace kivo {
namespace {

// The crypto provider and hash of pathKey, released on every path.
struct CryptProviderTraits {
  using Handle = HCRYPTPROV;
  static Handle invalid() { return 0; }
  static bool isValid(Handle h) { return h != 0; }
  static void close(Handle h) { ::CryptReleaseContext(h, 0); }
};
struct CryptHashTraits {
  using Handle = HCRYPTHASH;
  static Handle invalid() { return 0; }
  static bool isValid(Handle h) { return h != 0; }
  static void close(Handle h) { ::CryptDestroyHash(h); }
};

}  // namespace
namespace {

// Copies |text| into a zero-filled 260-unit buffer, at most 258 units, so
// that the shell sees a double-zero-terminated list of one name.
void fillShellName(wchar_t (&buffer)[MAX_PATH], const WString& text) {
  std::memset(buffer, 0, sizeof buffer);
  // Capping at MAX_PATH - 2 keeps at least the last two units zero from the memset: for a 300-unit
  // path n is 258, and units 258 and 259 stay zero to end the list.
  const size_t n = text.size() < MAX_PATH - 2 ? text.size() : MAX_PATH - 2;
  std::memcpy(buffer, text.data(), n * sizeof(wchar_t));
}

}  // namespace

bool fileExists(const WString& path) { return ::PathFileExistsW(path.c_str()) != FALSE; }

bool copyFile(const WString& source, const WString& destination, bool& inUse) {
  // Cleared first, so a success or any error other than a sharing violation never leaves the
  // caller's earlier true.
  inUse = false;
  const bool ok = ::CopyFileW(source.c_str(), destination.c_str(), FALSE) != FALSE;
  // GetLastError is read right after CopyFileW, before logPrintf can change the last error.
  if (!ok && ::GetLastError() == ERROR_SHARING_VIOLATION) inUse = true;
  logPrintf(L"copyFile [%s] to [%s] finished %s!", source.c_str(), destination.c_str(),
            ok ? L"successfully" : L"failed");
  return ok;
}

bool copyDirectory(const WString& source, const WString& destination) {
  bool result = true;
  // The destination is made before the walk so that top-level files have a parent. Its result is
  // not checked, so a failure shows up as failed child copies. A source that cannot be listed
  // visits nothing, which gives true and an empty destination.
  createDirectoryTree(destination);
  forEachEntry(source, [&](const WIN32_FIND_DATAW& entry) {
    WString from = source;
    WString to = destination;
    appendPath(from, entry.cFileName);
    appendPath(to, entry.cFileName);
    bool ok;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ok = copyDirectory(from, to);
    } else {
      bool inUse = false;
      ok = copyFile(from, to, inUse);
    }
    // A failure only lowers the result; the lambda returns and the walk goes on to the next entry.
    if (!ok) result = false;
  });
  logPrintf(L"copyDirectory [%s] to [%s] finished %s!", source.c_str(), destination.c_str(),
            result ? L"successfully" : L"failed");
  return result;
}

bool createDirectoryTree(const WString& path) {
  std::vector<WString> missing;
  WString current = path;
  // Climbs towards the root, collecting each missing level. For C:\x\y\z where only C:\x exists,
  // missing holds C:\x\y\z and then C:\x\y.
  while (!fileExists(current)) {
    missing.push_back(current);
    WString parent;
    // parentOf fails once the climb passes the top without finding an existing ancestor, as on a
    // missing drive.
    if (!parentOf(current, parent)) return false;
    current = parent;
  }
  // Created in reverse, outermost first, because CreateDirectoryW makes one level and needs its
  // parent. An existing path leaves missing empty and returns true.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!::CreateDirectoryW(it->c_str(), nullptr)) return false;
  }
  return true;
}

ULONGLONG treeBytes(const WString& path) {
  ULONGLONG total = 0;
  forEachEntry(path, [&](const WIN32_FIND_DATAW& entry) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Reparse-point directories are not followed, so bytes under a junction's target are not
      // counted.
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        total += treeBytes(path + L"\\" + entry.cFileName);
    } else {
      // The 64-bit size is rebuilt from its halves: high 1 and low 5 give 4294967301.
      total += (static_cast<ULONGLONG>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    }
  });
  return total;
}

void deleteDirectoryTree(const WString& path) {
  if (!fileExists(path)) return;
  // Children go first so that the final RemoveDirectoryW finds the directory empty. Each delete's
  // result is ignored, so a read-only file that stays also keeps every directory above it.
  forEachEntry(path, [&](const WIN32_FIND_DATAW& entry) {
    const WString child = path + L"\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or symbolic link is removed, never followed: what it
      // points at is not ours to delete.
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) deleteDirectoryTree(child);
      ::RemoveDirectoryW(child.c_str());
    } else {
      ::DeleteFileW(child.c_str());
    }
  });
  ::RemoveDirectoryW(path.c_str());
}

// Any earlier .old is deleted first because MoveFileW fails when the target exists. That delete's
// result is ignored; a locked .old makes the renames below fail and their error is returned.
DWORD renameToOld(const WString& path) {
  const WString old = path + L".old";
  ::DeleteFileW(old.c_str());

  wchar_t from[MAX_PATH];
  wchar_t to[MAX_PATH];
  fillShellName(from, path);
  fillShellName(to, old);
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_RENAME;
  op.pFrom = from;
  op.pTo = to;
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
  // The shell rename counts only when it returns 0 and nothing was aborted; otherwise the same
  // buffers go to MoveFileW.
  if (::SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted) return 0;

  if (::MoveFileW(from, to)) return 0;
  const DWORD error = ::GetLastError();
  // A failure without a last error still returns 1, so 0 stays reserved for success.
  return error != 0 ? error : 1;
}

bool appendPath(WString& path, const WString& component) {
  wchar_t buffer[MAX_PATH] = {0};
  // A path of MAX_PATH units or more has no room for its terminator. Returning before the copy
  // leaves path untouched.
  if (path.size() >= MAX_PATH) return false;
  std::memcpy(buffer, path.c_str(), path.size() * sizeof(wchar_t));
  // path is assigned only on success, so it keeps its old text when PathAppendW fails.
  if (!::PathAppendW(buffer, component.c_str())) return false;
  path = buffer;
  return true;
}

WString pathKey(const WString& installDirectory) {
  // The ANSI form is hashed, so for a non-ASCII path the key depends on the system code page.
  const std::string ansi = toAnsi(normalizePath(installDirectory).c_str());
  if (ansi.empty()) return WString();

  HCRYPTPROV acquired = 0;
  if (!::CryptAcquireContextW(&acquired, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
    return WString();
  const ScopedHandle<CryptProviderTraits> provider(acquired);
  HCRYPTHASH created = 0;
  if (!::CryptCreateHash(provider.get(), CALG_MD5, 0, 0, &created)) return WString();
  // Declared after provider, so the hash is destroyed before the provider it came from is
  // released.
  const ScopedHandle<CryptHashTraits> hash(created);
  BYTE digest[16];
  DWORD size = sizeof digest;
  if (!::CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(ansi.data()), static_cast<DWORD>(ansi.size()), 0) ||
      !::CryptGetHashParam(hash.get(), HP_HASHVAL, digest, &size, 0) || size != sizeof digest)
    return WString();
  static const wchar_t kHex[] = L"0123456789abcdef";
  WString key;
  // Each byte gives two digits, high nibble first: 0x4c gives '4' then 'c', so 16 bytes make 32
  // characters.
  for (BYTE b : digest) {
    key += kHex[b >> 4];
    key += kHex[b & 15];
  }
  return key;
}

WString dataDirectoryFor(const WString& installDirectory) {
  const WString userData = userDataDirectory();
  // Never a folder relative to wherever the process happens to run.
  if (userData.empty()) return WString();
  // The key is joined without a separator. If pathKey is empty the result is the user data text
  // plus a backslash. SHCreateDirectory's result is not checked, and the text is returned either
  // way.
  const WString directory = userData + pathKey(installDirectory) + L"\\";
  ::SHCreateDirectory(nullptr, directory.c_str());
  return directory;
}

bool isValidInstallPath(const WString& path) {
  WString driveRoot;
  // The shape check comes first and supplies the drive root that free space is asked of; on a
  // missing drive GetDiskFreeSpaceExW fails.
  if (!isWellFormedInstallPath(path, driveRoot)) return false;
  ULARGE_INTEGER freeToCaller = {};
  if (!::GetDiskFreeSpaceExW(driveRoot.c_str(), &freeToCaller, nullptr, nullptr)) return false;
  // Zero bytes free for the caller, as on a full disk, rejects the path.
  return freeToCaller.QuadPart != 0;
}

double freeMegabytes(const WString& path) {
  const WString drive = path.substr(0, 3);
  ULARGE_INTEGER freeToCaller = {};
  if (!::GetDiskFreeSpaceExW(drive.c_str(), &freeToCaller, nullptr, nullptr)) return 0.0;
  // 1048576 is 1024 * 1024, so 52428800 free bytes give 50.0.
  return static_cast<double>(freeToCaller.QuadPart) / 1048576.0;
}

std::string toAnsi(const wchar_t* text, int length, UINT codePage) {
  // Length 0 returns empty directly rather than asking the conversion for a size.
  if (text == nullptr || length < -1 || length == 0) return std::string();
  // The first call, with no output buffer, only measures. With length -1 the count includes the
  // terminating zero.
  const int size = ::WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, 0, text, length, &out[0], size, nullptr, nullptr);
  // Drops only that counted zero: L"abc" with -1 measures 4 and returns "abc".
  if (length == -1 && !out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

WString toWide(const char* text, int length, UINT codePage) {
  if (text == nullptr || length < -1 || length == 0) return WString();
  const int size = ::MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  if (size <= 0) return WString();
  WString out(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(codePage, 0, text, length, &out[0], size);
  // Same as toAnsi: with -1 the counted terminator is removed, so "abc" gives L"abc".
  if (length == -1 && !out.empty() && out.back() == L'\0') out.pop_back();
  return out;
}

}  // namespace kivo
