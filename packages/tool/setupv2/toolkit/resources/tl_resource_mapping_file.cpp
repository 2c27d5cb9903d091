/*
 * Stored bytes win; otherwise the file is read whole on every load. contains looks only at the
 * disk, not at stored bytes.
 */
#include "toolkit/io/tl_file.h"
#include "toolkit/resources/tl_resource_mapping.h"

bool TlResourceMappingFile::contains(const TlUrl& url) const { return TlFile::exists(url.path()); }

TlByteArray TlResourceMappingFile::load(const TlUrl& url) {
  auto it = entries_.find(url.toString());
  if (it != entries_.end()) return it->second;
  TlFile file(url.path());
  if (!file.open(TlFile::ReadOnly)) return TlByteArray();
  return file.readAll();
}
