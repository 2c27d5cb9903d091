/*
 * A base mapping stores bytes under url.toString(), so URL spellings with the same canonical text
 * share one slot. entry() inserts an empty array when the key is missing.
 */
#include "toolkit/resources/tl_resource_mapping.h"

TlResourceMapping::~TlResourceMapping() = default;

bool TlResourceMapping::contains(const TlUrl& url) const { return entries_.count(url.toString()) != 0; }

TlByteArray TlResourceMapping::load(const TlUrl& url) {
  auto it = entries_.find(url.toString());
  return it == entries_.end() ? TlByteArray() : it->second;
}

bool TlResourceMapping::add(const TlUrl& url, const TlByteArray& bytes) {
  entries_[url.toString()] = bytes;
  return true;
}

TlByteArray& TlResourceMapping::entry(const TlUrl& url) { return entries_[url.toString()]; }
