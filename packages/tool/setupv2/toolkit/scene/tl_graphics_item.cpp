/*
 * Implements the scene item: a node in a parent and child tree with a position, a local rect, a z
 * value, flags and state bits, belonging to at most one TlGraphicsScene. Each setter first passes
 * the requested value through itemChange, which may adjust it, then stores it, and then tells
 * itemChanged and the registered listeners. Geometry and stacking changes only mark the cached
 * scene transform, children rect, depth and child order dirty; these are computed again on the
 * next read. Every item gets a process-wide serial that fromSerial resolves while the item lives,
 * and repaints go to the scene as invalidated areas or scheduled item updates.
 */
#include "toolkit/scene/tl_graphics_item.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/layout/tl_anchors.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_item_diagnostic.h"
#include "toolkit/scene/tl_item_event_handler.h"
#include "toolkit/scene/tl_item_property_registry.h"
#include "toolkit/scene/tl_rect_ops.h"
#include "toolkit/scene/tl_scene_painter.h"

TL_DEFINE_CLASS(TlGraphicsItem, TlRttiObject, tlTypeCode("ITEM"))
TL_REGISTER_CLASS(TlGraphicsItem)

namespace {

// Serials count up from 1. items holds only living items, because the constructor inserts each one
// and the destructor erases it.
struct SerialMap {
  std::uint32_t next = 1;
  std::unordered_map<std::uint32_t, TlGraphicsItem*> items;
};

SerialMap& serials() {
  static SerialMap* map = new SerialMap();  // outlives items destroyed at exit
  return *map;
}

TlVariant pointValue(const PointF& p) {
  TlVariant v;
  v.setPointF(p);
  return v;
}
TlVariant rectValue(const RectF& r) {
  TlVariant v;
  v.setRectF(r);
  return v;
}
TlVariant pointerValue(void* p) {
  TlVariant v;
  v.setPointer(p);
  return v;
}

}  // namespace

// A new item starts visible and enabled, with every lazy cache marked dirty, so the first read
// computes it. A parent takes precedence over |scene|: the item reaches the parent's scene through
// setParentItem.
TlGraphicsItem::TlGraphicsItem(TlGraphicsItem* parent, TlGraphicsScene* scene)
    : state_(StateVisible | StateEnabled | StateChildrenRectDirty | StateSceneTransformDirty |
             StateZOrderDirty) {
  SerialMap& map = serials();
  serial_ = map.next++;
  map.items[serial_] = this;
  if (parent != nullptr) {
    setParentItem(parent);
  } else if (scene != nullptr) {
    scene->addItem(this);
  }
}

TlGraphicsItem::~TlGraphicsItem() {
  // This bit is set first, so the setters reached during teardown (setParentItem, setGeometryRect,
  // update and the others) return early. It also stops children that detach from sending
  // child-removed changes back to this item.
  state_ |= StateBeingDestroyed;
  // Each watched pointer variable is set to null, so whoever holds it sees that the item is gone.
  for (TlGraphicsItem** variable : watchers_) *variable = nullptr;
  watchers_.clear();
  notifyListeners(TlListenDestroyed, TlVariant(), TlVariant());
  listeners_.clear();

  // Nobody may keep this item as a focus proxy, nor be one for it.
  for (TlGraphicsItem* referrer : focusProxyReferrers_) referrer->focusProxy_ = nullptr;
  focusProxyReferrers_.clear();
  // This also takes the item off its own proxy's referrer list.
  setFocusProxy(nullptr);

  while (!children_.empty()) delete children_.back();

  // Anchors unregister from the items they follow before this item leaves.
  anchors_.reset();

  // The children are gone by this point. With a scene, removeItem does the unparenting, as noted
  // in setParentItem, so detachFromParent runs directly only for an item outside any scene.
  if (scene_ != nullptr) {
    scene_->removeItem(this);
  } else if (parent_ != nullptr) {
    detachFromParent();
  }
  shape_.reset();
  delete eventHandler_;
  eventHandler_ = nullptr;
  // The list is swapped into a local first, so changes a link makes to animations_ during
  // targetItemDestroyed cannot disturb this loop.
  std::vector<TlItemAnimationLink*> animations;
  animations.swap(animations_);
  for (TlItemAnimationLink* animation : animations) animation->targetItemDestroyed(this);
  // The serial is erased last, so fromSerial still finds the item throughout its teardown.
  serials().items.erase(serial_);
}

