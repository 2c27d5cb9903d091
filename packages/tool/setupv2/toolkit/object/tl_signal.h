// TlSignal<Args...>: a list of connections to member operations of toolkit
// objects, called in connection order by emit().
//
//   TlSignal<> timeout;
//   timeout.connect(checker, &Relay::onTimeout);   // void Relay::onTimeout()
//   timeout.emit();
//
// Each connection holds a guarded reference to its receiver (a class
// derived from TlRttiObject, non-virtually) and the member operation (any
// member pointer, including those of classes with several bases). A
// receiver that no longer exists is skipped when emitting, and its
// connections are purged before the next connection is added.
//
// Emission walks a snapshot of the list (the list is shared copy-on-write),
// so a slot may connect, disconnect, delete a receiver, or delete the
// object that owns the signal (the signal itself) while it is being
// emitted: the remaining receivers of the snapshot that are still alive are
// called, and nothing of the destroyed signal is touched afterwards.
//
// Connecting the same receiver and operation twice makes two connections.
//
// Thread rules: UI thread only.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_rtti_object.h"

template <class... Args>
class TlSignal {
 public:
  TlSignal() = default;
  TlSignal(const TlSignal&) = delete;
  TlSignal& operator=(const TlSignal&) = delete;

  template <class R>
  void connect(R* receiver, void (R::*method)(Args...)) {
    if (receiver == nullptr || method == nullptr) return;
    std::vector<Connection>& list = writable();
    purgeDead(list);
    Connection c;
    c.receiver = TlGuardedPtr<TlRttiObject>(static_cast<TlRttiObject*>(receiver));
    storeMethod(c, method);
    c.thunk = &callMember<R>;
    list.push_back(c);
  }

  // Removes every connection of |receiver|.
  void disconnect(const TlRttiObject* receiver) {
    removeIf([receiver](const Connection& c) { return c.receiver.object() == receiver; });
  }
  // Removes the connections of |receiver| to |method|.
  template <class R>
  void disconnect(R* receiver, void (R::*method)(Args...)) {
    Connection probe;
    storeMethod(probe, method);
    const TlRttiObject* object = static_cast<const TlRttiObject*>(receiver);
    const Thunk thunk = &callMember<R>;
    removeIf([&](const Connection& c) {
      return c.receiver.object() == object && c.thunk == thunk &&
             std::memcmp(c.method, probe.method, sizeof probe.method) == 0;
    });
  }
  void disconnectAll() { list_.reset(); }

  // Connections whose receiver is still alive.
  int connectionCount() const {
    int n = 0;
    if (list_)
      for (const Connection& c : *list_) n += c.receiver.object() != nullptr ? 1 : 0;
    return n;
  }

  void emit(Args... args) const {
    if (!list_) return;
    // The snapshot keeps the list alive even if a slot destroys this signal.
    const std::shared_ptr<const std::vector<Connection>> snapshot = list_;
    for (const Connection& c : *snapshot) {
      if (TlRttiObject* receiver = c.receiver.object()) c.thunk(receiver, c.method, args...);
    }
  }

 private:
  using Thunk = void (*)(TlRttiObject*, const unsigned char*, Args...);
  static constexpr std::size_t kMethodBytes = 4 * sizeof(void*);

  struct Connection {
    TlGuardedPtr<TlRttiObject> receiver;
    alignas(void*) unsigned char method[kMethodBytes] = {};
    Thunk thunk = nullptr;
  };

  template <class R>
  static void storeMethod(Connection& c, void (R::*method)(Args...)) {
    static_assert(sizeof(method) <= kMethodBytes, "member pointer larger than expected");
    std::memcpy(c.method, &method, sizeof(method));
  }

  template <class R>
  static void callMember(TlRttiObject* receiver, const unsigned char* stored, Args... args) {
    void (R::*method)(Args...);
    std::memcpy(&method, stored, sizeof(method));
    (static_cast<R*>(receiver)->*method)(args...);
  }

  std::vector<Connection>& writable() {
    if (!list_)
      list_ = std::make_shared<std::vector<Connection>>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<std::vector<Connection>>(*list_);
    return *list_;
  }

  static void purgeDead(std::vector<Connection>& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].receiver.object() != nullptr) {
        if (kept != i) list[kept] = list[i];
        ++kept;
      }
    list.resize(kept);
  }

  template <class Pred>
  void removeIf(Pred pred) {
    if (!list_) return;
    std::vector<Connection>& list = writable();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!pred(list[i])) {
        if (kept != i) list[kept] = list[i];
        ++kept;
      }
    list.resize(kept);
  }

  std::shared_ptr<std::vector<Connection>> list_;
};
