/*
 * Turns Tab, Enter, Space and Escape presses into focus moves, or into an item to activate, inside
 * the focus scope that tlFocusScope finds from the root item. Per scope it remembers a default
 * item for Enter and an escape item for Escape; separately, a tab stop may name another item to
 * show as its indicator. Entries whose item pointer reads null are pruned on later writes. Tab
 * changes the scene focus itself, while the other keys only report the item for the caller to
 * activate.
 */
#include "toolkit/scene/tl_keyboard_navigator.h"

#include <algorithm>

#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/scene/tl_graphics_scene.h"

namespace {

// Passed to setFocusItem: the focus came by Tab or Shift+Tab.
constexpr int kTabFocusReason = 1;
constexpr int kBacktabFocusReason = 2;

}  // namespace

TlKeyboardNavigator::TlKeyboardNavigator(TlGraphicsItem* root) : root_(root) {}

// Only the setters call this, always with create set. Pruning first means an entry for a dead
// scope is never matched or reused.
TlKeyboardNavigator::ScopeItems* TlKeyboardNavigator::entry(TlGraphicsItem* scope, bool create) {
  // Scopes that died (message boxes after their answer) leave empty entries.
  scopes_.erase(std::remove_if(scopes_.begin(), scopes_.end(),
                               [](const ScopeItems& e) { return e.scope.get() == nullptr; }),
                scopes_.end());
  for (ScopeItems& e : scopes_)
    if (e.scope.get() == scope) return &e;
  if (!create || scope == nullptr) return nullptr;
  scopes_.emplace_back();
  scopes_.back().scope.reset(scope);
  return &scopes_.back();
}

const TlKeyboardNavigator::ScopeItems* TlKeyboardNavigator::entry(TlGraphicsItem* scope) const {
  if (scope == nullptr) return nullptr;
  for (const ScopeItems& e : scopes_)
    if (e.scope.get() == scope) return &e;
  return nullptr;
}

void TlKeyboardNavigator::setDefaultItem(TlGraphicsItem* item, TlGraphicsItem* scope) {
  // A null scope means the root item. The stored item is checked only when read, through usable().
  if (ScopeItems* e = entry(scope ? scope : root_.get(), true)) e->defaultItem.reset(item);
}

void TlKeyboardNavigator::setEscapeItem(TlGraphicsItem* item, TlGraphicsItem* scope) {
  if (ScopeItems* e = entry(scope ? scope : root_.get(), true)) e->escapeItem.reset(item);
}

void TlKeyboardNavigator::setIndicatorItem(TlGraphicsItem* stop, TlGraphicsItem* shown) {
  // The old entry for this stop goes, together with any entry whose stop is gone, so each stop
  // keeps at most one entry. With a null stop or shown item, the call only removes.
  indicators_.erase(std::remove_if(indicators_.begin(), indicators_.end(),
                                   [&](const Indicator& i) { return !i.stop.get() || i.stop.get() == stop; }),
                    indicators_.end());
  if (stop == nullptr || shown == nullptr) return;
  indicators_.emplace_back();
  indicators_.back().stop.reset(stop);
  indicators_.back().shown.reset(shown);
}

TlGraphicsItem* TlKeyboardNavigator::indicatorItemFor(TlGraphicsItem* stop) const {
  for (const Indicator& i : indicators_)
    if (stop != nullptr && i.stop.get() == stop && i.shown.get() != nullptr) return i.shown.get();
  // A stop with no live entry indicates itself.
  return stop;
}

TlGraphicsItem* TlKeyboardNavigator::scope() const { return tlFocusScope(root_.get()); }

TlGraphicsItem* TlKeyboardNavigator::usable(TlGraphicsItem* item) const {
  TlGraphicsItem* s = scope();
  if (item == nullptr || s == nullptr) return nullptr;
  // An item stored for the scope but no longer inside it, or one that is hidden or disabled, is
  // reported as absent.
  if (item != s && !s->isAncestorOf(item)) return nullptr;
  return tlIsShownAndEnabled(item) ? item : nullptr;
}

TlGraphicsItem* TlKeyboardNavigator::defaultItem() const {
  const ScopeItems* e = entry(scope());
  return e ? usable(e->defaultItem.get()) : nullptr;
}

TlGraphicsItem* TlKeyboardNavigator::escapeItem() const {
  const ScopeItems* e = entry(scope());
  return e ? usable(e->escapeItem.get()) : nullptr;
}

TlGraphicsItem* TlKeyboardNavigator::focusedStop() const {
  TlGraphicsItem* r = root_.get();
  TlGraphicsScene* scene = r ? r->scene() : nullptr;
  TlGraphicsItem* focus = scene ? scene->focusItem() : nullptr;
  // The focus counts only when it is a tab stop of the current scope. Otherwise Tab starts from no
  // stop, and Enter falls back to the default item.
  return tlIsTabStopIn(focus, scope()) ? focus : nullptr;
}

TlKeyboardNavigator::Result TlKeyboardNavigator::keyPressed(int key, bool shift) {
  Result result;
  switch (key) {
    case KeyTab: {
      TlGraphicsItem* r = root_.get();
      TlGraphicsScene* scene = r ? r->scene() : nullptr;
      if (scene == nullptr) return result;
      // !shift gives the direction: Tab moves forward, Shift+Tab moves backward.
      TlGraphicsItem* next = tlNextTabStop(tlFocusChain(scope()), focusedStop(), !shift);
      // A window without stops leaves Tab to whoever else wants it.
      if (next == nullptr) return result;
      result.handled = true;
      // indicated_ is set only when a Tab press actually moves the focus.
      indicated_ = true;
      scene->setFocusItem(next, shift ? kBacktabFocusReason : kTabFocusReason);
      return result;
    }
    case KeyEnter:
      // Enter prefers the focused stop and falls back to the scope's default item. Space takes the
      // focused stop only.
      result.activate = focusedStop();
      if (result.activate == nullptr) result.activate = defaultItem();
      break;
    case KeySpace:
      result.activate = focusedStop();
      break;
    case KeyEscape:
      result.activate = escapeItem();
      break;
    default:
      return result;
  }
  // The press counts as handled only when there is an item to activate. Keys other than these four
  // already returned unhandled.
  result.handled = result.activate != nullptr;
  return result;
}
