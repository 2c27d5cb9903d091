// Run-time class records and the class registry.
//
// Every toolkit class has one immutable TlClassInfo: its name, the record
// of its base class, a 32-bit type id, a factory (null for abstract classes
// and classes without a default constructor) and the size of one instance.
// A record is made on the first call of the class's staticClassInfo() and
// lives for the rest of the process (it is never destroyed, so records may
// be used from static destructors).
//
// Type ids are four-character codes packed big-endian ('ITEM' is
// 0x4954454D, see tlTypeCode), or, for a class that declares 0, a number
// from a process-wide counter that starts at 1.
//
// Registry rules (registerClass): a name already present leaves everything
// as it is; otherwise an id already present also leaves everything as it is
// (the class is then found under neither key); otherwise both entries are
// added. So when two classes share a code ('CBOX'), only the one whose
// record was made first is found by name and by id; the other still works
// with isA through its record.
//
// Declaring a class:
//
//   class TlTimer : public TlRttiObject, public TlObjectNode {
//     TL_OBJECT(TlTimer)
//    public: ...
//   };
//
//   // in the .cpp file:
//   TL_DEFINE_CLASS(TlTimer, TlRttiObject, tlTypeCode("TIMR"))
//   TL_REGISTER_CLASS(TlTimer)   // only for classes found by name at start-up
//
// TL_DEFINE_ABSTRACT_CLASS gives a record without a factory.
//
// Thread rules: records are made on the UI thread or by the start-up
// initialisers before main (making one registers it, and the registry is
// not locked); the registry itself is created with the interlocked publish
// of TlGlobalStatic. Reading a record is safe on any thread.
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/core/tl_global_static.h"
#include "toolkit/core/tl_string.h"

class TlRttiObject;

using TlFactory = TlRttiObject* (*)();

// 'ITEM' -> 0x4954454D.
constexpr std::uint32_t tlTypeCode(const char (&code)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

class TlClassInfo {
 public:
  // |asciiName| is copied. A |typeCode| of 0 takes the next automatic id.
  // The record registers itself (see the registry rules above).
  TlClassInfo(const char* asciiName, const TlClassInfo* parent, std::uint32_t typeCode,
              TlFactory factory, std::uint32_t instanceSize);
  TlClassInfo(const TlClassInfo&) = delete;
  TlClassInfo& operator=(const TlClassInfo&) = delete;

  const TlString& name() const { return name_; }
  const TlClassInfo* parent() const { return parent_; }
  std::uint32_t typeId() const { return typeId_; }
  TlFactory factory() const { return factory_; }
  std::uint32_t instanceSize() const { return instanceSize_; }

  // Whether |other| is this record or one of its bases. Null is never met.
  bool isSubclassOf(const TlClassInfo* other) const;

 private:
  TlString name_;
  const TlClassInfo* parent_;
  std::uint32_t typeId_;
  TlFactory factory_;
  std::uint32_t instanceSize_;
};

class TlClassRegistry {
 public:
  static TlClassRegistry& instance();

  // Null when unknown.
  const TlClassInfo* findByName(const TlString& name) const;
  const TlClassInfo* findByName(const char* asciiName) const;
  const TlClassInfo* findById(std::uint32_t typeId) const;

  // The rules above; true when the record was entered under both keys.
  // Records call it themselves; calling it again for a record is harmless.
  bool registerClass(const TlClassInfo* info, const TlString& name, std::uint32_t typeId);

  // A new default-constructed instance from the record's factory, owned by
  // the caller (delete it, or hand it to an owner); null without a factory
  // or for a null record.
  TlRttiObject* create(const TlClassInfo* info) const;
  TlRttiObject* create(const char* asciiName) const { return create(findByName(asciiName)); }

  // The next automatic type id (used by records declared with code 0).
  std::uint32_t takeAutomaticId() { return nextAutomaticId_++; }

 private:
  friend class TlGlobalStatic<TlClassRegistry>;
  TlClassRegistry() = default;

  std::map<TlString, const TlClassInfo*> byName_;
  std::map<std::uint32_t, const TlClassInfo*> byId_;
  std::uint32_t nextAutomaticId_ = 1;
};

// In the class body, first: the record getter and the classInfo override.
#define TL_OBJECT(Class)                              \
 public:                                              \
  static const TlClassInfo* staticClassInfo();        \
  const TlClassInfo* classInfo() const override;      \
                                                      \
 private:

#define TL_DEFINE_CLASS_WITH_FACTORY_(Class, Base, code, factory)                             \
  const TlClassInfo* Class::staticClassInfo() {                                              \
    static const TlClassInfo* const info =                                                   \
        new TlClassInfo(#Class, Base::staticClassInfo(), (code), (factory),                  \
                        static_cast<std::uint32_t>(sizeof(Class)));                          \
    return info;                                                                             \
  }                                                                                          \
  const TlClassInfo* Class::classInfo() const { return Class::staticClassInfo(); }

// A concrete class with a public default constructor.
#define TL_DEFINE_CLASS(Class, Base, code) \
  TL_DEFINE_CLASS_WITH_FACTORY_(Class, Base, code, []() -> TlRttiObject* { return new Class(); })

// An abstract class, or one that cannot be made without arguments.
#define TL_DEFINE_ABSTRACT_CLASS(Class, Base, code) \
  TL_DEFINE_CLASS_WITH_FACTORY_(Class, Base, code, nullptr)

// Makes (and so registers) the record before main runs.
#define TL_REGISTER_CLASS(Class)                                                 \
  namespace {                                                                    \
  const TlClassInfo* const tlStartupRecord_##Class = Class::staticClassInfo();   \
  }
// Note on static libraries: the linker keeps a start-up initialiser only
// when its object file is linked for another reason, so TL_REGISTER_CLASS
// belongs in the file that defines the class's operations.
