/*
 * Builds a borderless frame window as a scene with a layer tree: a shadow, an inset content layer
 * with a rounded clip holding the background, this widget and a popup layer with the focus ring.
 * It is shown through one view, which this object filters. filterViewEvent turns the native
 * window's resizes and moves into logical windowRect_, switches between maximized and normal
 * layouts, answers non-client hit tests and drives the keyboard navigator and shortcuts.
 * windowRect_, title_ and iconId_ are kept while no native window exists and are applied when it
 * is shown.
 */
#include "toolkit/windows/tl_frame_window.h"

#include <algorithm>

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/object/tl_delete_later.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_keyboard_navigator.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_scene_event_handler.h"
#include "toolkit/windows/tl_focus_frame.h"
#include "toolkit/windows/tl_frame_geometry.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window.h"

TL_DEFINE_CLASS(TlFrameWindow, TlWidgetItem, tlTypeCode("FWOW"))
TL_REGISTER_CLASS(TlFrameWindow)

namespace {

constexpr int kRootWindowRole = 6;
constexpr TlColor kBackgroundColour(143, 201, 151, 245);
constexpr int kBackgroundMargin = 12;

// Anchors |item| to fill |target|, with the same margin on every side.
void fill(TlGraphicsItem* item, TlGraphicsItem* target, double margin = 0) {
  TlAnchors* anchors = item->anchors();
  anchors->setLeftMargin(margin);
  anchors->setTopMargin(margin);
  anchors->setRightMargin(margin);
  anchors->setBottomMargin(margin);
  anchors->setFill(target);
}

// The frame window's own handler: a widget's, except that a drag never
// moves the frame window inside its scene. Dragging it moves the native
// window (through the caption hit test); the scene sees the press of that
// drag but not its release, which the system's move loop takes.
class FrameWindowHandler : public TlWidgetEventHandler {
 public:
  explicit FrameWindowHandler(TlWidgetItem* frame) : TlWidgetEventHandler(frame) {}
  void dragMove(TlDragMoveEvent* event) override { event->accept(); }
};

// Converts a Win32 RECT, whose right and bottom are exclusive, to the inclusive Rect: 0, 0, 1280,
// 1024 becomes 0, 0, 1279, 1023.
Rect rectOf(const RECT& r) {
  Rect out;
  out.left = r.left;
  out.top = r.top;
  out.right = r.right - 1;
  out.bottom = r.bottom - 1;
  return out;
}

}  // namespace

