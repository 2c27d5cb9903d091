/*
 * Implements IAccessible and IEnumVARIANT over a TlAccessibleTree rebuilt by currentTree() on each
 * call, either for the window's client area (rootId_ 0) or for one container node. Most
 * IAccessible calls take one path: check connected(), build the tree, then map the client's
 * VARIANT to a node index with resolve(). The answer then comes from that node, from the window
 * itself (kSelf), or from tlAccessibleHiddenNode (kHiddenItem). Containers are handed out through
 * childVariant() as new objects, each carrying the one reference create() gives. cursor_ is the
 * only state kept between calls, and Next, Skip, Reset and Clone share it.
 */
#include "toolkit/accessibility/tl_accessible_object.h"

#include <algorithm>
#include <cmath>

#include "toolkit/accessibility/tl_accessibility.h"
#include "toolkit/accessibility/tl_oleacc.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_graphics_view.h"

namespace {

// These are resolve()'s results for "no node index", all negative so that `index < 0` covers every
// one of them. rootIndex() also returns kSelf for the window, and that -1 is what gets passed to
// tree.childrenOf.
constexpr int kSelf = -1;
constexpr int kUnknown = -2;
constexpr int kHiddenItem = -3;

BSTR toBstr(const TlString& text) {
  return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.length()));
}

// Empty text gives S_FALSE and leaves *out as the caller set it (every caller sets it to null
// first), so an empty name reads as "none". A failed allocation gives E_OUTOFMEMORY.
HRESULT answerText(const TlString& text, BSTR* out) {
  if (text.isEmpty()) return S_FALSE;
  *out = toBstr(text);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

long toLong(double v) { return static_cast<long>(std::lround(v)); }

// The roles accDoDefaultAction will click. These same three are the only roles that get an action
// word in get_accDefaultAction.
bool hasDefaultAction(TlAccessibleRole role) {
  return role == TlAccessibleRole::PushButton || role == TlAccessibleRole::CheckButton ||
         role == TlAccessibleRole::Link;
}

}  // namespace

// The object starts with refs_ at 1, so the caller owns that reference and must Release it. The
// constructor is private, so create is the only way to build one.
TlAccessibleObject* TlAccessibleObject::create(TlGraphicsView* view, HWND window, std::uint32_t rootId) {
  return new TlAccessibleObject(view, window, rootId);
}

TlAccessibleObject::TlAccessibleObject(TlGraphicsView* view, HWND window, std::uint32_t rootId)
    : view_(view), window_(window), rootId_(rootId) {}

TlAccessibleObject::~TlAccessibleObject() = default;

// ---- IUnknown / IDispatch ----

HRESULT TlAccessibleObject::QueryInterface(REFIID iid, void** out) {
  // IUnknown and IDispatch are answered with the IAccessible base, which derives from both.
  // IEnumVARIANT is answered with the other base. Both bases share refs_, so every interface
  // pointer keeps the same object alive.
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
    *out = static_cast<IAccessible*>(this);
  } else if (iid == IID_IEnumVARIANT) {
    *out = static_cast<IEnumVARIANT*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG TlAccessibleObject::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }

// Tests the value returned by the decrement rather than re-reading refs_, because after `delete
// this` the member no longer exists.
ULONG TlAccessibleObject::Release() {
  const LONG left = ::InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT TlAccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TlAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT TlAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT TlAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// ---- helpers ----

bool TlAccessibleObject::connected() const {
  // Per the header, the guarded view_ answers null once the view is gone. A scene and a living
  // window are also required, so later code may call view_.get()->scene() without a null check.
  TlGraphicsView* view = view_.get();
  return view != nullptr && view->scene() != nullptr && ::IsWindow(window_);
}

TlAccessibleTree TlAccessibleObject::currentTree() const { return tlAccessibleTreeOf(view_.get(), window_); }

// The window's own node is kSelf. A container's own node is its index in the tree, or negative
// once that node has left the tree.
int TlAccessibleObject::rootIndex(const TlAccessibleTree& tree) const {
  return rootId_ == 0 ? kSelf : tree.indexOf(rootId_);
}

// Traced cases: CHILDID_SELF on the window's object gives kSelf. CHILDID_SELF on container 10
// looks up node 10. An id of 11 that is in the tree gives its index. An id whose item still lives
// in this view's scene but is not in the tree gives kHiddenItem. A non-I4 VARIANT, any negative
// id, or an item that is gone or in another scene gives kUnknown.
int TlAccessibleObject::resolve(const TlAccessibleTree& tree, const VARIANT& child) const {
  if (child.vt != VT_I4) return kUnknown;
  if (child.lVal == CHILDID_SELF && rootId_ == 0) return kSelf;
  if (child.lVal < 0) return kUnknown;
  const auto id = child.lVal == CHILDID_SELF ? rootId_ : static_cast<std::uint32_t>(child.lVal);
  const int index = tree.indexOf(id);
  if (index >= 0) return index;
  const TlGraphicsItem* item = TlGraphicsItem::fromSerial(id);
  if (item != nullptr && item->scene() == view_.get()->scene()) return kHiddenItem;
  return kUnknown;
}

// Dialogs and panes always become objects, even with no children, as does any node that has
// children. In that case the VARIANT takes over the single reference from create().
void TlAccessibleObject::childVariant(const TlAccessibleTree& tree, int index, VARIANT* out) const {
  const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
  const bool holdsOthers = node.role == TlAccessibleRole::Dialog || node.role == TlAccessibleRole::Pane ||
                           !node.children.empty();
  if (holdsOthers) {
    out->vt = VT_DISPATCH;
    out->pdispVal = static_cast<IAccessible*>(create(view_.get(), window_, node.id));
  } else {
    out->vt = VT_I4;
    out->lVal = static_cast<LONG>(node.id);
  }
}

// Meant only for after resolve() returned kHiddenItem: it reads the id the same way resolve() did,
// so fromSerial finds the same living item.
TlAccessibleNode TlAccessibleObject::hiddenNode(const VARIANT& child) const {
  const std::uint32_t id = child.lVal == CHILDID_SELF ? rootId_ : static_cast<std::uint32_t>(child.lVal);
  return tlAccessibleHiddenNode(TlGraphicsItem::fromSerial(id));
}

// Gives the top-left of the client area in screen coordinates. accLocation adds it to node rects
// and accHitTest subtracts it from screen points.
POINT TlAccessibleObject::clientOrigin() const {
  POINT origin{0, 0};
  ::ClientToScreen(window_, &origin);
  return origin;
}

// ---- IAccessible ----

HRESULT TlAccessibleObject::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  // The window's object takes its parent from the system's object for the window (OBJID_WINDOW).
  // If tlOleacc() has no accessibleObjectFromWindow, it answers S_FALSE with no parent.
  if (rootId_ == 0) {
    const TlOleacc& oleacc = tlOleacc();
    if (oleacc.accessibleObjectFromWindow == nullptr) return S_FALSE;
    return oleacc.accessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                             reinterpret_cast<void**>(parent));
  }
  // A container's parent is the object for its parent node. If the container sits at top level or
  // has left the tree, parentId stays 0, which gives the window's object.
  const TlAccessibleTree tree = currentTree();
  const int index = tree.indexOf(rootId_);
  std::uint32_t parentId = 0;
  if (index >= 0 && tree.nodes()[static_cast<std::size_t>(index)].parent >= 0)
    parentId = tree.nodes()[static_cast<std::size_t>(tree.nodes()[static_cast<std::size_t>(index)].parent)].id;
  *parent = static_cast<IAccessible*>(create(view_.get(), window_, parentId));
  return S_OK;
}

HRESULT TlAccessibleObject::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int root = rootIndex(tree);
  // A container whose node has left the tree reports zero children with S_OK.
  if (rootId_ != 0 && root < 0) return S_OK;
  *count = static_cast<long>(tree.childrenOf(root).size());
  return S_OK;
}