// Returns null for a serial that was never issued or whose item has been destroyed.
TlGraphicsItem* TlGraphicsItem::fromSerial(std::uint32_t serial) {
  auto& items = serials().items;
  auto it = items.find(serial);
  return it == items.end() ? nullptr : it->second;
}

// ---- virtual defaults ----

RectF TlGraphicsItem::boundingRect() const { return rect_; }

// An empty explicit geometry means none was set, and the local rect is returned instead.
RectF TlGraphicsItem::geometry() const { return tlIsEmpty(explicitGeometry_) ? rect_ : explicitGeometry_; }

void TlGraphicsItem::setGeometryRect(const RectF& geometry) {
  // The fuzzy comparison keeps tiny floating-point differences from causing a geometry change and
  // a repaint.
  if ((state_ & StateBeingDestroyed) != 0 || tlFuzzyEqual(geometry, explicitGeometry_)) return;
  prepareGeometryChange();
  explicitGeometry_ = geometry;
  sceneChanged();
  update(geometry);
}

void TlGraphicsItem::paint(TlScenePainter&, const TlPaintOption&) {}

// Joins names with dots from the top-level item down, for example root.group.inner. An unnamed
// level leaves an empty part between two dots.
TlString TlGraphicsItem::objectPath() const {
  if (parent_ == nullptr) return name_;
  TlString path = parent_->objectPath();
  path += WChar('.');
  path += name_;
  return path;
}

TlVariant TlGraphicsItem::itemChange(std::int32_t, const TlVariant& value) { return value; }

void TlGraphicsItem::itemChanged(std::int32_t change, const TlVariant& newValue, const TlVariant& oldValue) {
  if (scene_ != nullptr) scene_->itemChangeHook(this, change, newValue, oldValue);
}

// A registered class property goes through its setter, and one without a setter is ignored, though
// the call still returns true. Any other name goes into the item's own map and replaces an older
// value.
bool TlGraphicsItem::setProperty(const TlString& name, const TlVariant& value) {
  registerProperties();
  if (const TlItemProperty* p = TlItemPropertyRegistry::instance().find(classInfo(), name)) {
    if (p->setter != nullptr) p->setter(this, value);
    return true;
  }
  properties_[name] = value;
  return true;
}

// Unlike setProperty, emplace keeps a value that is already stored, so only new dynamic names are
// set here. Registered properties still go through their setter.
bool TlGraphicsItem::addProperty(const TlString& name, const TlVariant& value) {
  registerProperties();
  if (const TlItemProperty* p = TlItemPropertyRegistry::instance().find(classInfo(), name)) {
    if (p->setter != nullptr) p->setter(this, value);
    return true;
  }
  properties_.emplace(name, value);
  return true;
}

bool TlGraphicsItem::hasProperty(const TlString& name) const {
  // registerProperties is not const; it only fills the shared registry once, hence the cast.
  const_cast<TlGraphicsItem*>(this)->registerProperties();
  return TlItemPropertyRegistry::instance().find(classInfo(), name) != nullptr ||
         properties_.count(name) != 0;
}

// The function-local static runs the lambda once per process, adding an opacity property under
// TlGraphicsItem's class info. Every later call just returns the stored true.
bool TlGraphicsItem::registerProperties() {
  static const bool registered = [] {
    TlItemProperty opacity;
    opacity.getter = [](const TlGraphicsItem* item) {
      TlVariant v;
      v.setDouble(item->opacity());
      return v;
    };
    opacity.setter = [](TlGraphicsItem* item, const TlVariant& value) {
      item->setOpacity(value.toDouble());
    };
    TlItemPropertyRegistry::instance().add(TlGraphicsItem::staticClassInfo(), TlString(KW("opacity")),
                                           opacity);
    return true;
  }();
  return registered;
}

TlVariant TlGraphicsItem::property(const TlString& name) const {
  const_cast<TlGraphicsItem*>(this)->registerProperties();
  if (const TlItemProperty* p = TlItemPropertyRegistry::instance().find(classInfo(), name)) {
    return p->getter != nullptr ? p->getter(this) : TlVariant();
  }
  auto it = properties_.find(name);
  return it == properties_.end() ? TlVariant() : it->second;
}