TlFrameWindow::TlFrameWindow(TlObjectNode* owner)
    : TlWidgetItem(nullptr, nullptr), TlObjectNode(owner), title_(L"Heron Engine") {
  // The default 640 x 480 rectangle matches the full content layer's geometry set below.
  windowRect_.left = 0;
  windowRect_.top = 0;
  windowRect_.right = 639;
  windowRect_.bottom = 479;
  options_.set(ResizableBorders);

  scene_ = new TlGraphicsScene(this);
  scene_->setEventHandler(new TlDefaultSceneEventHandler());
  scene_->setOwnsViews(true);
  view_ = new TlGraphicsView();
  auto* viewHandler = new TlDefaultViewEventHandler(view_);
  // This object registers as a filter on the view's handler; the destructor removes it again
  // before the view goes.
  viewHandler->addFilter(this);
  view_->setEventHandler(viewHandler);
  view_->setScene(scene_);

  fullContentLayer_ = new TlGraphicsItem(nullptr, scene_);
  fullContentLayer_->setName(L"_fullcontentlayer");
  fullContentLayer_->setFlag(TlGraphicsItem::ItemHasNoContents, true);
  fullContentLayer_->setGeometry(0, 0, 640, 480);

  shadow_ = new TlFrameShadowItem(fullContentLayer_);
  shadow_->setName(L"border");
  // The shadow is drawn above the content layer (z 1 over 0). Its nine-grid centre is left out, so
  // it shows only in the margin around the content.
  shadow_->setZValue(1);
  fill(shadow_, fullContentLayer_);

  contentLayer_ = new TlGraphicsItem(fullContentLayer_);
  contentLayer_->setName(L"contentcontainerlayer");
  contentLayer_->setFlag(TlGraphicsItem::ItemHasNoContents, true);
  contentLayer_->setZValue(0);
  // The content layer is inset by contentMargin_, which leaves room for the shadow; applyLayout
  // and setContentMargin redo this anchoring.
  fill(contentLayer_, fullContentLayer_, contentMargin_);

  // The rounded corners come from the content container's clip.
  background_ = new TlGraphicsFrameItem(contentLayer_);
  background_->setName(L"background");
  background_->setZValue(1);
  background_->setMargins(kBackgroundMargin, kBackgroundMargin, kBackgroundMargin, kBackgroundMargin);
  background_->setBackgroundColor(kBackgroundColour);
  fill(background_, contentLayer_);

  setName(L"window");
  setParentItem(contentLayer_);
  setZValue(2);
  setFlag(TlGraphicsItem::ItemIsMovable, true);
  setFlag(TlGraphicsItem::ItemAcceptsHover, false);
  // Being a WindowSurface is what makes surfaceHitTest answer kCaption over the frame's own empty
  // areas; it sits above the background (z 2 over 1).
  setWidgetKind(WindowSurface);
  setEventHandler(new FrameWindowHandler(this));
  fill(this, contentLayer_);

  // The popup layer is the content layer's topmost child (z 3) and fills the frame widget, so the
  // focus ring draws over every widget.
  popupLayer_ = new TlGraphicsItem(contentLayer_);
  popupLayer_->setName(L"popupLayer");
  popupLayer_->setFlag(TlGraphicsItem::ItemHasNoContents, true);
  popupLayer_->setZValue(3);
  fill(popupLayer_, this);

  // The navigator must exist before the focus frame, which keeps a pointer to it. keyboard_ is a
  // member, so it is destroyed only after the destructor body has deleted the layers that hold the
  // ring.
  keyboard_.reset(new TlKeyboardNavigator(this));
  focusFrame_ = new TlFocusFrameItem(popupLayer_, keyboard_.get());
  focusFrame_->setName(L"focusframe");
  focusFrame_->anchors()->setFill(popupLayer_);

  scene_->setRoleItem(kRootWindowRole, this);
  // Starts in the normal, non-maximized layout: margins, rounded clip and visible shadow.
  applyLayout(false);
}

TlFrameWindow::~TlFrameWindow() {
  // The signal and the view filter are detached first, so neither reaches this object while it is
  // being torn down.
  if (TlWindow* w = window()) w->destroyed.disconnect(this);
  if (auto* handler = tlObjectCast<TlViewEventHandler>(view_->eventHandler())) handler->removeFilter(this);
  // This item sits inside the tree it owns: leave it before the tree goes.
  if (scene_) scene_->removeItem(this);
  setParentItem(nullptr);
  delete fullContentLayer_;
  fullContentLayer_ = nullptr;
  // The scene deletes its views (and their native windows) with it.
  delete scene_;
  scene_ = nullptr;
  view_ = nullptr;
}

TlWindow* TlFrameWindow::window() const { return view_ ? view_->window() : nullptr; }

HWND TlFrameWindow::handle() const {
  TlWindow* w = window();
  return w ? w->handle() : nullptr;
}

void TlFrameWindow::setTitle(const TlString& title) {
  title_ = title;
  if (TlWindow* w = window()) w->setTitle(title);
}

void TlFrameWindow::setIcon(int resourceId) {
  iconId_ = resourceId;
  if (TlWindow* w = window()) w->setIcon(resourceId);
}

void TlFrameWindow::setGeometry(int x, int y, int width, int height) {
  windowRect_.left = x;
  windowRect_.top = y;
  // Edges are inclusive: x 10 with width 640 gives right 649.
  windowRect_.right = x + width - 1;
  windowRect_.bottom = y + height - 1;
  fullContentLayer_->setGeometry(0, 0, width, height);
  // The rounded clip follows the content's new size before any native
  // resize arrives (none does when the window is made at this size).
  updateContentClip();
  if (TlWindow* w = window()) {
    // Only an existing native window is resized; otherwise windowRect_ waits for the on-show
    // event, which applies it.
    if (w->handle()) w->setGeometry(windowRect_);
  }
}

