/*
 * Keeps the resource mappings keyed by scheme, and load sends each URL to the mapping for its
 * scheme. Table registration copies 1x bytes into the "dll" mapping and records the other scale
 * entries for findForScale. A file-level flag makes the theme table register once on the
 * process-wide instance.
 */
#include "toolkit/resources/tl_resource_lib.h"

#include "toolkit/resources/tl_singleton.h"
#include "toolkit/resources/tl_theme_table.h"

namespace {

TlResourceMapping* makeDllMapping() { return new TlResourceMappingDLL; }
TlResourceMapping* makeFileMapping() { return new TlResourceMappingFile; }

// One shared key, so the constructor and registerResourceTable look up the same mapping.
const TlString kDll(KW("dll"));

bool g_themeRegistered = false;

}  // namespace

TlResourceLib::TlResourceLib() {
  registerMapping(kDll, &makeDllMapping);
  registerMapping(KW("file"), &makeFileMapping);
}

TlResourceLib::~TlResourceLib() = default;

bool TlResourceLib::registerMapping(const TlString& scheme, TlResourceMappingFactory factory) {
  // The duplicate check comes before the factory call, so a rejected scheme never builds a mapping
  // that would then be thrown away.
  if (factory == nullptr || mappings_.count(scheme) != 0) return false;
  std::unique_ptr<TlResourceMapping> made(factory());
  if (!made) return false;
  mappings_[scheme] = std::move(made);
  return true;
}

TlResourceMapping* TlResourceLib::mapping(const TlString& scheme) const {
  auto it = mappings_.find(scheme);
  return it == mappings_.end() ? nullptr : it->second.get();
}

TlByteArray TlResourceLib::load(const TlUrl& url) {
  TlResourceMapping* m = mapping(url.scheme());
  return m == nullptr ? TlByteArray() : m->load(url);
}

bool TlResourceLib::registerResourceTable(std::uint32_t count, const char* const* names, const std::uint32_t* sizes,
                                          const unsigned char* data) {
  return registerResourceTable(TlResourceTable{count, sizes, names, data});
}

bool TlResourceLib::registerResourceTable(const TlResourceTable& table) {
  if (mapping(kDll) == nullptr) registerMapping(kDll, &makeDllMapping);
  TlResourceMapping* dll = mapping(kDll);
  // Entries lie back to back in |data|, so each entry starts at the sum of the sizes before it.
  const unsigned char* bytes = table.data;
  for (std::uint32_t i = 0; i < table.count; ++i) {
    const std::uint32_t size = table.sizes[i];
    const bool oneX = tlResourceScale(table, i) == kTlResourceBaseScale;
    if (size > 0) {
      TlString name(KW("dll:///"));
      // Each byte of the ASCII name becomes one character, widened without decoding.
      for (const char* p = table.names[i]; *p != 0; ++p) {
        name.append(static_cast<WChar>(static_cast<unsigned char>(*p)));
      }
      const TlUrl url = TlUrl::fromResolved(name);
      if (oneX) {
        dll->add(url, TlByteArray(reinterpret_cast<const char*>(bytes), static_cast<std::int32_t>(size)));
      } else {
        // Only the table and the entry name are kept, and tlFindResourceForScale searches the
        // table by that name later. A later entry with the same key replaces an earlier one.
        scaled_[url.toString()] = ScaledPicture{table, table.names[i]};
      }
    }
    // The pointer also advances past skipped and non-1x entries, keeping later offsets right. With
    // sizes {3, 0, 5}, the third entry starts at byte 3.
    bytes += size;
  }
  return true;
}

TlResourceEntry TlResourceLib::findForScale(const TlString& key, std::uint32_t scale) const {
  auto it = scaled_.find(key);
  if (it == scaled_.end()) return TlResourceEntry();
  return tlFindResourceForScale(it->second.table, it->second.name, scale);
}

TlResourceLib* tlResourceLib() { return TlSingleton<TlResourceLib>::instance(); }

void tlRegisterThemeTable() {
  if (g_themeRegistered) return;
  // The flag is set before registering, so every later call returns at once.
  g_themeRegistered = true;
  tlResourceLib()->registerResourceTable(tlThemeGuiTable);
}

TlByteArray loadResource(const TlUrl& url) {
  tlRegisterThemeTable();
  return tlResourceLib()->load(url);
}
