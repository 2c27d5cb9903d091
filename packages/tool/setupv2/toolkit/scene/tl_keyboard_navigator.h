// TlKeyboardNavigator: what Tab, Shift+Tab, Enter, Space and Esc do in one
// window, decided over its items (tl_focus_chain.h for stops and scopes).
//
//  - Tab / Shift+Tab: the scene's focus moves to the next / previous tab
//    stop of the current focus scope (wrapping); from then on the focus is
//    indicated (focusIndicated), as a window shows its focus cue only
//    after the keyboard was used. Without stops Tab is left alone.
//  - Enter: the focused stop; when no stop of the scope has the focus, the
//    scope's default item.
//  - Space: the focused stop, nothing else.
//  - Esc: the scope's escape item.
// An item named for Enter or Esc counts only while it is shown, enabled
// and inside the scope: a hidden close button makes Esc do nothing.
// The navigator only decides: the caller gives the returned item the
// click a mouse would (so the item's own handlers run unchanged).
//
// Default and escape items are kept per scope: the window's root item or
// a modal layer (a message box sets its own while it lives). All pointers
// are guarded: a deleted item or scope simply stops counting.
//
// Ownership: owns nothing. Thread: the UI thread only. Portable.
#pragma once

#include <vector>

#include "toolkit/object/tl_guarded_ptr.h"

class TlGraphicsItem;

class TlKeyboardNavigator {
 public:
  // The keys' Win32 virtual-key codes.
  enum Key : int { KeyTab = 0x09, KeyEnter = 0x0D, KeyEscape = 0x1B, KeySpace = 0x20 };

  struct Result {
    bool handled = false;                // the key meant something here
    TlGraphicsItem* activate = nullptr;  // the item to click, if any
  };

  explicit TlKeyboardNavigator(TlGraphicsItem* root);

  // |scope| null: the root. Null |item| removes the setting.
  void setDefaultItem(TlGraphicsItem* item, TlGraphicsItem* scope = nullptr);
  void setEscapeItem(TlGraphicsItem* item, TlGraphicsItem* scope = nullptr);

  TlGraphicsItem* root() const { return root_.get(); }
  TlGraphicsItem* scope() const;
  // The current scope's default / escape item when it counts (see above).
  TlGraphicsItem* defaultItem() const;
  TlGraphicsItem* escapeItem() const;
  // The scene's focus item when it is a tab stop of the current scope.
  TlGraphicsItem* focusedStop() const;

  // A key went down (not an auto-repeat). |shift|: Shift is held.
  Result keyPressed(int key, bool shift);

  bool focusIndicated() const { return indicated_; }
  // The stop the window indicates as focused, or null.
  TlGraphicsItem* indicatedItem() const { return indicated_ ? focusedStop() : nullptr; }
  // The indicator of |stop| goes around |shown| (a link's text, when the
  // stop is a narrower click area over it); null: around the stop itself.
  void setIndicatorItem(TlGraphicsItem* stop, TlGraphicsItem* shown);
  // What the indicator surrounds for |stop| (|stop| unless set otherwise).
  TlGraphicsItem* indicatorItemFor(TlGraphicsItem* stop) const;

 private:
  struct ScopeItems {
    TlGuardedPtr<TlGraphicsItem> scope;
    TlGuardedPtr<TlGraphicsItem> defaultItem;
    TlGuardedPtr<TlGraphicsItem> escapeItem;
  };
  ScopeItems* entry(TlGraphicsItem* scope, bool create);
  const ScopeItems* entry(TlGraphicsItem* scope) const;
  TlGraphicsItem* usable(TlGraphicsItem* item) const;

  struct Indicator {
    TlGuardedPtr<TlGraphicsItem> stop;
    TlGuardedPtr<TlGraphicsItem> shown;
  };

  TlGuardedPtr<TlGraphicsItem> root_;
  std::vector<ScopeItems> scopes_;
  std::vector<Indicator> indicators_;
  bool indicated_ = false;
};