void TlFrameWindow::connectWindow() {
  TlWindow* w = window();
  // Connects only once; close and onWindowDestroyed clear windowConnected_, so a later show
  // connects again.
  if (!w || windowConnected_) return;
  w->destroyed.connect(this, &TlFrameWindow::onWindowDestroyed);
  windowConnected_ = true;
}

void TlFrameWindow::show(int command) {
  view_->show(command, &windowRect_);
  // This runs after the view's show, so a native window created by that show gets connected.
  connectWindow();
}

void TlFrameWindow::close() {
  TlWindow* w = window();
  if (!w || !w->handle()) return;
  // Disconnecting before destroy keeps onWindowDestroyed from also running for this close, so
  // DeleteOnClose schedules the deletion only here.
  w->destroyed.disconnect(this);
  windowConnected_ = false;
  w->destroy();
  if (hasOption(DeleteOnClose)) deleteLater(this);
}

void TlFrameWindow::onWindowDestroyed(TlWindow*) {
  windowConnected_ = false;
  if (TlWindow* w = window()) w->destroyed.disconnect(this);
  // A window destroyed by other means still honours DeleteOnClose, and deleteLater defers the
  // deletion past this signal callback.
  if (hasOption(DeleteOnClose)) deleteLater(this);
}

void TlFrameWindow::setContentMargin(int margin) {
  contentMargin_ = margin;
  // While maximized the content keeps no margin; the stored margin is used when applyLayout
  // restores the normal layout.
  if (!maximized_) fill(contentLayer_, fullContentLayer_, margin);
  updateContentClip();
}

void TlFrameWindow::setCornerRadius(int radius) {
  cornerRadius_ = radius;
  // The layout is reapplied in the current state, which rebuilds the rounded clip unless the
  // window is maximized.
  applyLayout(maximized_);
}

void TlFrameWindow::addShortcut(int virtualKey, TlGraphicsItem* item) {
  if (item) {
    // Each key maps to one item, replacing any earlier one; a null item removes the key.
    shortcuts_[virtualKey].reset(item);
  } else {
    shortcuts_.erase(virtualKey);
  }
}

bool TlFrameWindow::clickItem(TlGraphicsItem* item) {
  // A null or disabled item is not clicked and reports false, so callers leave the key unaccepted.
  if (!item || !item->isEnabled()) return false;
  TlMouseClickedEvent click(item);
  click.button = 1;
  view_->sendEvent(&click);
  return true;
}

void TlFrameWindow::setDefaultItem(TlGraphicsItem* item, TlGraphicsItem* scope) {
  keyboard_->setDefaultItem(item, scope);
}

void TlFrameWindow::setEscapeItem(TlGraphicsItem* item, TlGraphicsItem* scope) {
  keyboard_->setEscapeItem(item, scope);
}

void TlFrameWindow::setFocusColor(TlColor colour) { focusFrame_->setColor(colour); }

void TlFrameWindow::setFocusRingItem(TlGraphicsItem* stop, TlGraphicsItem* shown) {
  keyboard_->setIndicatorItem(stop, shown);
  focusFrame_->update();
}

bool TlFrameWindow::operateByKeyboard(TlKeyDownEvent* key) {
  // Key combinations with Ctrl or Alt are left to other handlers.
  if (key->modifiers & (TlKeyEvent::kCtrl | TlKeyEvent::kAlt)) return false;
  if (key->keyData & (1 << 30)) return false;  // held down: an auto-repeat
  const int code = key->key;
  if (code != TlKeyboardNavigator::KeyTab && code != TlKeyboardNavigator::KeyEnter &&
      code != TlKeyboardNavigator::KeySpace && code != TlKeyboardNavigator::KeyEscape)
    return false;
  TlGraphicsItem* focus = scene_->focusItem();
  const bool editing = focus && focus->inherits("TlSimpleEdit");
  // In a text edit, Enter and Space belong to the edit, while Tab and Escape still go to the
  // navigator.
  if (editing && (code == TlKeyboardNavigator::KeyEnter || code == TlKeyboardNavigator::KeySpace)) return false;
  const TlKeyboardNavigator::Result result = keyboard_->keyPressed(code, (key->modifiers & TlKeyEvent::kShift) != 0);
  if (!result.handled) return false;
  // Before the click: its handlers may close the window.
  focusFrame_->update();
  if (result.activate) clickItem(result.activate);
  return true;
}

