// Process-wide singletons of the resource layer, made on first use.
//
// Two threads racing to make the first instance both build one; the
// compare-and-exchange picks the winner and the loser deletes its own. Each
// instance is deleted at process exit, in the reverse order of creation
// (the C runtime runs exit handlers last-registered first).
//
// Thread rules: instance() is safe on any thread; the object it returns
// has its own rules.
#pragma once

#include <atomic>
#include <cstdlib>

template <class T>
class TlSingleton {
 public:
  static T* instance() {
    T* current = slot_.load(std::memory_order_acquire);
    if (current != nullptr) return current;
    T* made = new T;
    T* expected = nullptr;
    if (slot_.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
      std::atexit(&TlSingleton::destroy);
      return made;
    }
    delete made;
    return expected;
  }

 private:
  static void destroy() { delete slot_.exchange(nullptr, std::memory_order_acq_rel); }

  static inline std::atomic<T*> slot_{nullptr};
};
