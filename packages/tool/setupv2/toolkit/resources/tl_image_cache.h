// TlImageCache: every picture the program asked for, decoded once per URL.
//
//   TlImage welcome = imageFromUrl(TlUrl("setup:welcome.png"));
//
// imageFromUrl registers the toolkit's own table on first use, then
// answers from the cache by the URL's canonical text. On a miss it loads
// the bytes (tl_resource_lib.h): no bytes give a null handle and nothing is
// cached (a later request tries again); bytes that do not decode are
// cached as a null image, so they are never read again. Every new image
// gets the next id of a process-wide counter that starts at 1.
//
// Display scales: variant(image, scale) answers the picture to draw at a
// display scale. A 1x image from a table that also holds the picture at
// other scales gets the table's entry for exactly that scale when there is
// one; otherwise the next larger entry (else the largest) is decoded and
// resampled once (tl_image_resample.h) to round(logical size x scale),
// halves up. Either way the result is cached under the 1x key with the
// scale appended, so later frames only look it up. Scale 1, animations and
// pictures no table holds at other scales (files, other URLs) are their
// own variant at every scale. A variant that does not decode falls back to
// the 1x image.
//
// The cache holds one reference to every image and evicts nothing while
// the program runs. clear() releases those references and empties the
// cache; every GDI+ session calls it just before GDI+ shuts down
// (tl_gdiplus_session.h). Handles still alive then keep their data until
// they go.
//
// Thread rules: the UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/resources/tl_image.h"
#include "toolkit/resources/tl_url.h"

class TlImageCache {
 public:
  TlImageCache() = default;
  ~TlImageCache();
  TlImageCache(const TlImageCache&) = delete;
  TlImageCache& operator=(const TlImageCache&) = delete;

  // The cached image under |key| (canonical URL text); a null handle if
  // none.
  TlImage find(const TlString& key) const;
  TlImage findById(std::uint32_t id) const;
  // Makes image data for |bytes| under |key|, with the next id, and keeps
  // one reference.
  TlImage insert(const TlString& key, const TlByteArray& bytes);
  // The variant of |image| for |scale| device pixels per logical unit (see
  // above); |image| itself when it has none, or when it is a variant whose
  // 1x image has left the cache.
  TlImage variant(const TlImage& image, double scale);
  std::size_t count() const { return byName_.size(); }
  void clear();

 private:
  // Keeps one reference to |data| (given the next id) under |key|.
  TlImage store(const TlString& key, TlImageData* data);

  std::map<TlString, TlImageData*> byName_;
  std::map<std::uint32_t, TlImageData*> byId_;
};

// The process-wide instance, made on first use.
TlImageCache* tlImageCache();

// Drops one reference; the last one deletes the data.
void tlReleaseImageData(TlImageData* data);

TlImage imageFromUrl(const TlUrl& url);
