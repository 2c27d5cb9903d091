// TlGuardedPtr<T>: a weak pointer to a toolkit object that reads null once
// the object is destroyed.
//
// All guarded pointers to one object share one entry {object, count}; the
// process-wide guard registry maps the object's address to its entry.
// When the last guarded pointer to a live object goes away, or when the
// object dies while guarded pointers exist, the entry is detached (object
// null, key erased) and parked in the registry's dead list; parked entries
// with count 0 are reused for new entries (the most recently parked first)
// and otherwise freed in batches (the sweep starts at 1000 parked entries,
// doubles when a sweep frees nothing, and is reset to what is left, at
// least 1000, when it frees some).
//
// T is TlRttiObject or a class derived from it (non-virtually). T may be
// incomplete where a TlGuardedPtr<T> member is declared, copied or
// destroyed; making one from a T* and get() need T complete.
//
// A guarded pointer does not keep its object alive and does not own it.
//
// Thread rules: UI thread only (the registry is not locked). Guarded
// pointers may be released during static destruction, after the registry
// is gone.
#pragma once

#include <cstdint>

class TlRttiObject;

struct TlGuardEntry {
  TlRttiObject* object;
  std::int32_t count;
};

class TlGuardedPtrBase {
 public:
  TlGuardedPtrBase() = default;
  explicit TlGuardedPtrBase(TlRttiObject* object) { acquire(object); }
  TlGuardedPtrBase(const TlGuardedPtrBase& other) : entry_(other.entry_) { retain(); }
  TlGuardedPtrBase(TlGuardedPtrBase&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
  TlGuardedPtrBase& operator=(const TlGuardedPtrBase& other) {
    if (entry_ != other.entry_) {
      TlGuardEntry* old = entry_;
      entry_ = other.entry_;
      retain();
      releaseEntry(old);
    }
    return *this;
  }
  TlGuardedPtrBase& operator=(TlGuardedPtrBase&& other) noexcept {
    if (this != &other) {
      releaseEntry(entry_);
      entry_ = other.entry_;
      other.entry_ = nullptr;
    }
    return *this;
  }
  ~TlGuardedPtrBase() { releaseEntry(entry_); }

  // Null once the object is gone (or when none was given).
  TlRttiObject* object() const { return entry_ != nullptr ? entry_->object : nullptr; }
  void reset(TlRttiObject* object = nullptr);
  bool isNull() const { return object() == nullptr; }

 private:
  void acquire(TlRttiObject* object);
  void retain() {
    if (entry_ != nullptr) ++entry_->count;
  }
  static void releaseEntry(TlGuardEntry* entry);

  TlGuardEntry* entry_ = nullptr;
};

template <class T>
class TlGuardedPtr : public TlGuardedPtrBase {
 public:
  TlGuardedPtr() = default;
  TlGuardedPtr(T* object) : TlGuardedPtrBase(object) {}  // NOLINT: as a raw pointer
  TlGuardedPtr& operator=(T* object) {
    reset(object);
    return *this;
  }

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return object() != nullptr; }
};

// Figures of the guard registry, for tests and benchmarks.
struct TlGuardRegistryStats {
  std::uint32_t liveEntries;    // objects guarded now
  std::uint32_t parkedEntries;  // in the dead list
  std::uint32_t sweepThreshold;
};
TlGuardRegistryStats tlGuardRegistryStats();
