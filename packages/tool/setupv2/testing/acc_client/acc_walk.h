// Walking the accessible tree of top-level windows found by class and
// title, as an out-of-process client sees it.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace acc {

// One node as printed: the object that answers for it and its child id.
struct Node {
  IAccessible* object = nullptr;  // one reference held
  LONG child = CHILDID_SELF;
  int depth = 0;
  LONG role = 0;
  LONG states = 0;
  std::wstring name;
  std::wstring value;
  long x = 0, y = 0, width = 0, height = 0;
  HRESULT locationResult = E_FAIL;
  long unwalked = 0;  // children below the depth limit
};

class Tree {
 public:
  Tree() = default;
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // Walks the client object of |window| down to |maxDepth| (the client is
  // depth 0; nodes below it are counted, not asked); false when it gave none.
  bool walk(HWND window, int maxDepth = 1000);
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  void visit(IAccessible* object, LONG child, int depth);
  int maxDepth_ = 1000;
  std::vector<Node> nodes_;
};

// Visible top-level windows of |className| whose title is |title| (any
// title when empty).
std::vector<HWND> findWindows(const std::wstring& className, const std::wstring& title);

std::wstring roleName(LONG role);
std::wstring stateNames(LONG states);
std::wstring windowTitle(HWND window);
std::string utf8(const std::wstring& text);

}  // namespace acc
