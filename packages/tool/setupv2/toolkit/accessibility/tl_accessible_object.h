// TlAccessibleObject: the IAccessible a toolkit window gives a client for
// its client area (OBJID_CLIENT), or for one node of it that holds others
// (a dialog, a scrolling pane). It is a thin layer over TlAccessibleTree:
// every call builds the tree afresh from the view, so it always answers
// for what the window shows now.
//
// Child ids are node ids (the items' serials); the window's object answers
// for every node of the window, nested ones included, so that a client can
// follow any event it was sent. Nodes that hold others are handed out as
// objects of their own (VT_DISPATCH), all others as child ids (VT_I4).
// Children are listed through IEnumVARIANT (ids are not 1..n).
//
// Lifetime: reference counted; the object keeps only a guarded pointer to
// the view and the window handle. Once the view or the window is gone every
// call answers CO_E_OBJNOTCONNECTED; a child id whose item is gone answers
// E_INVALIDARG; a living item that is hidden answers as invisible.
//
// accDoDefaultAction does not run the click inside the call: the click may
// close the window or delete items while the client's call is still being
// answered. It is posted to the window (tlAccessiblePostClick) and runs from
// the message loop.
// Thread: the UI thread only (the window's apartment).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <cstdint>

#include "toolkit/accessibility/tl_accessible_tree.h"
#include "toolkit/object/tl_guarded_ptr.h"

class TlGraphicsView;

class TlAccessibleObject final : public IAccessible, public IEnumVARIANT {
 public:
  // Returns an object with one reference. |rootId| 0: the window's client.
  static TlAccessibleObject* create(TlGraphicsView* view, HWND window, std::uint32_t rootId);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch (no type information: clients call the interface directly)
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;
  // IEnumVARIANT: the children, in visual order.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

 private:
  TlAccessibleObject(TlGraphicsView* view, HWND window, std::uint32_t rootId);
  ~TlAccessibleObject();

  // False when the view or the window is gone.
  bool connected() const;
  TlAccessibleTree currentTree() const;
  // The node a child id names: -1 for this object's own node (the window:
  // -1 too), -2 when the id names nothing here.
  int resolve(const TlAccessibleTree& tree, const VARIANT& child) const;
  int rootIndex(const TlAccessibleTree& tree) const;
  // A child as a client sees it: an object for a node that holds others.
  void childVariant(const TlAccessibleTree& tree, int index, VARIANT* out) const;
  POINT clientOrigin() const;
  // What a hidden item (resolve() said kHiddenItem) is.
  TlAccessibleNode hiddenNode(const VARIANT& child) const;

  volatile LONG refs_ = 1;
  TlGuardedPtr<TlGraphicsView> view_;
  HWND window_;
  std::uint32_t rootId_;
  ULONG cursor_ = 0;
};
