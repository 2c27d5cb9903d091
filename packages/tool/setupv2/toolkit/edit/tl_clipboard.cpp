/*
 * Reads and writes the clipboard's text through three scope guards: a session that opens the
 * clipboard on the service window and closes it on every path, a movable global block that is
 * freed unless release() hands it over, and a lock that unlocks on exit. Reading prefers
 * CF_UNICODETEXT and falls back to CF_TEXT decoded as UTF-8; writing empties the clipboard first
 * and then sets at most one CF_UNICODETEXT block.
 */
#include "toolkit/edit/tl_clipboard.h"

#include "toolkit/edit/tl_clipboard_window.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Open for one scope; closed on every path.
class ClipboardSession {
 public:
  ClipboardSession() : open_(::OpenClipboard(tlClipboardWindow()) != FALSE) {}
  ~ClipboardSession() {
    if (open_) ::CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_;
};

// A global block, freed unless handed to the clipboard.
class GlobalBlock {
 public:
  explicit GlobalBlock(SIZE_T bytes) : memory_(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~GlobalBlock() {
    if (memory_ != nullptr) ::GlobalFree(memory_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const { return memory_; }
  void release() { memory_ = nullptr; }

 private:
  HGLOBAL memory_;
};

// Locked for one scope.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(memory ? ::GlobalLock(memory) : nullptr) {}
  ~GlobalLockScope() {
    if (data_ != nullptr) ::GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* data() const { return data_; }
  SIZE_T size() const { return data_ != nullptr ? ::GlobalSize(memory_) : 0; }

 private:
  HGLOBAL memory_;
  void* data_;
};

TlString unicodeText(HANDLE handle) {
  GlobalLockScope lock(handle);
  const auto* units = static_cast<const wchar_t*>(lock.data());
  if (units == nullptr) return TlString();
  // The length is capped by the block's size, so a block without a zero is read only to its end: a
  // 12-byte block gives at most 6 units.
  const SIZE_T capacity = lock.size() / sizeof(wchar_t);
  SIZE_T length = 0;
  while (length < capacity && units[length] != 0) ++length;
  return TlString(units, static_cast<std::int32_t>(length));
}

TlString utf8Text(HANDLE handle) {
  GlobalLockScope lock(handle);
  const auto* bytes = static_cast<const char*>(lock.data());
  if (bytes == nullptr) return TlString();
  const SIZE_T capacity = lock.size();
  SIZE_T length = 0;
  while (length < capacity && bytes[length] != 0) ++length;
  // An empty run returns here, so MultiByteToWideChar is only ever called with a positive length.
  if (length == 0) return TlString();
  // Two passes: this one, with no buffer, returns the unit count; the second fills a buffer of
  // exactly that size.
  const int count = ::MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), nullptr, 0);
  if (count <= 0) return TlString();
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), &wide[0], count);
  return TlString(wide.data(), count);
}

}  // namespace

TlString tlClipboardText() {
  ClipboardSession session;
  if (!session.isOpen()) return TlString();
  if (::IsClipboardFormatAvailable(CF_UNICODETEXT)) return unicodeText(::GetClipboardData(CF_UNICODETEXT));
  if (::IsClipboardFormatAvailable(CF_TEXT)) return utf8Text(::GetClipboardData(CF_TEXT));
  return TlString();
}

bool tlSetClipboardText(const TlString& text) {
  ClipboardSession session;
  if (!session.isOpen() || !::EmptyClipboard()) return false;
  // An empty text leaves the clipboard emptied and still counts as success.
  if (text.isEmpty()) return true;
  // One extra unit holds the terminating zero: a 5-unit text needs 12 bytes.
  const SIZE_T bytes = (static_cast<SIZE_T>(text.length()) + 1) * sizeof(WChar);
  GlobalBlock block(bytes);
  {
    // Scoped in braces so the block is unlocked before SetClipboardData is given it; a failed lock
    // returns false and the block's destructor frees it.
    GlobalLockScope lock(block.get());
    if (lock.data() == nullptr) return false;
    std::memcpy(lock.data(), text.utf16(), bytes - sizeof(WChar));
    static_cast<WChar*>(lock.data())[text.length()] = 0;
  }
  // On failure the block is still ours and its destructor frees it; on success the system owns it,
  // so release() stops the free.
  if (::SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr) return false;
  block.release();
  return true;
}
