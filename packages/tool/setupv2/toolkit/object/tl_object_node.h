// TlObjectNode: parent/child ownership for the toolkit's long-lived objects
// (scene, view, windows, timers, animations, the application object).
//
// A node owns its children. setParent(p) moves the node to the end of p's
// children (null: no parent); it does nothing when p is the node itself or
// already its parent. A node cannot be made a child of its own descendant:
// that request is refused (it would make a cycle that no one frees).
//
// Destroying a node, in this order:
//  (a) every pointer variable watching the node is set to null (tlWatch);
//  (b) every child is detached (its parent becomes null) and destroyed
//      through its deleting destructor, in list order;
//  (c) the node leaves its own parent's list.
// So a child must have been made with new; deleting a child directly is
// fine too (it leaves its parent's list).
//
// Watched pointers: tlWatch(&variable) enters the variable under the
// address it currently holds; when the node at that address is destroyed
// (or tlClearWatchers(address) is called) the variable is set to null.
// A node clears the watchers of its own (TlObjectNode) address: watch a
// variable of type TlObjectNode* or of a class whose address equals its
// node's, or call tlClearWatchers yourself from the class's destructor.
// A watched variable must be unwatched before it goes away.
//
// Thread rules: UI thread only.
#pragma once

#include <vector>

#include "toolkit/core/tl_string.h"

class TlObjectNode {
 public:
  TlObjectNode() = default;
  explicit TlObjectNode(TlObjectNode* parent) { setParent(parent); }
  TlObjectNode(const TlObjectNode&) = delete;
  TlObjectNode& operator=(const TlObjectNode&) = delete;
  virtual ~TlObjectNode();

  void setParent(TlObjectNode* parent);
  TlObjectNode* parent() const { return parent_; }
  // In insertion order. Valid until the next change of the tree. While the
  // node is being destroyed, children already gone read as null.
  const std::vector<TlObjectNode*>& children() const { return children_; }

  const TlString& objectName() const { return objectName_; }
  void setObjectName(const TlString& name) { objectName_ = name; }

 private:
  void leaveParent();

  TlObjectNode* parent_ = nullptr;
  TlString objectName_;
  // While the node destroys its children, a child that leaves early (a
  // sibling deleted it) leaves a null slot instead of shifting the list.
  std::vector<TlObjectNode*> children_;
  bool destroyingChildren_ = false;
};

// |variable| holds the address of the watched object (or null: nothing).
void tlWatchAddress(void** variable);
void tlUnwatchAddress(void** variable);
// Sets every variable watching |object| to null and forgets them.
void tlClearWatchers(const void* object);

template <class T>
void tlWatch(T** variable) {
  tlWatchAddress(reinterpret_cast<void**>(variable));
}
template <class T>
void tlUnwatch(T** variable) {
  tlUnwatchAddress(reinterpret_cast<void**>(variable));
}