HRESULT TlAccessibleObject::get_accChild(VARIANT child, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  // Only containers have an IDispatch. The object's own node, hidden items and plain child ids
  // answer S_FALSE with a null pointer.
  if (index == kSelf || index == kHiddenItem) return S_FALSE;
  VARIANT v;
  ::VariantInit(&v);
  childVariant(tree, index, &v);
  if (v.vt != VT_DISPATCH) return S_FALSE;
  *out = v.pdispVal;
  return S_OK;
}

HRESULT TlAccessibleObject::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  if (index == kHiddenItem) return answerText(hiddenNode(child).name, name);
  // The window's name is its title, read into a 256-character buffer. An empty title gives
  // S_FALSE, just as an empty node name does.
  if (index == kSelf) {
    wchar_t title[256] = {};
    ::GetWindowTextW(window_, title, 256);
    if (title[0] == 0) return S_FALSE;
    *name = ::SysAllocString(title);
    return S_OK;
  }
  return answerText(tree.nodes()[static_cast<std::size_t>(index)].name, name);
}

HRESULT TlAccessibleObject::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  if (index == kHiddenItem) return answerText(hiddenNode(child).value, value);
  // Only the window's object can reach kSelf here, since a container's own id resolves to its
  // node, and the window has no value.
  if (index < 0) return S_FALSE;
  return answerText(tree.nodes()[static_cast<std::size_t>(index)].value, value);
}

HRESULT TlAccessibleObject::get_accDescription(VARIANT, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TlAccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  ::VariantInit(role);
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  // The window answers ROLE_SYSTEM_CLIENT. A node's TlAccessibleRole is reported as its plain
  // numeric value.
  role->vt = VT_I4;
  if (index == kSelf) {
    role->lVal = ROLE_SYSTEM_CLIENT;
  } else if (index == kHiddenItem) {
    role->lVal = static_cast<LONG>(hiddenNode(child).role);
  } else {
    role->lVal = static_cast<LONG>(tree.nodes()[static_cast<std::size_t>(index)].role);
  }
  return S_OK;
}

HRESULT TlAccessibleObject::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  ::VariantInit(state);
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  state->vt = VT_I4;
  if (index == kSelf) {
    // The window is always focusable. It counts as focused only while it is the foreground window
    // and no node holds focus, which is the same case in which get_accFocus answers CHILDID_SELF.
    LONG states = STATE_SYSTEM_FOCUSABLE;
    if (!::IsWindowVisible(window_)) states |= STATE_SYSTEM_INVISIBLE;
    if (::GetForegroundWindow() == window_ && tree.focused() < 0) states |= STATE_SYSTEM_FOCUSED;
    state->lVal = states;
  } else if (index == kHiddenItem) {
    state->lVal = static_cast<LONG>(hiddenNode(child).states);
  } else {
    state->lVal = static_cast<LONG>(tree.nodes()[static_cast<std::size_t>(index)].states);
  }
  return S_OK;
}

HRESULT TlAccessibleObject::get_accHelp(VARIANT, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TlAccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TlAccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TlAccessibleObject::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  ::VariantInit(focus);
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  // While another window is in front, nothing here has focus. The focused node is returned even if
  // it lies outside a container's own subtree.
  if (::GetForegroundWindow() != window_) return S_FALSE;
  const TlAccessibleTree tree = currentTree();
  const int index = tree.focused();
  if (index < 0) {
    if (rootId_ != 0) return S_FALSE;
    focus->vt = VT_I4;
    focus->lVal = CHILDID_SELF;
    return S_OK;
  }
  childVariant(tree, index, focus);
  return S_OK;
}

