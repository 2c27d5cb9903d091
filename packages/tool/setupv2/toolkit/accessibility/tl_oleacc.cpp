/*
 * Loads oleacc.dll once, by full path in the system directory, and looks up its two entry points
 * into a table that tlOleacc() hands out from then on. SystemModule owns the module handle and
 * frees it when static objects are destroyed at exit. If the folder lookup or the load fails, the
 * handle stays null, so resolve returns null for every name.
 */
#include "toolkit/accessibility/tl_oleacc.h"

#include <string>

namespace {

class SystemModule {
 public:
  explicit SystemModule(const wchar_t* fileName) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    // GetSystemDirectoryW returns the size it needs when the buffer is too small, so a length of
    // MAX_PATH or more means the path was cut short, and nothing is loaded.
    if (length == 0 || length >= MAX_PATH) return;
    std::wstring path(folder, length);
    path += L'\\';
    path += fileName;
    module_ = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  ~SystemModule() {
    if (module_ != nullptr) ::FreeLibrary(module_);
  }
  SystemModule(const SystemModule&) = delete;
  SystemModule& operator=(const SystemModule&) = delete;

  template <class Fn>
  Fn resolve(const char* name) const {
    return module_ != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module_, name)))
                              : nullptr;
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace

const TlOleacc& tlOleacc() {
  // Function-local statics are destroyed in reverse order, so the module, built first, outlives
  // the function table made from it.
  static const SystemModule module(L"oleacc.dll");
  static const TlOleacc functions = [] {
    TlOleacc f;
    f.lresultFromObject = module.resolve<TlOleacc::LresultFromObjectFn>("LresultFromObject");
    f.accessibleObjectFromWindow =
        module.resolve<TlOleacc::AccessibleObjectFromWindowFn>("AccessibleObjectFromWindow");
    return f;
  }();
  return functions;
}
