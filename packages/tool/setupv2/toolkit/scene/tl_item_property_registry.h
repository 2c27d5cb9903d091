// The item property registry: named properties that item classes expose
// through getter and setter functions (what animations drive, e.g.
// "opacity").
//
// A lookup for an item's class also finds what its base classes
// registered; a class's own entry hides a base's entry of the same name.
//
// Thread rules: UI thread only; entries live for the process.
#pragma once

#include <map>
#include <utility>

#include "toolkit/core/tl_string.h"
#include "toolkit/core/tl_variant.h"

class TlClassInfo;
class TlGraphicsItem;

struct TlItemProperty {
  TlVariant (*getter)(const TlGraphicsItem* item) = nullptr;
  void (*setter)(TlGraphicsItem* item, const TlVariant& value) = nullptr;
};

class TlItemPropertyRegistry {
 public:
  static TlItemPropertyRegistry& instance();

  // Replaces an entry of the same class and name.
  void add(const TlClassInfo* itemClass, const TlString& name, const TlItemProperty& property);
  // Searches |itemClass| and then its bases; null when unknown.
  const TlItemProperty* find(const TlClassInfo* itemClass, const TlString& name) const;

 private:
  std::map<std::pair<const TlClassInfo*, TlString>, TlItemProperty> entries_;
};
