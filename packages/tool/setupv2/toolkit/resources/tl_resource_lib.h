// TlResourceLib: turns a resource URL into bytes through the mapping that
// is registered for its scheme.
//
// The process-wide instance starts with "dll" -> TlResourceMappingDLL and
// "file" -> TlResourceMappingFile, and owns every mapping it holds.
//
//   TlByteArray text = loadResource(TlUrl("setup:licence.txt"));
//
// Compiled-in resource tables (tl_resource_table.h, generated at build time
// from the files of a folder) are copied into the "dll" mapping by
// registerResourceTable; an entry named "res/a.png" becomes the URL
// dll:///res/a.png. Entries of zero bytes are skipped, so their URLs load
// nothing. Only 1x entries are copied: a picture that the table also holds
// at other display scales is remembered with its table, and
// findForScale answers those entries straight from the table's static
// data. The toolkit's own table (names "theme/gui/...", reached as
// "tlgui:...") is registered on the first loadResource or imageFromUrl.
//
// Thread rules: the UI thread only (only the creation of the process-wide
// instance is safe against a race).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "toolkit/core/tl_byte_array.h"
#include "toolkit/io/tl_resource_table.h"
#include "toolkit/resources/tl_resource_mapping.h"
#include "toolkit/resources/tl_url.h"

// Makes a new mapping; the library takes ownership.
using TlResourceMappingFactory = TlResourceMapping* (*)();

class TlResourceLib {
 public:
  TlResourceLib();
  ~TlResourceLib();
  TlResourceLib(const TlResourceLib&) = delete;
  TlResourceLib& operator=(const TlResourceLib&) = delete;

  // False when |scheme| already has a mapping or |factory| is null (or
  // makes nothing); otherwise stores a new mapping from |factory|.
  bool registerMapping(const TlString& scheme, TlResourceMappingFactory factory);
  // The mapping for |scheme|, owned by the library; null if none.
  TlResourceMapping* mapping(const TlString& scheme) const;
  // The bytes of |url|; empty when its scheme has no mapping or the
  // mapping has nothing for it.
  TlByteArray load(const TlUrl& url);

  // Copies every 1x entry with a byte count above 0 into the "dll"
  // mapping (made first if it is missing). Always true. The arrays must
  // live as long as the library (a compiled-in table's do).
  bool registerResourceTable(std::uint32_t count, const char* const* names, const std::uint32_t* sizes,
                             const unsigned char* data);
  bool registerResourceTable(const TlResourceTable& table);

  // The entry of a registered table that best serves |scale| per-mille
  // (tlFindResourceForScale) for the picture whose 1x URL has the canonical
  // text |key|. Not found when no registered table holds that picture at a
  // scale other than 1x: its 1x picture is then all there is.
  TlResourceEntry findForScale(const TlString& key, std::uint32_t scale) const;

 private:
  struct ScaledPicture {
    TlResourceTable table;
    const char* name;
  };

  std::map<TlString, std::unique_ptr<TlResourceMapping>> mappings_;
  std::map<TlString, ScaledPicture> scaled_;  // by the 1x URL's canonical text
};

// The process-wide instance, made on first use.
TlResourceLib* tlResourceLib();

// Registers the toolkit's own table once per process (shared by
// loadResource and imageFromUrl).
void tlRegisterThemeTable();

// tlRegisterThemeTable(), then tlResourceLib()->load(url).
TlByteArray loadResource(const TlUrl& url);