HRESULT TlAccessibleObject::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  ::VariantInit(selection);
  return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TlAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  if (index < 0) return S_FALSE;
  const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
  // A check box's action word switches on its current Checked bit.
  switch (node.role) {
    case TlAccessibleRole::PushButton:
      return answerText(TlString(L"按下"), action);
    case TlAccessibleRole::Link:
      return answerText(TlString(L"跳转"), action);
    case TlAccessibleRole::CheckButton:
      return answerText(TlString((node.states & TlAccessibleState::Checked) != 0 ? L"取消选中" : L"选中"), action);
    default:
      return S_FALSE;
  }
}

HRESULT TlAccessibleObject::accSelect(long flags, VARIANT child) {
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  // Only SELFLAG_TAKEFOCUS on a node is supported. Other flags, the window itself and hidden items
  // get DISP_E_MEMBERNOTFOUND.
  if (flags != SELFLAG_TAKEFOCUS || index < 0) return DISP_E_MEMBERNOTFOUND;
  const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
  // The node must be Focusable and not Unavailable. Otherwise the call answers E_FAIL and the
  // focus stays where it was.
  if ((node.states & TlAccessibleState::Focusable) == 0 || (node.states & TlAccessibleState::Unavailable) != 0)
    return E_FAIL;
  // Unlike the default action, focus moves within the call, directly in the scene.
  view_.get()->scene()->setFocusItem(node.item);
  return S_OK;
}

HRESULT TlAccessibleObject::accLocation(long* x, long* y, long* width, long* height, VARIANT child) {
  if (x == nullptr || y == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *x = *y = *width = *height = 0;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  if (index == kHiddenItem) return S_FALSE;
  const POINT origin = clientOrigin();
  if (index == kSelf) {
    RECT client{};
    ::GetClientRect(window_, &client);
    *x = origin.x;
    *y = origin.y;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    return S_OK;
  }
  // Width and height come from rounding both edges, not the size, so nodes that touch still touch.
  // For example, x 10.4 with width 20.2 gives left 10, right lround(30.6) = 31, and width 21.
  const RectF& r = tree.nodes()[static_cast<std::size_t>(index)].rect;
  const long left = toLong(r.x);
  const long top = toLong(r.y);
  *x = origin.x + left;
  *y = origin.y + top;
  *width = toLong(r.x + r.width) - left;
  *height = toLong(r.y + r.height) - top;
  return S_OK;
}

HRESULT TlAccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  ::VariantInit(end);
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  int from = resolve(tree, start);
  if (from == kUnknown) return E_INVALIDARG;
  if (from == kHiddenItem) return S_FALSE;
  TlAccessibleDirection how;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
      // Children of this object only: from its own node.
      if (start.lVal != CHILDID_SELF) return E_INVALIDARG;
      how = direction == NAVDIR_FIRSTCHILD ? TlAccessibleDirection::FirstChild : TlAccessibleDirection::LastChild;
      break;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
      how = TlAccessibleDirection::Next;
      break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
      how = TlAccessibleDirection::Previous;
      break;
    default:
      return E_INVALIDARG;
  }
  if (from == kSelf && how != TlAccessibleDirection::FirstChild && how != TlAccessibleDirection::LastChild)
    return S_FALSE;  // the window's own neighbours are the system's to tell
  const int to = tree.navigate(from, how);
  if (to < 0) return S_FALSE;
  childVariant(tree, to, end);
  return S_OK;
}

