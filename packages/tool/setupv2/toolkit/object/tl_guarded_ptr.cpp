#include "toolkit/object/tl_guarded_ptr.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "toolkit/core/tl_alloc.h"
#include "toolkit/core/tl_global_static.h"
#include "toolkit/object/tl_guard_registry.h"

namespace {

constexpr std::uint32_t kFirstSweepThreshold = 1000;

TlGuardEntry* newEntry(TlRttiObject* object) {
  void* block = tlBlockAlloc(sizeof(TlGuardEntry));
  if (block == nullptr) throw std::bad_alloc();
  return new (block) TlGuardEntry{object, 0};
}

void freeEntry(TlGuardEntry* entry) { tlBlockFree(entry); }

class GuardRegistry {
 public:
  ~GuardRegistry() {
    // Pointers that outlive the registry (static objects destroyed after
    // it) keep their entries and free them with their last release; their
    // objects can no longer be tracked, so they read null from now on.
    for (auto& live : live_) live.second->object = nullptr;
    for (TlGuardEntry* entry : dead_)
      if (entry->count == 0) freeEntry(entry);
  }

  TlGuardEntry* acquire(TlRttiObject* object) {
    auto it = live_.find(object);
    if (it != live_.end()) return it->second;
    TlGuardEntry* entry;
    if (!dead_.empty() && dead_.back()->count == 0) {
      entry = dead_.back();
      dead_.pop_back();
      entry->object = object;
    } else {
      entry = newEntry(object);
    }
    live_.emplace(object, entry);
    return entry;
  }

  // The count of |entry| has dropped to zero.
  void unused(TlGuardEntry* entry) {
    if (entry->object == nullptr) return;  // parked already: reused or swept later
    live_.erase(entry->object);
    entry->object = nullptr;
    park(entry);
  }

  void objectDestroyed(const TlRttiObject* object) {
    if (live_.empty()) return;
    auto it = live_.find(object);
    if (it == live_.end()) return;
    TlGuardEntry* entry = it->second;
    live_.erase(it);
    entry->object = nullptr;
    park(entry);
  }

  TlGuardRegistryStats stats() const {
    return {static_cast<std::uint32_t>(live_.size()), static_cast<std::uint32_t>(dead_.size()), threshold_};
  }

 private:
  void park(TlGuardEntry* entry) {
    dead_.push_back(entry);
    if (dead_.size() <= threshold_) return;
    std::size_t before = dead_.size();
    // From the last entry to the first; the survivors keep their order.
    std::vector<TlGuardEntry*> kept;
    kept.reserve(dead_.size());
    for (std::size_t i = dead_.size(); i-- > 0;) {
      if (dead_[i]->count == 0)
        freeEntry(dead_[i]);
      else
        kept.push_back(dead_[i]);
    }
    dead_.assign(kept.rbegin(), kept.rend());
    if (dead_.size() == before)
      threshold_ *= 2;
    else
      threshold_ = dead_.size() > kFirstSweepThreshold ? static_cast<std::uint32_t>(dead_.size())
                                                       : kFirstSweepThreshold;
  }

  std::unordered_map<const TlRttiObject*, TlGuardEntry*> live_;
  std::vector<TlGuardEntry*> dead_;
  std::uint32_t threshold_ = kFirstSweepThreshold;
};

}  // namespace

void TlGuardedPtrBase::acquire(TlRttiObject* object) {
  if (object == nullptr) {
    entry_ = nullptr;
    return;
  }
  entry_ = TlGlobalStatic<GuardRegistry>::instance().acquire(object);
  ++entry_->count;
}

void TlGuardedPtrBase::reset(TlRttiObject* object) {
  TlGuardEntry* old = entry_;
  acquire(object);  // first: resetting to the same object keeps its entry
  releaseEntry(old);
}

void TlGuardedPtrBase::releaseEntry(TlGuardEntry* entry) {
  if (entry == nullptr) return;
  if (--entry->count != 0) return;
  if (GuardRegistry* registry = TlGlobalStatic<GuardRegistry>::alive())
    registry->unused(entry);
  else
    freeEntry(entry);  // the registry is gone: nobody else knows this entry
}

void tlGuardObjectDestroyed(const TlRttiObject* object) {
  if (GuardRegistry* registry = TlGlobalStatic<GuardRegistry>::alive()) registry->objectDestroyed(object);
}

TlGuardRegistryStats tlGuardRegistryStats() {
  if (GuardRegistry* registry = TlGlobalStatic<GuardRegistry>::alive()) return registry->stats();
  return {0, 0, kFirstSweepThreshold};
}
