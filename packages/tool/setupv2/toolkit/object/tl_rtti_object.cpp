/*
 * Implements the root toolkit object: class info made once on first request, class-tree tests
 * through the dynamic class info or a by-name registry lookup, block-allocator new and delete, and
 * guard notification on destruction.
 */
#include "toolkit/object/tl_rtti_object.h"

#include <new>

#include "toolkit/core/tl_alloc.h"
#include "toolkit/object/tl_event_handler.h"
#include "toolkit/object/tl_guard_registry.h"

const TlClassInfo* TlRttiObject::staticClassInfo() {
  // Built once on the first call and never freed, so the pointer stays valid during static
  // destruction.
  static const TlClassInfo* const info =
      new TlClassInfo("TlRttiObject", nullptr, tlTypeCode("TROT"),
                      []() -> TlRttiObject* { return new TlRttiObject(); },
                      static_cast<std::uint32_t>(sizeof(TlRttiObject)));
  return info;
}

const TlClassInfo* TlRttiObject::classInfo() const { return staticClassInfo(); }

// Runs before operator delete returns the memory, so guarded pointers read null before the address
// can be reused.
TlRttiObject::~TlRttiObject() { tlGuardObjectDestroyed(this); }

bool TlRttiObject::isA(const TlClassInfo* info) const { return classInfo()->isSubclassOf(info); }

bool TlRttiObject::inherits(const TlString& className) const {
  return isA(TlClassRegistry::instance().findByName(className));
}

bool TlRttiObject::inherits(const char* asciiClassName) const {
  return isA(TlClassRegistry::instance().findByName(asciiClassName));
}

void* TlRttiObject::operator new(std::size_t bytes) {
  void* block = tlBlockAlloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void TlRttiObject::operator delete(void* block, std::size_t) { tlBlockFree(block); }

// Found by name from the start; registered here because this file is
// always linked.
TL_REGISTER_CLASS(TlEventHandler)