// ---- tree ----

void TlGraphicsItem::setParentItem(TlGraphicsItem* parent) {
  // Nothing happens when the parent does not change or when this item is being destroyed.
  if (parent == parent_ || (state_ & StateBeingDestroyed) != 0) return;
  // Rejects a cycle: making an item a child of itself or of its own descendant would loop the
  // parent chain.
  if (parent == this || (parent != nullptr && isAncestorOf(parent))) {
    tlItemDiagnostic(name_ + TlString(KW(" cannot become a child of itself or of its own descendant.")));
    return;
  }
  if (parent != nullptr && (parent->state_ & StateBeingDestroyed) != 0) return;

  // The item follows its new parent's scene. Taken out of its parent, it stays in its current
  // scene as a top-level item.
  TlGraphicsScene* newScene = parent != nullptr ? parent->scene_ : scene_;
  // The area the subtree covers is invalidated here, before the move, and again at the end, at its
  // new place.
  updateSubtree();
  if (scene_ != nullptr && scene_ != newScene) scene_->removeItem(this);  // also unparents
  if (parent_ != nullptr) detachFromParent();
  if (scene_ != nullptr) scene_->invalidatePointCache();

  parent_ = parent;
  if (parent != nullptr) {
    // The sibling index continues after the last child's, so insertion order breaks z ties when
    // items are stacked; sortChildrenOf renumbers the indices from 0 later.
    siblingIndex_ = parent->children_.empty() ? 0 : parent->children_.back()->siblingIndex_ + 1;
    parent->children_.push_back(this);
    // parent_ is already set, so this walk marks the new parent and its ancestors.
    markAncestorsChildrenRectDirty();
    parent->itemChange(TlItemChildAdded, pointerValue(this));
    parent->itemChanged(TlItemChildAdded, pointerValue(this), TlVariant());
  } else if (scene_ != nullptr) {
    // A top-level item takes a fresh scene sequence, which stackingPath uses to order top-level
    // items of equal z.
    sceneSequence_ = scene_->nextSequence_++;
  }
  // Scene transforms, stacking and depth all depend on the parent chain, so the whole subtree must
  // compute them again.
  markSubtreeDirty(StateSceneTransformDirty | StateZOrderDirty);
  if (newScene != nullptr && scene_ != newScene) newScene->addItem(this);
  updateSubtree();
}

void TlGraphicsItem::detachFromParent() {
  TlGraphicsItem* old = parent_;
  if (old == nullptr) return;
  auto it = std::find(old->children_.begin(), old->children_.end(), this);
  if (it != old->children_.end()) old->children_.erase(it);
  // parent_ is still set here, so the walk reaches the old parent and its ancestors before the
  // link is cut.
  markAncestorsChildrenRectDirty();
  parent_ = nullptr;
  siblingIndex_ = -1;
  markSubtreeDirty(StateSceneTransformDirty | StateZOrderDirty);
  // A parent that is being destroyed is not told, because its own destructor is what is deleting
  // its children.
  if ((old->state_ & StateBeingDestroyed) == 0) {
    old->itemChange(TlItemChildRemoved, pointerValue(this));
    old->itemChanged(TlItemChildRemoved, pointerValue(this), TlVariant());
  }
}

TlGraphicsItem* TlGraphicsItem::topLevelItem() {
  TlGraphicsItem* item = this;
  while (item->parent_ != nullptr) item = item->parent_;
  return item;
}

// Stable, so equal z keeps the current order, and the indices are then renumbered. For example, z
// values {0, 5, 0} sort to first, third, second, with indices 0, 1 and 2.
void TlGraphicsItem::sortChildrenOf(std::vector<TlGraphicsItem*>& children) {
  std::stable_sort(children.begin(), children.end(), [](const TlGraphicsItem* a, const TlGraphicsItem* b) {
    return a->zValue_ < b->zValue_;
  });
  std::int32_t index = 0;
  for (TlGraphicsItem* child : children) child->siblingIndex_ = index++;
}

