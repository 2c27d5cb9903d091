// TlRttiObject: the root of every toolkit class.
//
// It holds nothing but its dispatch table. classInfo() names the dynamic
// class; isA() and inherits() test the class tree. Instances are allocated
// from the toolkit's block allocator (the memory pool on Windows, the C heap
// in the native sanitizer build) and returned to it by the deleting
// destructor; objects may also live on the stack or inside other objects.
//
// Destruction tells the guard registry that the object is gone, so every
// TlGuardedPtr to it reads null from then on (tl_guarded_ptr.h).
//
// Thread rules: UI thread only.
#pragma once

#include <cstddef>

#include "toolkit/object/tl_class_info.h"

class TlRttiObject {
 public:
  TlRttiObject() = default;
  TlRttiObject(const TlRttiObject&) {}
  TlRttiObject& operator=(const TlRttiObject&) { return *this; }

  static const TlClassInfo* staticClassInfo();
  virtual const TlClassInfo* classInfo() const;
  virtual ~TlRttiObject();

  // Whether |info| is the dynamic class or one of its bases; null: false.
  bool isA(const TlClassInfo* info) const;
  // Looks the name up in the registry (unknown: false), then isA.
  bool inherits(const TlString& className) const;
  bool inherits(const char* asciiClassName) const;

  static void* operator new(std::size_t bytes);
  static void operator delete(void* block, std::size_t bytes);
  // Placement forms stay available for objects built in given storage.
  static void* operator new(std::size_t, void* where) { return where; }
  static void operator delete(void*, void*) {}
};

// static_cast when |object| is of class T or below, else null.
template <class T>
T* tlObjectCast(TlRttiObject* object) {
  return object != nullptr && object->isA(T::staticClassInfo()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* tlObjectCast(const TlRttiObject* object) {
  return object != nullptr && object->isA(T::staticClassInfo()) ? static_cast<const T*>(object)
                                                                : nullptr;
}