HRESULT TlAccessibleObject::accHitTest(long x, long y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  ::VariantInit(child);
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const POINT origin = clientOrigin();
  // Converts the screen point to client coordinates, the space node rects use.
  const PointF point{static_cast<double>(x - origin.x), static_cast<double>(y - origin.y)};
  const int root = rootIndex(tree);
  if (rootId_ != 0 && root < 0) return S_FALSE;
  RECT client{};
  ::GetClientRect(window_, &client);
  // The object's own area is its node's rect, or for the window the whole client rect.
  const RectF own = root >= 0 ? tree.nodes()[static_cast<std::size_t>(root)].rect
                              : RectF{0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)};
  // The walk climbs from the node under the point to the ancestor whose parent is this object's
  // own node. On the window's object, a hit on 11 inside container 10 climbs to 10. On container
  // 10's object, the same hit answers 11. A hit outside this subtree climbs to -1.
  int hit = tree.hitTest(point);
  // Up to the child of this object on the way to the node under the point.
  while (hit >= 0 && tree.nodes()[static_cast<std::size_t>(hit)].parent != root)
    hit = tree.nodes()[static_cast<std::size_t>(hit)].parent;
  if (hit >= 0) {
    childVariant(tree, hit, child);
    return S_OK;
  }
  // A point that misses every child still belongs to this object if it lies inside its own area.
  // The right and bottom edges are exclusive.
  if (point.x < own.x || point.y < own.y || point.x >= own.x + own.width || point.y >= own.y + own.height)
    return S_FALSE;
  child->vt = VT_I4;
  child->lVal = CHILDID_SELF;
  return S_OK;
}

HRESULT TlAccessibleObject::accDoDefaultAction(VARIANT child) {
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int index = resolve(tree, child);
  if (index == kUnknown) return E_INVALIDARG;
  // The window itself and hidden items have no default action.
  if (index < 0) return DISP_E_MEMBERNOTFOUND;
  const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
  if (!hasDefaultAction(node.role)) return DISP_E_MEMBERNOTFOUND;
  if ((node.states & TlAccessibleState::Unavailable) != 0) return E_FAIL;
  // S_OK only means the click was queued. E_FAIL means it could not be posted.
  return tlAccessiblePostClick(view_.get(), window_, node.id) ? S_OK : E_FAIL;
}

HRESULT TlAccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT TlAccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

// ---- IEnumVARIANT ----

HRESULT TlAccessibleObject::Next(ULONG count, VARIANT* out, ULONG* fetched) {
  // *fetched is cleared before any check, so the caller sees 0 on every error path.
  if (fetched != nullptr) *fetched = 0;
  if (out == nullptr) return E_POINTER;
  // A request for more than one VARIANT needs fetched, to report how many were filled.
  if (count > 1 && fetched == nullptr) return E_INVALIDARG;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  const TlAccessibleTree tree = currentTree();
  const int root = rootIndex(tree);
  const std::vector<int> none;
  // The child list is rebuilt on each call, so cursor_ counts positions in the list as it is now.
  // A container whose node is gone enumerates nothing.
  const std::vector<int>& children = rootId_ != 0 && root < 0 ? none : tree.childrenOf(root);
  ULONG given = 0;
  while (given < count && cursor_ < children.size()) {
    ::VariantInit(&out[given]);
    childVariant(tree, children[cursor_], &out[given]);
    ++given;
    ++cursor_;
  }
  if (fetched != nullptr) *fetched = given;
  // Reaching the end before count gives S_FALSE, with *fetched holding how many were given.
  return given == count ? S_OK : S_FALSE;
}

// Clamps the cursor to the current child count. With 3 children and cursor 2, Skip(5) moves it to
// 7, which is cut back to 3, and the call answers S_FALSE.
HRESULT TlAccessibleObject::Skip(ULONG count) {
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  long total = 0;
  get_accChildCount(&total);
  cursor_ += count;
  if (cursor_ > static_cast<ULONG>(total)) {
    cursor_ = static_cast<ULONG>(total);
    return S_FALSE;
  }
  return S_OK;
}

HRESULT TlAccessibleObject::Reset() {
  cursor_ = 0;
  return S_OK;
}

// The clone is a new object for the same root, starting at the same cursor. From then on each
// object advances its own cursor.
HRESULT TlAccessibleObject::Clone(IEnumVARIANT** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!connected()) return CO_E_OBJNOTCONNECTED;
  TlAccessibleObject* copy = create(view_.get(), window_, rootId_);
  copy->cursor_ = cursor_;
  *out = static_cast<IEnumVARIANT*>(copy);
  return S_OK;
}