// The children are sorted lazily: setZValue on a child only marks the parent's order dirty.
const std::vector<TlGraphicsItem*>& TlGraphicsItem::sortedChildren() {
  if ((state_ & StateChildrenOrderDirty) != 0) {
    sortChildrenOf(children_);
    state_ &= ~StateChildrenOrderDirty;
  }
  return children_;
}

std::int32_t TlGraphicsItem::depth() {
  // A depth_ below zero means it is unknown (markSubtreeDirty resets it); the parent's depth is
  // computed the same way and cached as well.
  if (depth_ < 0) depth_ = parent_ == nullptr ? 0 : parent_->depth() + 1;
  return depth_;
}

bool TlGraphicsItem::isAncestorOf(const TlGraphicsItem* item) const {
  if (item == nullptr) return false;
  // The walk starts at the item's parent, so an item is never its own ancestor.
  for (const TlGraphicsItem* p = item->parent_; p != nullptr; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

// ---- geometry ----

void TlGraphicsItem::prepareGeometryChange() {
  // Runs once per pending round: the bit stays set until the scene's flush clears it. The old area
  // is invalidated before the geometry changes.
  if (scene_ == nullptr || (state_ & StateGeometryChangePending) != 0) return;
  state_ |= StateGeometryChangePending;
  scene_->notePending(this);  // so that the flush clears the bit again
  scene_->invalidate(subtreeSceneRect());
}

void TlGraphicsItem::setPos(const PointF& requested) {
  if ((state_ & StateBeingDestroyed) != 0) return;
  // itemChange may replace the requested point, and its result is what gets stored and compared.
  PointF pos = itemChange(TlItemPositionChange, pointValue(requested)).toPointF();
  if (tlFuzzyEqual(pos, pos_)) return;
  prepareGeometryChange();
  PointF oldPos = pos_;
  RectF oldScene = sceneBoundingRect();
  pos_ = pos;
  // The position is kept both in pos_ and as the translation of transform_, which scene transforms
  // and children rects are built from.
  transform_.setTranslation(pos.x, pos.y);
  markSubtreeDirty(StateSceneTransformDirty);
  markAncestorsChildrenRectDirty();
  sceneChanged();
  notifyListeners(TlListenSceneGeometry, rectValue(sceneBoundingRect()), rectValue(oldScene));
  notifyListeners(TlListenPosition, pointValue(pos_), pointValue(oldPos));
  // This bit keeps an itemChanged override that moves the item again from calling itemChanged a
  // second time from within.
  if ((state_ & StateInGeometryChange) == 0) {
    state_ |= StateInGeometryChange;
    itemChanged(TlItemPositionChange, pointValue(pos_), pointValue(oldPos));
    state_ &= ~StateInGeometryChange;
  }
  // Children move along: repaint where the whole subtree is now. A move
  // keeps the item's cached pixels; the painter redraws them itself when
  // the move is not by whole device pixels.
  if (scene_ != nullptr) scene_->invalidate(subtreeSceneRect());
  repaint();
}

void TlGraphicsItem::setRect(const RectF& requested) {
  if ((state_ & StateBeingDestroyed) != 0) return;
  RectF rect = itemChange(TlItemGeometryChange, rectValue(requested)).toRectF();
  // The value after itemChange is compared fuzzily, so a rect within tolerance of the current one
  // changes nothing.
  if (tlFuzzyEqual(rect, rect_)) return;
  prepareGeometryChange();
  RectF oldRect = rect_;
  RectF oldScene = sceneBoundingRect();
  rect_ = rect;
  markAncestorsChildrenRectDirty();
  sceneChanged();
  notifyListeners(TlListenSceneGeometry, rectValue(sceneBoundingRect()), rectValue(oldScene));
  if ((state_ & StateInGeometryChange) == 0) {
    state_ |= StateInGeometryChange;
    itemChanged(TlItemGeometryChange, rectValue(rect_), rectValue(oldRect));
    state_ &= ~StateInGeometryChange;
  }
  // Unlike setPos, which only calls repaint and keeps the cached pixels, a rect change calls
  // update, which drops the paint cache.
  update();
}

// The position is set first, then a rect at the local origin, so width and height never move the
// item.
void TlGraphicsItem::setGeometry(double x, double y, double width, double height) {
  setPos(PointF{x, y});
  setRect(RectF{0, 0, width, height});
}

const TlTransform& TlGraphicsItem::sceneTransform() const {
  if ((state_ & StateSceneTransformDirty) != 0) {
    // Local transform first, then the parent's: a point maps through transform_ and then through
    // the parent's scene transform, computed recursively. The geometry test traces this order.
    sceneTransform_ = parent_ == nullptr ? transform_ : transform_ * parent_->sceneTransform();
    const_cast<TlGraphicsItem*>(this)->state_ &= ~StateSceneTransformDirty;
  }
  return sceneTransform_;
}

PointF TlGraphicsItem::mapFromScene(const PointF& scenePoint) const {
  return sceneTransform().inverted().map(scenePoint);
}

RectF TlGraphicsItem::childrenBoundingRect() const {
  if ((state_ & StateChildrenRectDirty) != 0) {
    RectF united;
    for (const TlGraphicsItem* child : children_) {
      // Each child's own rect, united with its descendants' rect and mapped through the child's
      // transform into this item's coordinates. tlUnited with an empty rect returns the other one,
      // so the first child starts the union.
      RectF own = tlUnited(child->boundingRect(), child->childrenBoundingRect());
      united = tlUnited(united, child->transform_.mapRect(own));
    }
    childrenRect_ = united;
    const_cast<TlGraphicsItem*>(this)->state_ &= ~StateChildrenRectDirty;
  }
  return childrenRect_;
}

RectF TlGraphicsItem::subtreeSceneRect() const {
  return mapRectToScene(tlUnited(boundingRect(), childrenBoundingRect()));
}

void TlGraphicsItem::markSubtreeDirty(std::uint32_t bits) {
  state_ |= bits;
  depth_ = -1;
  for (TlGraphicsItem* child : children_) child->markSubtreeDirty(bits);
}

void TlGraphicsItem::markAncestorsChildrenRectDirty() {
  for (TlGraphicsItem* p = parent_; p != nullptr; p = p->parent_) {
    if ((p->state_ & StateChildrenRectDirty) != 0) break;  // the rest is dirty already
    p->state_ |= StateChildrenRectDirty;
  }
}

void TlGraphicsItem::sceneChanged() {
  if (scene_ != nullptr) scene_->invalidatePointCache();
}

// ---- stacking ----

void TlGraphicsItem::setZValue(double z) {
  if ((state_ & StateBeingDestroyed) != 0) return;
  TlVariant requested;
  requested.setDouble(z);
  // itemChange may adjust the z, and only the adjusted value is compared with the current one.
  z = itemChange(TlItemZValueChange, requested).toDouble();
  if (z == zValue_) return;
  double old = zValue_;
  zValue_ = z;
  markSubtreeDirty(StateZOrderDirty);
  // Only the parent's order is marked, and sortedChildren sorts it again on the next read.
  if (parent_ != nullptr) parent_->state_ |= StateChildrenOrderDirty;
  sceneChanged();
  TlVariant newValue, oldValue;
  newValue.setDouble(z);
  oldValue.setDouble(old);
  itemChanged(TlItemZValueChange, newValue, oldValue);
  updateSubtree();
}

namespace {

// The stacking key of one level: (z, insertion order).
struct Level {
  double z;
  std::int64_t order;
};

// Builds the path from the top-level item down. Each level is (z, sibling index), and the top
// level uses the scene sequence in place of a sibling index.
void stackingPath(const TlGraphicsItem* item, std::vector<Level>& path, std::uint64_t sequence) {
  path.clear();
  for (const TlGraphicsItem* i = item; i != nullptr; i = i->parentItem()) {
    std::int64_t order = i->parentItem() != nullptr ? i->siblingIndex() : static_cast<std::int64_t>(sequence);
    path.push_back(Level{i->zValue(), order});
  }
  std::reverse(path.begin(), path.end());
}

// Compares level by level from the top, and at the first level that differs, the higher z wins and
// then the later order. Example: under siblings with z 10 and 5, everything in the z 10 subtree is
// above everything in the z 5 subtree, whatever their own z.
bool stackedAbove(const std::vector<Level>& a, const std::vector<Level>& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i].z != b[i].z) return a[i].z > b[i].z;
    if (a[i].order != b[i].order) return a[i].order > b[i].order;
  }
  // One is the other's ancestor: the deeper one is above.
  return a.size() > b.size();
}

