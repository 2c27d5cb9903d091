// Resource mappings: where the bytes of one URL scheme come from.
//
// TlResourceMapping keeps an ordered map from a URL's canonical text to its
// bytes. TlResourceMappingDLL ("dll" scheme) is exactly that map: the
// compiled-in resource tables are copied into it once at registration.
// TlResourceMappingFile ("file" scheme) answers from the map first and
// otherwise reads the file at the URL's path on every load, without
// keeping the bytes (the image cache makes that a one-time cost for
// pictures).
//
// Thread rules: the UI thread only; the maps are not locked.
#pragma once

#include <map>

#include "toolkit/core/tl_byte_array.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/resources/tl_url.h"

class TlResourceMapping {
 public:
  virtual ~TlResourceMapping();

  // Whether the canonical text of |url| is a key of the map.
  virtual bool contains(const TlUrl& url) const;
  // The stored bytes, or an empty array.
  virtual TlByteArray load(const TlUrl& url);
  // Stores |bytes| under the canonical text of |url| (replacing); true.
  virtual bool add(const TlUrl& url, const TlByteArray& bytes);
  // The stored slot for |url|, created empty when absent.
  virtual TlByteArray& entry(const TlUrl& url);

 protected:
  std::map<TlString, TlByteArray> entries_;
};

class TlResourceMappingDLL : public TlResourceMapping {};

class TlResourceMappingFile : public TlResourceMapping {
 public:
  // True when a file exists at the URL's path.
  bool contains(const TlUrl& url) const override;
  // The stored bytes if the key is in the map, else the whole file.
  TlByteArray load(const TlUrl& url) override;
};
