// Process-wide singletons that are created on first use and destroyed at
// exit, in reverse order of creation.
//
// Creation is race-tolerant: a candidate is built and published with one
// compare-and-exchange; when another thread published first, the candidate
// is destroyed and the published one is used. Destruction runs from an exit
// handler registered at publication, so singletons go in reverse order of
// creation (and interleaved correctly with static objects made before them).
//
// After the exit handler has run, alive() is null: code that may run during
// static destruction (destructors of guarded pointers, objects) asks alive()
// instead of instance() and copes with null.
//
// Thread rules: instance() and alive() are safe on any thread; what the
// singleton itself allows is its own contract.
#pragma once

#include <atomic>
#include <cstdlib>

template <class T>
class TlGlobalStatic {
 public:
  static T& instance() {
    T* current = slot().load(std::memory_order_acquire);
    if (current != nullptr) return *current;
    T* candidate = new T();
    T* expected = nullptr;
    if (slot().compare_exchange_strong(expected, candidate, std::memory_order_acq_rel)) {
      std::atexit(&destroy);
      return *candidate;
    }
    delete candidate;
    return *expected;
  }

  static T* alive() { return slot().load(std::memory_order_acquire); }

 private:
  static std::atomic<T*>& slot() {
    static std::atomic<T*> published{nullptr};
    return published;
  }
  static void destroy() {
    T* current = slot().exchange(nullptr, std::memory_order_acq_rel);
    delete current;
  }
};