// Brings the sibling indices on every level up to date, since stackingPath reads them.
void sortAncestorsChildren(TlGraphicsItem* item) {
  for (TlGraphicsItem* p = item->parentItem(); p != nullptr; p = p->parentItem()) p->sortedChildren();
}

}  // namespace

bool TlGraphicsItem::isAbove(const TlGraphicsItem* a, const TlGraphicsItem* b) {
  if (a == b || a == nullptr || b == nullptr) return false;
  TlGraphicsItem* ma = const_cast<TlGraphicsItem*>(a);
  TlGraphicsItem* mb = const_cast<TlGraphicsItem*>(b);
  sortAncestorsChildren(ma);
  sortAncestorsChildren(mb);
  std::vector<Level> pa, pb;
  // Each path starts from its own top-level item's sequence, so items in different top-level trees
  // compare by those sequences at the first level.
  stackingPath(a, pa, ma->topLevelItem()->sceneSequence_);
  stackingPath(b, pb, mb->topLevelItem()->sceneSequence_);
  return stackedAbove(pa, pb);
}

void TlGraphicsItem::sortTopmostFirst(std::vector<TlGraphicsItem*>& items) {
  if (items.size() < 2) return;
  for (TlGraphicsItem* item : items) sortAncestorsChildren(item);
  struct Keyed {
    TlGraphicsItem* item;
    std::vector<Level> path;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (TlGraphicsItem* item : items) {
    Keyed k{item, {}};
    stackingPath(item, k.path, item->topLevelItem()->sceneSequence_);
    keyed.push_back(std::move(k));
  }
  // Using stackedAbove as the less-than puts the top-most item first.
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return stackedAbove(a.path, b.path); });
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].item;
}

