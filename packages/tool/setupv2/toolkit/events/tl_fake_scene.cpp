/*
 * Implements the test scene behind TlEventSceneAccess. Items register themselves with their scene
 * and parent when built, and unregister when destroyed, deleting their children first. Access
 * casts the opaque objects back to Scene, View and Item to answer the dispatcher's queries. The
 * hit test flattens the tree into paint order and walks it backwards, so results come out topmost
 * first. Each offer to a view, scene or item handler appends "who:EventClass" to the log, when one
 * is set, and accepts the event when that object's predicate returns true.
 */
#include "toolkit/events/tl_fake_scene.h"

#include <algorithm>

namespace fake {

// Item gets a zero type code and no registration. Only the two toolkit-named subclasses are
// registered by name.
TL_DEFINE_CLASS(Item, TlRttiObject, 0)
TL_DEFINE_CLASS(TlWidgetItem, Item, tlTypeCode("WTIM"))
TL_DEFINE_CLASS(TlFrameWindow, TlWidgetItem, tlTypeCode("FWOW"))
TL_REGISTER_CLASS(TlWidgetItem)
TL_REGISTER_CLASS(TlFrameWindow)

std::string className(const TlRttiObject* object) {
  // Each code unit of the class name is narrowed to a char to build the std::string used in log
  // entries.
  const TlString& name = object->classInfo()->name();
  std::string out;
  for (std::int32_t i = 0; i < name.length(); ++i) out += static_cast<char>(name.at(i));
  return out;
}

Item::Item(Scene* s, std::string n, RectF r, Item* p) : name(std::move(n)), rect(r), parent(p), scene(s) {
  if (scene != nullptr) scene->items.push_back(this);
  if (parent != nullptr) parent->children.push_back(this);
}

Item::~Item() {
  // Children are deleted from a copy of the list. Each child's destructor erases itself from
  // this->children, which would disturb iteration over the live vector.
  for (Item* child : std::vector<Item*>(children)) delete child;
  if (parent != nullptr) parent->children.erase(std::find(parent->children.begin(), parent->children.end(), this));
  if (scene != nullptr) {
    scene->items.erase(std::find(scene->items.begin(), scene->items.end(), this));
    // The mouse grabber, focus and role slots are cleared so that none of them is left pointing at
    // a deleted item.
    if (scene->grabber == this) scene->grabber = nullptr;
    if (scene->focus == this) scene->focus = nullptr;
    for (Item*& role : scene->roles)
      if (role == this) role = nullptr;
  }
}

namespace {

Item* asItem(TlRttiObject* o) { return static_cast<Item*>(o); }

std::vector<Item*> bottomFirst(const std::vector<Item*>& siblings) {
  std::vector<Item*> sorted = siblings;
  // stable_sort keeps creation order among equal z. Of two siblings with z 0, the one added later
  // paints later and is hit first.
  std::stable_sort(sorted.begin(), sorted.end(), [](Item* a, Item* b) { return a->z < b->z; });
  return sorted;
}

// Paint order: a parent before its children, siblings bottom first.
void paintOrder(const std::vector<Item*>& siblings, std::vector<Item*>* out) {
  // Example: top-level A (z 0) with child C, and top-level B (z 1), gives A, C, B. Walked in
  // reverse, a point inside all three finds B, C, A.
  for (Item* item : bottomFirst(siblings)) {
    out->push_back(item);
    paintOrder(item->children, out);
  }
}

bool contains(const RectF& r, PointF p) {
  // The test is half-open: a 10x10 rect at (0, 0) contains x from 0 up to, but not including, 10.
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

void handle(Log* log, const std::string& who, TlSceneEvent* event, const Accepts& accepts) {
  if (log != nullptr) log->push_back(who + ":" + className(event));
  // A null predicate never accepts. The log entry is written even when the event is not accepted.
  if (accepts && accepts(event)) event->accept();
}

}  // namespace

TlRttiObject* Access::sceneOfView(TlRttiObject* view) { return static_cast<View*>(view)->scene; }

void Access::offerToViewHandler(TlRttiObject* view, TlSceneEvent* event) {
  View* v = static_cast<View*>(view);
  handle(v->log, "view", event, v->accepts);
  if (v->onEvent) v->onEvent(event);
}

PointF Access::mapViewToScene(TlRttiObject* view, PointF p) {
  View* v = static_cast<View*>(view);
  // Example: offset (100, 20) maps view point (5, 5) to scene point (105, 25).
  return PointF{p.x + v->offset.x, p.y + v->offset.y};
}

void Access::offerToSceneHandler(TlRttiObject* scene, TlSceneEvent* event) {
  Scene* s = static_cast<Scene*>(scene);
  // A wrapped accepted-event notice also records its payload before the normal logging.
  if (auto* wrapped = tlObjectCast<TlEventAcceptedEvent>(event)) s->accepted.push_back(wrapped->acceptedEvent);
  handle(s->log, "scene", event, s->accepts);
}

TlRttiObject* Access::mouseGrabber(TlRttiObject* scene) { return static_cast<Scene*>(scene)->grabber; }
TlRttiObject* Access::keyboardGrabber(TlRttiObject* scene) { return static_cast<Scene*>(scene)->keyboardGrabber; }
TlRttiObject* Access::focusItem(TlRttiObject* scene) { return static_cast<Scene*>(scene)->focus; }

TlRttiObject* Access::roleItem(TlRttiObject* scene, int slot) {
  // Slots outside 0..14 give null instead of reading past the 15-entry roles array.
  return slot >= 0 && slot < 15 ? static_cast<Scene*>(scene)->roles[slot] : nullptr;
}

void Access::itemsAt(TlRttiObject* scene, PointF p, std::vector<TlRttiObject*>* out) {
  out->clear();
  std::vector<Item*> topLevel;
  // Only parentless items start the walk; paintOrder reaches the rest through their children
  // lists.
  for (Item* item : static_cast<Scene*>(scene)->items)
    if (item->parent == nullptr) topLevel.push_back(item);
  std::vector<Item*> order;
  paintOrder(topLevel, &order);
  // Every item whose rect contains the point is listed, whatever its state or flags; choosing
  // among them is left to the caller.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (contains((*it)->rect, p)) out->push_back(*it);
}

TlRttiObject* Access::sceneOfItem(TlRttiObject* item) { return asItem(item)->scene; }
TlRttiObject* Access::parentItem(TlRttiObject* item) { return asItem(item)->parent; }

void Access::childrenTopmostFirst(TlRttiObject* item, std::vector<TlRttiObject*>* out) {
  out->clear();
  std::vector<Item*> sorted = bottomFirst(asItem(item)->children);
  // Reversing the bottom-first order gives the highest z first and, among equal z, the item added
  // last first.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) out->push_back(*it);
}

std::uint32_t Access::itemFlags(TlRttiObject* item) { return asItem(item)->flags; }
std::uint32_t Access::itemState(TlRttiObject* item) { return asItem(item)->state; }
bool Access::itemHasFocus(TlRttiObject* item) { return asItem(item)->focused; }

PointF Access::mapSceneToItem(TlRttiObject* item, PointF p) {
  // Rects are in scene coordinates, so an item position is the scene point minus the rect's
  // top-left corner. Example: scene (15, 8) in a rect at (10, 5) maps to (5, 3).
  return PointF{p.x - asItem(item)->rect.x, p.y - asItem(item)->rect.y};
}

std::int32_t Access::itemHandlerRoutes(TlRttiObject* item) { return asItem(item)->routes; }

void Access::offerToItemHandler(TlRttiObject* item, TlSceneEvent* event) {
  Item* i = asItem(item);
  // An item without a scene logs nothing but still runs its predicate and onEvent.
  handle(i->scene != nullptr ? i->scene->log : nullptr, i->name, event, i->accepts);
  if (i->onEvent) i->onEvent(event);
}

}  // namespace fake
