/*
 * Keeps item property entries keyed by class record and name. A name is resolved by walking from
 * an item's class up its parent chain.
 */
#include "toolkit/scene/tl_item_property_registry.h"

#include "toolkit/object/tl_class_info.h"

TlItemPropertyRegistry& TlItemPropertyRegistry::instance() {
  static TlItemPropertyRegistry* registry = new TlItemPropertyRegistry();  // items may die at exit
  return *registry;
}

void TlItemPropertyRegistry::add(const TlClassInfo* itemClass, const TlString& name,
                                 const TlItemProperty& property) {
  entries_[std::make_pair(itemClass, name)] = property;
}

const TlItemProperty* TlItemPropertyRegistry::find(const TlClassInfo* itemClass, const TlString& name) const {
  // Example: when only a base class registered the name, a lookup for its subclass misses on the
  // subclass and then finds the base's entry.
  for (const TlClassInfo* c = itemClass; c != nullptr; c = c->parent()) {
    auto it = entries_.find(std::make_pair(c, name));
    if (it != entries_.end()) return &it->second;
  }
  return nullptr;
}