// ---- visibility, enabled, opacity, flags ----

void TlGraphicsItem::setVisible(bool visible) {
  if ((state_ & StateBeingDestroyed) != 0 || visible == isVisible()) return;
  // On hiding, the area is invalidated while the item still shows; on showing, only after the bit
  // is set, so the repaint covers the item in both cases.
  if (!visible) updateSubtree();
  setStateBits(StateVisible, visible);
  sceneChanged();
  if (visible) updateSubtree();
  // A hidden item cannot keep the keyboard.
  if (!visible && scene_ != nullptr && scene_->focusItem() != nullptr &&
      (scene_->focusItem() == this || isAncestorOf(scene_->focusItem()))) {
    scene_->setFocusItem(nullptr);
  }
  TlVariant newValue, oldValue;
  newValue.setBool(visible);
  oldValue.setBool(!visible);
  notifyListeners(TlListenVisibility, newValue, oldValue);
}

bool TlGraphicsItem::isVisibleTo(const TlGraphicsItem* ancestor) const {
  // The walk stops before |ancestor|, which is not itself checked. With null, every level up to
  // the top must be visible.
  for (const TlGraphicsItem* i = this; i != nullptr && i != ancestor; i = i->parent_) {
    if (!i->isVisible()) return false;
  }
  return true;
}

void TlGraphicsItem::setEnabled(bool enabled) {
  if ((state_ & StateBeingDestroyed) != 0 || enabled == isEnabled()) return;
  setStateBits(StateEnabled, enabled);
  if (eventHandler_ != nullptr) eventHandler_->setEnabled(enabled);
  // Only a focus on this very item is cleared here; unlike setVisible, descendants are not
  // checked.
  if (!enabled && scene_ != nullptr && scene_->focusItem() == this) scene_->setFocusItem(nullptr);
  update();
}

void TlGraphicsItem::setOpacity(double opacity) {
  // Clamped to 0..1 before the equality check, so asking for 1.5 on a fully opaque item changes
  // nothing.
  opacity = std::clamp(opacity, 0.0, 1.0);
  if ((state_ & StateBeingDestroyed) != 0 || opacity == opacity_) return;
  opacity_ = opacity;
  updateSubtree();
}

double TlGraphicsItem::effectiveOpacity() const {
  double result = 1.0;
  // The product of opacities up the parent chain: 0.5 inside a 0.5 parent gives 0.25.
  for (const TlGraphicsItem* i = this; i != nullptr; i = i->parent_) result *= i->opacity_;
  return result;
}

