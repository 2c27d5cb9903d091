/*
 * Walks a window's accessible client object into a flat, depth-first list of Nodes, and supplies
 * helpers to find windows and to format roles, states, titles and UTF-8. Tree::walk fetches the
 * client object and calls visit at depth 0. visit records one Node that holds its own reference,
 * then recurses through IEnumVARIANT, either into child objects or into simple child ids that the
 * same object answers. Each Node's depth lets a printer indent the list. The Tree releases every
 * reference in its destructor, which is why it cannot be copied.
 */
#include "acc_walk.h"

namespace acc {

namespace {

// Takes ownership: copies with SysStringLen so embedded nulls survive, then frees the BSTR.
std::wstring takeBstr(BSTR text) {
  std::wstring out = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
  ::SysFreeString(text);
  return out;
}

// Points at findWindows' locals and travels to collect through the LPARAM.
struct Search {
  const std::wstring* className;
  const std::wstring* title;
  std::vector<HWND>* found;
};

BOOL CALLBACK collect(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t cls[256] = {};
  ::GetClassNameW(window, cls, 256);
  // Returning TRUE keeps the enumeration going past windows that do not match or are hidden.
  if (*search->className != cls || !::IsWindowVisible(window)) return TRUE;
  if (!search->title->empty() && windowTitle(window) != *search->title) return TRUE;
  search->found->push_back(window);
  return TRUE;
}

}  // namespace

// Releases the one reference each Node took in visit.
Tree::~Tree() {
  for (Node& node : nodes_)
    if (node.object != nullptr) node.object->Release();
}

// nodes_ is not cleared here, so walking a second window appends to the same list.
bool Tree::walk(HWND window, int maxDepth) {
  maxDepth_ = maxDepth;
  IAccessible* client = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&client))) ||
      client == nullptr)
    return false;
  visit(client, CHILDID_SELF, 0);
  // visit took its own reference for the node, so the one from AccessibleObjectFromWindow is
  // dropped.
  client->Release();
  return true;
}

void Tree::visit(IAccessible* object, LONG child, int depth) {
  Node node;
  node.object = object;
  // For simple children the same object is referenced once per node, and ~Tree balances each of
  // those references.
  object->AddRef();
  node.child = child;
  node.depth = depth;
  VARIANT id;
  id.vt = VT_I4;
  id.lVal = child;
  VARIANT v;
  ::VariantInit(&v);
  // role and states stay 0 unless the answer is VT_I4.
  if (SUCCEEDED(object->get_accRole(id, &v)) && v.vt == VT_I4) node.role = v.lVal;
  ::VariantClear(&v);
  if (SUCCEEDED(object->get_accState(id, &v)) && v.vt == VT_I4) node.states = v.lVal;
  ::VariantClear(&v);
  BSTR text = nullptr;
  if (object->get_accName(id, &text) == S_OK) node.name = takeBstr(text);
  // Nothing of an offscreen node shows: its value and place are not asked
  // (a long list would cost hundreds of calls into the busy window).
  if ((node.states & STATE_SYSTEM_OFFSCREEN) == 0) {
    text = nullptr;
    if (object->get_accValue(id, &text) == S_OK) node.value = takeBstr(text);
    // Offscreen nodes keep E_FAIL here, so a printer can tell a node with no known place.
    node.locationResult = object->accLocation(&node.x, &node.y, &node.width, &node.height, id);
  }
  // At the limit an object records its child count instead of descending. With maxDepth 1, the
  // client at depth 0 and its children at depth 1 are asked, and the children of any depth-1
  // object are only counted.
  if (child == CHILDID_SELF && depth >= maxDepth_) {
    object->get_accChildCount(&node.unwalked);
    nodes_.push_back(node);
    return;
  }
  nodes_.push_back(node);
  // A simple child id has no children of its own.
  if (child != CHILDID_SELF) return;

  // Children through IEnumVARIANT: their ids are not 1..n.
  IEnumVARIANT* items = nullptr;
  if (FAILED(object->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items))) || items == nullptr)
    return;
  items->Reset();
  std::vector<VARIANT> kids;
  for (;;) {
    VARIANT kid;
    ::VariantInit(&kid);
    ULONG got = 0;
    // Takes one child at a time and stops on S_FALSE, on an error or when nothing comes back.
    if (items->Next(1, &kid, &got) != S_OK || got != 1) break;
    kids.push_back(kid);
  }
  // All ids are gathered and the enumerator is released before recursing, so no enumerator stays
  // held during deeper calls.
  items->Release();
  for (VARIANT& kid : kids) {
    // Object children are walked as their own self; VT_I4 ids are asked of this object; any other
    // variant type is skipped.
    if (kid.vt == VT_DISPATCH && kid.pdispVal != nullptr) {
      IAccessible* inner = nullptr;
      if (SUCCEEDED(kid.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner)))) {
        visit(inner, CHILDID_SELF, depth + 1);
        inner->Release();
      }
    } else if (kid.vt == VT_I4) {
      visit(object, kid.lVal, depth + 1);
    }
    ::VariantClear(&kid);
  }
}

std::vector<HWND> findWindows(const std::wstring& className, const std::wstring& title) {
  std::vector<HWND> found;
  Search search{&className, &title, &found};
  ::EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
  return found;
}

std::wstring roleName(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT: return L"client";
    case ROLE_SYSTEM_DIALOG: return L"dialog";
    case ROLE_SYSTEM_PANE: return L"pane";
    case ROLE_SYSTEM_LINK: return L"link";
    case ROLE_SYSTEM_STATICTEXT: return L"static text";
    case ROLE_SYSTEM_TEXT: return L"editable text";
    case ROLE_SYSTEM_PUSHBUTTON: return L"push button";
    case ROLE_SYSTEM_CHECKBUTTON: return L"check button";
    case ROLE_SYSTEM_PROGRESSBAR: return L"progress bar";
    case ROLE_SYSTEM_SCROLLBAR: return L"scroll bar";
    // Roles not listed print as "role " and the decimal number.
    default: return L"role " + std::to_wstring(role);
  }
}

// Lists only these eight bits, in table order and comma-joined; FOCUSED|FOCUSABLE gives
// "focused,focusable", and no listed bit gives "-".
std::wstring stateNames(LONG states) {
  static const struct {
    LONG bit;
    const wchar_t* name;
  } kNames[] = {
      {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_FOCUSED, L"focused"},
      {STATE_SYSTEM_CHECKED, L"checked"},         {STATE_SYSTEM_READONLY, L"readonly"},
      {STATE_SYSTEM_INVISIBLE, L"invisible"},     {STATE_SYSTEM_OFFSCREEN, L"offscreen"},
      {STATE_SYSTEM_FOCUSABLE, L"focusable"},     {STATE_SYSTEM_LINKED, L"linked"},
  };
  std::wstring out;
  for (const auto& n : kNames) {
    if ((states & n.bit) == 0) continue;
    if (!out.empty()) out += L',';
    out += n.name;
  }
  return out.empty() ? L"-" : out;
}

std::wstring windowTitle(HWND window) {
  wchar_t title[256] = {};
  ::GetWindowTextW(window, title, 256);
  return title;
}

// Two passes: the first measures the UTF-8 byte count, the second fills a string of exactly that
// size with no terminator counted.
std::string utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
  return out;
}

}  // namespace acc
