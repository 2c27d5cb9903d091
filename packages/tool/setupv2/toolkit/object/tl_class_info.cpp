/*
 * Builds each class's record and enters it into the process-wide registry that finds records by
 * name and by type id. The TlClassInfo constructor takes an automatic id when given code 0 and
 * registers itself. The registry maps hold the record first entered under each key, and create()
 * calls a record's factory.
 */
#include "toolkit/object/tl_class_info.h"

#include <cstring>

#include "toolkit/object/tl_rtti_object.h"

namespace {

TlString fromAscii(const char* text) {
  TlString s;
  if (text == nullptr) return s;
  const std::size_t n = std::strlen(text);
  s.resize(static_cast<std::int32_t>(n));
  WChar* out = s.data();
  // Each byte is widened to one code unit as it is, with no decoding, so only plain ASCII names
  // come out as written.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<WChar>(static_cast<unsigned char>(text[i]));
  return s;
}

}  // namespace

TlClassInfo::TlClassInfo(const char* asciiName, const TlClassInfo* parent, std::uint32_t typeCode,
                         TlFactory factory, std::uint32_t instanceSize)
    : name_(fromAscii(asciiName)),
      parent_(parent),
      typeId_(typeCode),
      factory_(factory),
      instanceSize_(instanceSize) {
  TlClassRegistry& registry = TlClassRegistry::instance();
  // The automatic id is taken before registration, so a code-0 class uses up a counter value even
  // if its name is then rejected.
  if (typeId_ == 0) typeId_ = registry.takeAutomaticId();
  // The result is ignored: a record whose name or id is taken still exists and is still used by
  // isA, but is not found through the registry.
  registry.registerClass(this, name_, typeId_);
}

bool TlClassInfo::isSubclassOf(const TlClassInfo* other) const {
  if (other == nullptr) return false;
  // The walk starts at this record itself, so a class counts as a subclass of itself and reaches
  // the root, whose parent is null.
  for (const TlClassInfo* info = this; info != nullptr; info = info->parent_)
    if (info == other) return true;
  return false;
}

TlClassRegistry& TlClassRegistry::instance() { return TlGlobalStatic<TlClassRegistry>::instance(); }

const TlClassInfo* TlClassRegistry::findByName(const TlString& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

const TlClassInfo* TlClassRegistry::findByName(const char* asciiName) const {
  return findByName(fromAscii(asciiName));
}

const TlClassInfo* TlClassRegistry::findById(std::uint32_t typeId) const {
  auto it = byId_.find(typeId);
  return it != byId_.end() ? it->second : nullptr;
}

bool TlClassRegistry::registerClass(const TlClassInfo* info, const TlString& name, std::uint32_t typeId) {
  if (info == nullptr) return false;
  // A name clash is checked first and an id clash second; either leaves both maps untouched, so a
  // record is never found under only one key.
  if (byName_.count(name) != 0) return false;
  if (byId_.count(typeId) != 0) return false;
  byName_.emplace(name, info);
  byId_.emplace(typeId, info);
  return true;
}

TlRttiObject* TlClassRegistry::create(const TlClassInfo* info) const {
  if (info == nullptr || info->factory() == nullptr) return nullptr;
  // Each call makes a new object; the caller owns it.
  return info->factory()();
}