void TlGraphicsItem::setFlag(std::uint32_t mask, bool on) {
  setFlags(on ? (flags_ | mask) : (flags_ & ~mask));
}

void TlGraphicsItem::setFlags(std::uint32_t flags) {
  if ((state_ & StateBeingDestroyed) != 0) return;
  TlVariant requested;
  requested.setUInt(flags);
  // itemChange may rewrite the requested flags, and the rewritten set is what gets stored.
  flags = itemChange(TlItemFlagsChange, requested).toUInt();
  if (flags == flags_) return;
  std::uint32_t old = flags_;
  flags_ = flags;
  // Whenever ItemCachesPaint is off after the change, any cached pixels are dropped at once.
  if ((flags & ItemCachesPaint) == 0) paintCache_.reset();
  sceneChanged();
  TlVariant newValue, oldValue;
  newValue.setUInt(flags);
  oldValue.setUInt(old);
  itemChanged(TlItemFlagsChange, newValue, oldValue);
  // An item that stops being focusable while it holds the focus gives it up.
  if (scene_ != nullptr && (old & ItemIsFocusable) != 0 && (flags & ItemIsFocusable) == 0 &&
      scene_->focusItem() == this) {
    scene_->setFocusItem(nullptr);
  }
  updateSubtree();
}

void TlGraphicsItem::setAcceptedMouseButtons(std::uint32_t buttons) {
  // The accepted mouse buttons live inside state_, shifted by kButtonShift, and any bits that fall
  // outside kButtonMask are dropped.
  std::uint32_t bits = (buttons << kButtonShift) & kButtonMask;
  if ((state_ & kButtonMask) == bits) return;
  state_ = (state_ & ~kButtonMask) | bits;
  sceneChanged();
}

void TlGraphicsItem::setAcceptDrops(bool on) { setStateBits(StateAcceptsDrops, on); }

void TlGraphicsItem::setStateBits(std::uint32_t bits, bool on) {
  state_ = on ? (state_ | bits) : (state_ & ~bits);
}

// ---- shape ----

void TlGraphicsItem::setShape(const TlRegion* shape) {
  if ((state_ & StateBeingDestroyed) != 0) return;
  // Null clears a custom shape, and an equal region is no change. The region is copied, so the
  // caller keeps ownership of |shape|.
  if (shape == nullptr && !shape_) return;
  if (shape != nullptr && shape_ && *shape == *shape_) return;
  // The area is invalidated both before and after the shape changes.
  updateSubtree();
  shape_.reset(shape != nullptr ? new TlRegion(*shape) : nullptr);
  sceneChanged();
  updateSubtree();
}

bool TlGraphicsItem::containsLocal(const PointF& local) const {
  // A custom shape takes the place of the bounding rect for hit tests, in local coordinates.
  if (shape_) return shape_->contains(local);
  return tlContains(boundingRect(), local);
}

// ---- events and focus ----

void TlGraphicsItem::setEventHandler(TlItemEventHandler* handler) {
  // The item owns its handler: a new one deletes the old, and the destructor deletes the last. A
  // handler without an owner is bound to this item, and every handler takes over its enabled
  // state.
  if (handler == eventHandler_) return;
  delete eventHandler_;
  eventHandler_ = handler;
  if (handler != nullptr) {
    if (handler->owner() == nullptr) handler->setOwner(this);
    handler->setEnabled(isEnabled());
  }
}

