#include "toolkit/object/tl_object_node.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/core/tl_global_static.h"

namespace {

// Object address -> the variables watching it; a freed slot holds null and
// is reused by the next watch of that object.
class WatchMap {
 public:
  void watch(void** variable) {
    if (variable == nullptr || *variable == nullptr) return;
    std::vector<void**>& slots = map_[*variable];
    for (void**& slot : slots)
      if (slot == nullptr) {
        slot = variable;
        return;
      }
    slots.push_back(variable);
  }

  void unwatch(void** variable) {
    if (variable == nullptr) return;
    if (*variable != nullptr && forget(map_.find(*variable), variable)) return;
    // The variable was changed after it was watched: look everywhere.
    for (auto it = map_.begin(); it != map_.end(); ++it)
      if (forget(it, variable)) return;
  }

  void clear(const void* object) {
    if (map_.empty()) return;
    auto it = map_.find(object);
    if (it == map_.end()) return;
    std::vector<void**> slots;
    slots.swap(it->second);
    map_.erase(it);
    for (void** variable : slots)
      if (variable != nullptr) *variable = nullptr;
  }

 private:
  using Map = std::unordered_map<const void*, std::vector<void**>>;

  bool forget(Map::iterator it, void** variable) {
    if (it == map_.end()) return false;
    bool found = false;
    bool anyLeft = false;
    for (void**& slot : it->second) {
      if (slot == variable) {
        slot = nullptr;
        found = true;
      } else if (slot != nullptr) {
        anyLeft = true;
      }
    }
    if (found && !anyLeft) map_.erase(it);
    return found;
  }

  Map map_;
};

}  // namespace

void tlWatchAddress(void** variable) { TlGlobalStatic<WatchMap>::instance().watch(variable); }

void tlUnwatchAddress(void** variable) {
  if (WatchMap* map = TlGlobalStatic<WatchMap>::alive()) map->unwatch(variable);
}

void tlClearWatchers(const void* object) {
  if (WatchMap* map = TlGlobalStatic<WatchMap>::alive()) map->clear(object);
}

TlObjectNode::~TlObjectNode() {
  tlClearWatchers(this);
  destroyingChildren_ = true;
  // By index: a child's destructor may delete a sibling (its slot becomes
  // null) or give this node a new child (appended, destroyed in turn).
  for (std::size_t i = 0; i < children_.size(); ++i) {
    TlObjectNode* child = children_[i];
    if (child == nullptr) continue;
    children_[i] = nullptr;
    child->parent_ = nullptr;
    delete child;
  }
  children_.clear();
  leaveParent();
}

void TlObjectNode::leaveParent() {
  if (parent_ == nullptr) return;
  std::vector<TlObjectNode*>& siblings = parent_->children_;
  if (parent_->destroyingChildren_) {
    std::replace(siblings.begin(), siblings.end(), this, static_cast<TlObjectNode*>(nullptr));
  } else {
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = nullptr;
}

void TlObjectNode::setParent(TlObjectNode* parent) {
  if (parent == this || parent == parent_) return;
  // Refused: the node would own one of its ancestors.
  for (TlObjectNode* up = parent; up != nullptr; up = up->parent_)
    if (up == this) return;
  leaveParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}
