/*
 * Keeps decoded images in two maps, by canonical URL text and by id, with one cache-owned
 * reference each. imageFromUrl looks up the key and, on a miss, loads bytes through the resource
 * library and inserts them; store gives each image its id and the cache's reference. variant
 * answers the display-scale copy of a 1x image: a cached entry under the key with '@' and the
 * per-mille scale appended, else the table's entry for that scale, resampled when its scale or
 * size does not match. clear empties both maps before releasing the references.
 */
#include "toolkit/resources/tl_image_cache.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cmath>
#include <string>

#include "toolkit/resources/tl_image_resample.h"
#include "toolkit/resources/tl_resource_lib.h"
#include "toolkit/resources/tl_singleton.h"

namespace {

std::uint32_t g_nextId = 1;

// |scale| in per-mille; 1000 for anything that is no usable scale.
std::uint32_t perMille(double scale) {
  if (!std::isfinite(scale) || scale <= 0 || scale > 65.535) return kTlResourceBaseScale;
  // Tiny positive scales round to 0 and fall back to 1x; 1.25 gives 1250.
  const long rounded = std::lround(scale * 1000);
  return rounded > 0 ? static_cast<std::uint32_t>(rounded) : kTlResourceBaseScale;
}

// A logical length at |scale| per-mille, rounded halves up as the build
// renders it.
std::int32_t scaledLength(std::int32_t logical, std::uint32_t scale) {
  // Computed in 64 bits; 10 logical at 1250 gives (12500 + 500) / 1000 = 13.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(logical) * scale + 500) / 1000);
}

Size bitmapSize(Gdiplus::GpBitmap* bitmap) {
  UINT w = 0, h = 0;
  Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
  Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
  return Size{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

TlString variantKey(const TlString& key, std::uint32_t scale) {
  TlString out = key;
  // A key K at 1500 per-mille becomes K@1500.
  out.append(static_cast<WChar>('@'));
  const std::wstring digits = std::to_wstring(scale);
  for (wchar_t c : digits) out.append(static_cast<WChar>(c));
  return out;
}

}  // namespace

TlImageCache::~TlImageCache() { clear(); }

TlImage TlImageCache::find(const TlString& key) const {
  auto it = byName_.find(key);
  return it == byName_.end() ? TlImage() : TlImage(it->second);
}

TlImage TlImageCache::findById(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? TlImage() : TlImage(it->second);
}

TlImage TlImageCache::insert(const TlString& key, const TlByteArray& bytes) {
  TlImageData* data = new TlImageData;
  data->name = key;
  data->decode(bytes);
  return store(key, data);
}

TlImage TlImageCache::variant(const TlImage& image, double scale) {
  TlImageData* d = image.data();
  if (image.isNull()) return image;
  const std::uint32_t wanted = perMille(scale);
  if (d->scale == wanted) return image;
  // A variant's name is its 1x key, so its base is found by name; if that base has left the cache,
  // the variant answers itself.
  const TlImage base = d->scale == kTlResourceBaseScale ? image : find(d->name);
  if (base.isNull()) return image;
  // Animated pictures are never resampled; they answer their base.
  if (wanted == kTlResourceBaseScale || base.frameCount() > 1) return base;
  const TlString key = variantKey(d->name, wanted);
  const TlImage cached = find(key);
  // A cached variant that did not decode falls back to the base instead of a null handle.
  if (cached.data() != nullptr) return cached.isNull() ? base : cached;
  const TlResourceEntry entry = tlResourceLib()->findForScale(d->name, wanted);
  // No table entry for the name (files, other URLs): the base serves at every scale.
  if (!entry.found) return base;

  TlImageData* made = new TlImageData;
  made->name = d->name;
  made->decode(TlByteArray(reinterpret_cast<const char*>(entry.bytes), static_cast<std::int32_t>(entry.size)));
  const Size logical = base.size();
  const Size target{scaledLength(logical.width, wanted), scaledLength(logical.height, wanted)};
  // Resample when the entry was chosen for another scale or its pixels miss the rounded target;
  // 1.25 of 24 x 10 targets 30 x 13 from the 1.5x entry. A failed decode skips this.
  if (made->bitmap != nullptr && (entry.scale != wanted || !(bitmapSize(made->bitmap) == target))) {
    Gdiplus::GpBitmap* resampled = tlResampleBitmap(made->bitmap, target.width, target.height);
    Gdiplus::DllExports::GdipDisposeImage(made->bitmap);
    made->bitmap = resampled;
    // Frame data is read anew from the resampled bitmap.
    made->initFrames();
  }
  made->scale = wanted;
  made->logicalSize = logical;
  const TlImage stored = store(key, made);
  // The null result is still cached under the key, so later requests fall back without decoding
  // again.
  return stored.isNull() ? base : stored;
}

TlImage TlImageCache::store(const TlString& key, TlImageData* data) {
  // The returned handle adds a second reference, so a new image has refCount 2 while the caller
  // holds it.
  data->refCount = 1;  // the cache's own
  data->id = g_nextId++;
  // A key is inserted only after a miss; should one be replaced anyway,
  // the old image loses the cache's reference and nothing leaks.
  auto old = byName_.find(key);
  if (old != byName_.end()) {
    byId_.erase(old->second->id);
    tlReleaseImageData(old->second);
  }
  byName_[key] = data;
  byId_[data->id] = data;
  return TlImage(data);
}

void TlImageCache::clear() {
  std::map<TlString, TlImageData*> names;
  names.swap(byName_);
  byId_.clear();
  // Only the name map releases; byId_ points at the same data and was cleared without releasing.
  for (auto& entry : names) tlReleaseImageData(entry.second);
}

TlImageCache* tlImageCache() { return TlSingleton<TlImageCache>::instance(); }

void tlReleaseImageData(TlImageData* data) {
  if (data != nullptr && --data->refCount <= 0) delete data;
}

TlImage imageFromUrl(const TlUrl& url) {
  tlRegisterThemeTable();
  const TlString key = url.toString();
  TlImageCache* cache = tlImageCache();
  TlImage cached = cache->find(key);
  // Non-null data with a null bitmap is a cached undecodable picture, returned as it is.
  if (cached.data() != nullptr) return cached;
  const TlByteArray bytes = tlResourceLib()->load(url);
  // Empty bytes are not cached, so a later call loads again.
  if (bytes.isEmpty()) return TlImage();
  return cache->insert(key, bytes);
}