bool TlGraphicsItem::setFocusProxy(TlGraphicsItem* proxy) {
  if (proxy == focusProxy_) return true;
  if (proxy != nullptr) {
    // A proxy must share the scene and must not lead back to this item through the proxy chain, so
    // the walk in focusTarget comes to an end.
    if (proxy == this || proxy->scene_ != scene_) return false;
    for (TlGraphicsItem* p = proxy; p != nullptr; p = p->focusProxy_) {
      if (p == this) return false;
    }
  }
  if (focusProxy_ != nullptr) {
    auto& list = focusProxy_->focusProxyReferrers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  focusProxy_ = proxy;
  // The referrer list lets the destructor of the proxy set focusProxy_ to null in every item that
  // points to it.
  if (proxy != nullptr) proxy->focusProxyReferrers_.push_back(this);
  return true;
}

TlGraphicsItem* TlGraphicsItem::focusTarget() {
  TlGraphicsItem* item = this;
  while (item->focusProxy_ != nullptr) item = item->focusProxy_;
  return item;
}

bool TlGraphicsItem::hasFocus() const {
  if (scene_ == nullptr || !scene_->hasFocus()) return false;
  TlGraphicsItem* focus = scene_->focusItem();
  // True when the scene has focus and its focus item is this item or this item's direct proxy;
  // longer proxy chains are not followed here.
  return focus != nullptr && (focus == this || focus == focusProxy_);
}

// ---- layout ----

TlAnchors* TlGraphicsItem::anchors() {
  // Created on first use and owned by the item; the destructor resets it before the item leaves
  // its parent.
  if (!anchors_) anchors_.reset(new TlAnchors(this));
  return anchors_.get();
}

// ---- repaint ----

void TlGraphicsItem::update(const RectF& localRect) {
  // The paint cache is dropped even without a scene. A null rect asks the scene to repaint the
  // whole item; any other rect is mapped to scene coordinates and invalidated.
  paintCache_.reset();
  if (scene_ == nullptr || (state_ & StateBeingDestroyed) != 0) return;
  if (tlIsNullRect(localRect)) {
    scene_->scheduleItemUpdate(this);
  } else {
    scene_->invalidate(mapRectToScene(localRect));
  }
}

void TlGraphicsItem::repaint() {
  // Unlike update, this keeps the paint cache.
  if (scene_ != nullptr && (state_ & StateBeingDestroyed) == 0) scene_->scheduleItemUpdate(this);
}

void TlGraphicsItem::dropPaintCache() { paintCache_.reset(); }

void TlGraphicsItem::updateSubtree() {
  if (scene_ == nullptr || (state_ & StateBeingDestroyed) != 0) return;
  RectF area = subtreeSceneRect();
  // Empty areas are not sent to the scene.
  if (!tlIsEmpty(area)) scene_->invalidate(area);
}

// ---- listeners, watchers, animations ----

void TlGraphicsItem::addChangeListener(TlItemChangeListener* listener, std::uint32_t mask) {
  if (listener == nullptr) return;
  // Adding a listener again widens its mask instead of adding a second entry, so each listener is
  // told at most once per change.
  for (Listener& l : listeners_) {
    if (l.listener == listener) {
      l.mask |= mask;
      return;
    }
  }
  listeners_.push_back(Listener{listener, mask});
}

void TlGraphicsItem::removeChangeListener(TlItemChangeListener* listener) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.listener == listener; }),
                   listeners_.end());
}

std::uint32_t TlGraphicsItem::changeListenerMask(const TlItemChangeListener* listener) const {
  for (const Listener& l : listeners_) {
    if (l.listener == listener) return l.mask;
  }
  return 0;
}

void TlGraphicsItem::notifyListeners(std::uint32_t maskBit, const TlVariant& newValue,
                                     const TlVariant& oldValue) {
  if (listeners_.empty()) return;
  // A listener may add or remove listeners while it is told: walk a
  // snapshot and skip those that left in the meantime.
  std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    if ((l.mask & maskBit) == 0) continue;
    if ((changeListenerMask(l.listener) & maskBit) == 0) continue;
    l.listener->itemNotified(maskBit, this, newValue, oldValue);
  }
}

void TlGraphicsItem::addWatcher(TlGraphicsItem** variable) {
  if (variable == nullptr) return;
  // Duplicates are ignored, so a single removeWatcher undoes any number of adds.
  if (std::find(watchers_.begin(), watchers_.end(), variable) == watchers_.end())
    watchers_.push_back(variable);
}

void TlGraphicsItem::removeWatcher(TlGraphicsItem** variable) {
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), variable), watchers_.end());
}

void TlGraphicsItem::addAnimation(TlItemAnimationLink* animation) {
  // Null and duplicates are ignored, so each link gets at most one targetItemDestroyed call.
  if (animation != nullptr && std::find(animations_.begin(), animations_.end(), animation) == animations_.end())
    animations_.push_back(animation);
}

void TlGraphicsItem::removeAnimation(TlItemAnimationLink* animation) {
  animations_.erase(std::remove(animations_.begin(), animations_.end(), animation), animations_.end());
}