void TlFrameWindow::setOption(int option, bool on) {
  // Option numbers out of range are ignored, and hasOption answers false for them.
  if (option >= 0 && option < kOptionCount) options_.set(static_cast<std::size_t>(option), on);
}

bool TlFrameWindow::hasOption(int option) const {
  return option >= 0 && option < kOptionCount && options_.test(static_cast<std::size_t>(option));
}

void TlFrameWindow::applyLayout(bool maximized) {
  maximized_ = maximized;
  // Maximized means no margin, no clip and no shadow, so the content fills the whole window.
  if (maximized) {
    fill(contentLayer_, fullContentLayer_, 0);
    contentLayer_->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, false);
    contentLayer_->setShape(nullptr);
    shadow_->setVisible(false);
    return;
  }
  fill(contentLayer_, fullContentLayer_, contentMargin_);
  updateContentClip();
  shadow_->setVisible(true);
}

void TlFrameWindow::updateContentClip() {
  // No clip is set while maximized; applyLayout calls this again on the way back to the normal
  // layout.
  if (maximized_) return;
  if (cornerRadius_ > 0) {
    const RectF r = contentLayer_->boundingRect();
    TlRegion shape;
    // Both corner sizes are twice cornerRadius_: a radius of 8 passes 16 and 16.
    shape.addRoundedRect(RectF{0, 0, r.width, r.height}, cornerRadius_ * 2.0, cornerRadius_ * 2.0);
    contentLayer_->setShape(&shape);
    contentLayer_->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, true);
  } else {
    contentLayer_->setShape(nullptr);
    contentLayer_->setFlag(TlGraphicsItem::ItemClipsChildrenToShape, false);
  }
}

int TlFrameWindow::surfaceHitTest(const PointF& viewPos) {
  // A frame that is not movable never answers kCaption, so its surface cannot drag the native
  // window.
  if (!hasFlag(ItemIsMovable)) return tl_hit::kClient;
  const PointF scenePos = view_->mapToScene(viewPos);
  // Topmost first; a layer of kind 2 is looked through to what lies below.
  for (TlGraphicsItem* item : scene_->itemsAt(scenePos)) {
    // The walk goes from the hit item up to its first ancestor that is a widget and not a
    // transparent layer, and that widget decides the answer. If the walk finds none, the next item
    // under the point is tried.
    for (TlGraphicsItem* up = item; up; up = up->parentItem()) {
      auto* widget = tlObjectCast<TlWidgetItem>(up);
      if (!widget || widget->widgetKind() == TransparentLayer) continue;
      return widget->widgetKind() == WindowSurface ? tl_hit::kCaption : tl_hit::kClient;
    }
  }
  return tl_hit::kClient;
}

void TlFrameWindow::centre(HWND window) {
  RECT own = {};
  ::GetWindowRect(window, &own);
  HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  // If the monitor information cannot be read, the window stays where it is.
  if (!::GetMonitorInfoW(monitor, &info)) return;
  const Rect work = rectOf(info.rcWork);
  Rect reference = work;
  HWND owner = ::GetWindow(window, GW_OWNER);
  // A visible, non-minimised owner is the reference; otherwise the window centres on the monitor's
  // work area.
  if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
    RECT r = {};
    ::GetWindowRect(owner, &r);
    reference = rectOf(r);
  }
  // RECT right and bottom are exclusive, so subtracting gives the width and height directly.
  const int width = own.right - own.left, height = own.bottom - own.top;
  const Point p = tlCentredPosition(reference, work, width, height);
  ::SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TlFrameWindow::windowEvent(TlWindowEvent* event) {
  // Window events are forwarded only when the parent object is a TlFrameWindowOwner; otherwise
  // they are dropped.
  if (auto* owner = dynamic_cast<TlFrameWindowOwner*>(parent())) owner->frameWindowEvent(this, event);
}

