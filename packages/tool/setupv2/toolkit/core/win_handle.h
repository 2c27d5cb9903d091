// Owning wrappers for Win32 handles. Each closes what it holds exactly once;
// none can be copied, all can be moved. Any thread may own one; a wrapper
// must be destroyed on a thread where closing its kind of handle is allowed
// (a window DC on the thread that got it).
#pragma once

#include <windows.h>

#include <utility>

namespace kivo {

template <typename Traits>
class ScopedHandle {
 public:
  using Handle = typename Traits::Handle;

  ScopedHandle() : handle_(Traits::invalid()) {}
  explicit ScopedHandle(Handle handle) : handle_(handle) {}
  ~ScopedHandle() { reset(); }

  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  bool valid() const { return Traits::isValid(handle_); }
  explicit operator bool() const { return valid(); }
  Handle get() const { return handle_; }

  Handle release() {
    Handle h = handle_;
    handle_ = Traits::invalid();
    return h;
  }

  void reset(Handle handle = Traits::invalid()) {
    if (Traits::isValid(handle_)) Traits::close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_;
};

// Kernel objects: CreateFile reports failure with INVALID_HANDLE_VALUE, most
// other calls with NULL; both count as "no handle".
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle invalid() { return nullptr; }
  static bool isValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void close(Handle h) { ::CloseHandle(h); }
};

struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle invalid() { return INVALID_HANDLE_VALUE; }
  static bool isValid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static void close(Handle h) { ::FindClose(h); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static Handle invalid() { return nullptr; }
  static bool isValid(Handle h) { return h != nullptr; }
  static void close(Handle h) { ::FreeLibrary(h); }
};

// An opened or created registry key. The predefined roots
// (HKEY_CURRENT_USER, ...) are never put in one.
struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle invalid() { return nullptr; }
  static bool isValid(Handle h) { return h != nullptr; }
  static void close(Handle h) { ::RegCloseKey(h); }
};

using UniqueHandle = ScopedHandle<KernelHandleTraits>;
using UniqueFindHandle = ScopedHandle<FindHandleTraits>;
using UniqueModule = ScopedHandle<ModuleTraits>;
using UniqueRegKey = ScopedHandle<RegistryKeyTraits>;

// A window's (or, with a null window, the screen's) device context from
// GetDC, given back with ReleaseDC on destruction. Thread: the one that
// made it.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~WindowDC() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace kivo
