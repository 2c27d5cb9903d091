#include "toolkit/resources/tl_image_cache.h"

#include "toolkit/resources/tl_resource_lib.h"
#include "toolkit/resources/tl_singleton.h"

namespace {

std::uint32_t g_nextId = 1;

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
  data->refCount = 1;  // the cache's own
  data->id = g_nextId++;
  data->name = key;
  data->decode(bytes);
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
  if (cached.data() != nullptr) return cached;
  const TlByteArray bytes = tlResourceLib()->load(url);
  if (bytes.isEmpty()) return TlImage();
  return cache->insert(key, bytes);
}