void TlFrameWindow::filterViewEvent(TlGraphicsView*, TlSceneEvent* event) {
  // Window events carry device pixels; the frame keeps logical units.
  const TlDeviceScale scale = view_->deviceScale();
  if (auto* resize = tlObjectCast<TlResizeEvent>(event)) {
    const int width = static_cast<int>(resize->windowSize.width);
    const int height = static_cast<int>(resize->windowSize.height);
    // The device-pixel position and size become a logical rectangle, and the full content layer
    // takes its logical width and height.
    windowRect_ = scale.windowToLogical(
        Rect{resize->windowPos.x, resize->windowPos.y, resize->windowPos.x + width - 1, resize->windowPos.y + height - 1});
    fullContentLayer_->setGeometry(0, 0, windowRect_.right - windowRect_.left + 1,
                                   windowRect_.bottom - windowRect_.top + 1);
    // Resize kinds 2 and 3 switch to the maximized layout; every other kind restores the margins,
    // clip and shadow.
    applyLayout(resize->resizeKind == 2 || resize->resizeKind == 3);
    return;
  }
  if (auto* move = tlObjectCast<TlMoveEvent>(event)) {
    windowRect_ = scale.windowToLogical(move->rect);
    return;
  }
  if (auto* hit = tlObjectCast<TlNcHitTestEvent>(event)) {
    HWND window = static_cast<HWND>(hit->window);
    // A zoomed window offers no border or caption to grab: all of it answers kClient.
    if (window && ::IsZoomed(window)) {
      hit->result = tl_hit::kClient;
    } else {
      Rect w;
      w.left = hit->windowPos.x;
      w.top = hit->windowPos.y;
      w.right = hit->windowPos.x + hit->windowSize.width - 1;
      w.bottom = hit->windowPos.y + hit->windowSize.height - 1;
      // The hit test works on screen pixels, so the border is kResizeBorder logical units
      // converted to device pixels. Without ResizableBorders it is 0, and only the surface test
      // decides.
      const int border = hasOption(ResizableBorders) ? scale.toDevice(double(kResizeBorder)) : 0;
      hit->result = tlFrameBorderHitTest(w, hit->screenPos, border);
      if (hit->result == tl_hit::kClient)
        hit->result = surfaceHitTest(PointF{double(hit->viewPos.x), double(hit->viewPos.y)});
    }
    hit->accept();
    return;
  }
  if (auto* shown = tlObjectCast<TlWinOnShowEvent>(event)) {
    TlWindow* w = window();
    HWND window = static_cast<HWND>(shown->window);
    if (!w || !window) return;
    // The stored title, icon and geometry are pushed to the native window, including any set
    // before it existed.
    w->setTitle(title_);
    w->setIcon(iconId_);
    w->setGeometry(windowRect_);
    if (centreOnShow_) centre(window);
    if (!hasOption(ResizableBorders)) {
      const LONG style = ::GetWindowLongW(window, GWL_STYLE);
      ::SetWindowLongW(window, GWL_STYLE, style & ~0x50000L);
    }
    return;
  }
  if (tlObjectCast<TlMouseNcToClientEvent>(event)) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return;
  }
  if (auto* key = tlObjectCast<TlKeyDownEvent>(event)) {
    if (operateByKeyboard(key)) key->accept();
    return;
  }
  if (auto* key = tlObjectCast<TlKeyUpEvent>(event)) {
    // Shortcuts fire on key release and only without Shift or Ctrl. Inside a text edit they also
    // need Alt, so plain keys still reach the edit.
    if (key->modifiers & (TlKeyEvent::kShift | TlKeyEvent::kCtrl)) return;
    auto it = shortcuts_.find(key->key);
    if (it == shortcuts_.end()) return;
    TlGraphicsItem* focus = scene_->focusItem();
    if (!(key->modifiers & TlKeyEvent::kAlt) && focus && focus->inherits("TlSimpleEdit")) return;
    if (clickItem(it->second.get())) key->accept();
    return;
  }
  if (auto* message = tlObjectCast<TlWindowEvent>(event)) {
    windowEvent(message);
    return;
  }
}
