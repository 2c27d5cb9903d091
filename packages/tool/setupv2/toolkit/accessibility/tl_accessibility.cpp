/*
 * Connects the toolkit's windows to Active Accessibility through a single hook object per process.
 * tlEnableAccessibility registers the click message and installs the hook; after that, the windows
 * pass their messages and scene updates to it. WM_GETOBJECT is answered with a new accessible
 * object for the view. Each scene update is compared with the view's last snapshot, and the
 * differences are sent as WinEvents. Posted clicks wait in a queue until their registered message
 * comes back through the window's message loop. tlAccessibleTreeOf builds the tree that both the
 * snapshots and the clicks look nodes up in.
 */
#include "toolkit/accessibility/tl_accessibility.h"

#include <objbase.h>

#include <algorithm>
#include <map>
#include <vector>

#include "toolkit/accessibility/tl_accessible_events.h"
#include "toolkit/accessibility/tl_accessible_object.h"
#include "toolkit/accessibility/tl_oleacc.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_accessibility_hook.h"
#include "toolkit/windows/tl_frame_window.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window.h"

namespace {

// The UI thread's single-threaded apartment, left when the thread ends.
class Apartment {
 public:
  // The result is kept so that only a successful CoInitializeEx is balanced by CoUninitialize.
  // When the call fails, for example on a thread already in another apartment mode, the thread is
  // left as it was.
  Apartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~Apartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

 private:
  HRESULT result_;
};

// Because the object is thread_local, the first call on a thread enters the apartment, later calls
// do nothing, and the thread leaves the apartment when it ends.
void enterApartment() { thread_local Apartment apartment; }

// The message is registered once per process. The value is zero when registration fails, and
// callers check for that before using it.
UINT clickMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"TlAccessibleClick");
  return message;
}

struct PendingClick {
  // The view is held through a guarded pointer, so a deleted view reads as null. The window is a
  // plain handle that is checked with IsWindow.
  TlGuardedPtr<TlGraphicsView> view;
  HWND window;
  std::uint32_t id;
};

// Walks up from the item itself through its parents. Returns null when no item on the way is a
// frame window.
TlFrameWindow* frameOf(TlGraphicsItem* item) {
  for (TlGraphicsItem* i = item; i != nullptr; i = i->parentItem())
    if (auto* frame = tlObjectCast<TlFrameWindow>(i)) return frame;
  return nullptr;
}

class Hook final : public TlAccessibilityHook {
 public:
  bool windowMessage(TlGraphicsView* view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT* result) override {
    if (message == WM_GETOBJECT) return answerGetObject(view, window, wParam, lParam, result);
    // The zero check stops a failed registration from matching a message whose value is 0.
    if (message == clickMessage() && message != 0) {
      runClicks(window);
      *result = 0;
      return true;
    }
    return false;
  }

  void viewUpdated(TlGraphicsView* view) override {
    HWND window = view->window() != nullptr ? view->window()->handle() : nullptr;
    // Windows that are not visible keep their last snapshot. The first update after a window shows
    // again reports everything that changed while it was hidden.
    if (window == nullptr || !::IsWindowVisible(window)) return;
    std::vector<TlAccessibleNodeState> now = tlAccessibleSnapshot(tlAccessibleTreeOf(view, window));
    auto known = snapshots_.find(view);
    // With no earlier snapshot there is nothing to compare, so the first visible update only
    // records the tree.
    if (known == snapshots_.end()) {
      snapshots_.emplace(view, std::move(now));
      return;
    }
    const std::vector<TlAccessibleEvent> events = tlAccessibleChanges(known->second, now);
    known->second = std::move(now);
    for (const TlAccessibleEvent& event : events) {
      ::NotifyWinEvent(static_cast<DWORD>(event.kind), window, OBJID_CLIENT,
                       event.id == 0 ? CHILDID_SELF : static_cast<LONG>(event.id));
    }
  }

  // Snapshots are keyed by pointer. Erasing here stops a later view at the same address from being
  // compared with stale nodes.
  void viewDestroyed(TlGraphicsView* view) override { snapshots_.erase(view); }

  bool post(TlGraphicsView* view, HWND window, std::uint32_t id) {
    // Clicks for windows that went before their message came are dropped.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [](const PendingClick& c) { return c.view.isNull() || !::IsWindow(c.window); }),
                   pending_.end());
    // No click is queued unless its message was posted, so every queued click has a message on the
    // way.
    if (clickMessage() == 0 || !::PostMessageW(window, clickMessage(), 0, 0)) return false;
    pending_.push_back(PendingClick{TlGuardedPtr<TlGraphicsView>(view), window, id});
    return true;
  }

 private:
  bool answerGetObject(TlGraphicsView* view, HWND window, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only the client object is served here. Other object ids are left to the default handling.
    if (view == nullptr || static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    const TlOleacc& oleacc = tlOleacc();
    if (oleacc.lresultFromObject == nullptr) return false;
    // The apartment is entered before the object is made, so calls from other processes arrive
    // through this thread's message loop.
    enterApartment();
    TlAccessibleObject* object = TlAccessibleObject::create(view, window, 0);
    *result = oleacc.lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
    // LresultFromObject takes its own reference, so releasing this one leaves the client's
    // reference as the only one.
    object->Release();
    return true;
  }

  void runClicks(HWND window) {
    // This window's clicks are taken out of the queue before any of them runs. A click posted
    // while they run waits for its own message, so it is neither lost nor run twice.
    std::vector<PendingClick> mine;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->window == window) {
        mine.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    // Each click may close the window or delete items (the view too):
    // everything is looked up again before the next one.
    for (PendingClick& click : mine) {
      TlGraphicsView* view = click.view.get();
      if (view == nullptr || !::IsWindow(click.window)) continue;
      // The tree is built again for each click, so the node is found by id in what the window
      // shows now.
      const TlAccessibleTree tree = tlAccessibleTreeOf(view, click.window);
      const int index = tree.indexOf(click.id);
      if (index < 0) continue;
      const TlAccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
      // Nodes marked unavailable are not clicked, just as a disabled widget would refuse a click.
      if ((node.states & TlAccessibleState::Unavailable) != 0) continue;
      if (TlFrameWindow* frame = frameOf(node.item)) frame->clickItem(node.item);
    }
  }

  std::map<const TlGraphicsView*, std::vector<TlAccessibleNodeState>> snapshots_;
  std::vector<PendingClick> pending_;
};

Hook& hook() {
  // A function-local static: the hook is made on first use, and there is one instance per process.
  static Hook instance;
  return instance;
}

}  // namespace

void tlEnableAccessibility() {
  // Calling clickMessage here registers the message before any window can receive it.
  clickMessage();
  tlSetAccessibilityHook(&hook());
}

TlAccessibleTree tlAccessibleTreeOf(TlGraphicsView* view, HWND window) {
  // Returns an empty tree when the view, its scene or the window is gone.
  if (view == nullptr || view->scene() == nullptr || !::IsWindow(window)) return TlAccessibleTree();
  RECT client{};
  ::GetClientRect(window, &client);
  const Rect port = view->viewport();
  // Scene to client pixels: the view's whole mapping (display scale
  // included), then the viewport's place.
  const TlTransform toClient = view->deviceTransform() *
                               TlTransform::fromTranslate(static_cast<double>(port.left), static_cast<double>(port.top));
  // The bounds rectangle is the whole client area with its corner at the origin.
  return TlAccessibleTree::build(view->scene(), toClient,
                                 RectF{0, 0, static_cast<double>(client.right - client.left),
                                       static_cast<double>(client.bottom - client.top)});
}

bool tlAccessiblePostClick(TlGraphicsView* view, HWND window, std::uint32_t id) {
  // The click runs later, from the message loop; the caller learns only whether the message was
  // posted.
  return hook().post(view, window, id);
}
