// TlFrameWindow ('FWOW'): the complete top-level window every window of the
// programs is built on. It is a widget (kind 1: a surface that drags the
// window) that owns its scene (with a default scene handler), its view
// (with a default view handler) and this item tree:
//
//   "_fullcontentlayer"       top-level, z 0, the window rectangle
//     "border"                z 1, fills it: the shadow (nine-patch, 12)
//     "contentcontainerlayer" z 0, fills it inset by the content margin
//       "background"          z 1, fills it: a frame item (nine-grid margins
//                             12) filled with colour (143, 201, 151, 245)
//       "window" (this)       z 2, fills it
//       "popupLayer"          z 3, fills this
//
// On its view it filters window events before the view's handler: resize
// (maximised: no margin, no clip, no shadow; otherwise the margin, the
// rounded clip of the corner radius and the shadow), move, hit testing
// (resize borders of 4 pixels with option 133; caption over surfaces of
// kind 1, client over controls), show (title, icon, geometry, centring on
// the owner or the monitor's work area; option 133 off removes the thick
// frame and the maximise box), the arrow cursor back from the non-client
// area, keyboard shortcuts (released key, no Shift or Ctrl: the mapped
// item gets a click unless a focused text edit takes the key and Alt is
// not held), keyboard operation (below), and messages from WM_USER up
// (windowEvent).
//
// Keyboard operation (pressed keys, no Ctrl or Alt, auto-repeats ignored):
// Tab / Shift+Tab move the focus over the window's tab stops, Enter and
// Space click the focused stop, Enter with no focused stop clicks the
// default item and Esc the escape item (TlKeyboardNavigator decides; a
// modal layer such as a message box has its own). The click is clickItem's,
// so the items react exactly as to the mouse. A focused text edit keeps
// Enter and Space. After the first Tab the focused stop wears a ring
// (TlFocusFrameItem, on the popup layer, in the focus colour).
//
// close() destroys the native window; with option 55 the frame window is
// then handed to deleteLater (also when the native window goes by other
// means, such as Alt+F4 through the system menu).
//
// Ownership: the frame window owns its scene, view and items; it is an
// ownership node (its parent node is its owner). Delete it directly or
// with deleteLater, never from inside one of its own event handlers.
// Thread: the UI thread only.
#pragma once

#include <windows.h>

#include <bitset>
#include <map>
#include <memory>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_node.h"
#include "toolkit/scene/tl_widget_item.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_view_event_handler.h"

class TlFocusFrameItem;
class TlGraphicsFrameItem;
class TlKeyboardNavigator;
class TlFrameShadowItem;
class TlGraphicsScene;
class TlGraphicsView;
class TlKeyDownEvent;
class TlWindow;
class TlWindowEvent;

class TlFrameWindow : public TlWidgetItem, public TlObjectNode, public TlViewEventFilter {
  TL_OBJECT(TlFrameWindow)

 public:
  enum Option { DeleteOnClose = 55, ResizableBorders = 133 };
  static constexpr int kOptionCount = 160;
  static constexpr int kResizeBorder = 4;

  explicit TlFrameWindow(TlObjectNode* owner = nullptr);
  ~TlFrameWindow() override;

  void setTitle(const TlString& title);
  const TlString& title() const { return title_; }
  void setIcon(int resourceId);
  int icon() const { return iconId_; }
  // Screen position and size of the whole window (shadow included), in
  // logical units like everything in the scene (see TlWindow).
  void setGeometry(int x, int y, int width, int height);
  const Rect& windowRect() const { return windowRect_; }
  void show(int command = SW_SHOW);
  void close();

  void setContentMargin(int margin);
  int contentMargin() const { return contentMargin_; }
  void setCornerRadius(int radius);
  int cornerRadius() const { return cornerRadius_; }
  // |item| is clicked when |virtualKey| is released (see above); null
  // removes the key.
  void addShortcut(int virtualKey, TlGraphicsItem* item);
  // Gives |item| the click a person's press and release over it would
  // (left button), through the view, so its handlers run as for the mouse.
  // Refused (false) for a null or disabled item. The handlers may
  // close the window or delete items, |item| included: don't touch it after.
  bool clickItem(TlGraphicsItem* item);

  // Enter's item when no tab stop has the focus, and Esc's item; |scope|
  // null: the window, else a modal layer (see TlKeyboardNavigator).
  void setDefaultItem(TlGraphicsItem* item, TlGraphicsItem* scope = nullptr);
  void setEscapeItem(TlGraphicsItem* item, TlGraphicsItem* scope = nullptr);
  void setFocusColor(TlColor colour);
  // The ring of |stop| surrounds |shown| instead (see TlKeyboardNavigator).
  void setFocusRingItem(TlGraphicsItem* stop, TlGraphicsItem* shown);
  TlKeyboardNavigator* keyboard() const { return keyboard_.get(); }
  TlFocusFrameItem* focusFrame() const { return focusFrame_; }

  void setOption(int option, bool on);
  bool hasOption(int option) const;

  TlGraphicsItem* popupLayer() const { return popupLayer_; }
  TlGraphicsItem* contentLayer() const { return contentLayer_; }
  TlGraphicsItem* fullContentLayer() const { return fullContentLayer_; }
  TlFrameShadowItem* shadow() const { return shadow_; }
  TlGraphicsFrameItem* background() const { return background_; }
  TlGraphicsScene* scene() const { return scene_; }
  TlGraphicsView* view() const { return view_; }
  TlWindow* window() const;
  HWND handle() const;

  // Whether the last resize left the window maximised.
  bool isMaximizedLayout() const { return maximized_; }

  // The frame window's answer to a point in view coordinates (already known
  // to be outside the resize borders): caption (2) over surfaces, client (1)
  // over controls.
  int surfaceHitTest(const PointF& viewPos);

  void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) override;

 protected:
  // Messages from WM_USER up; the default hands the event to the owner node
  // when it is a TlFrameWindowOwner. Accept the event to answer it.
  virtual void windowEvent(TlWindowEvent* event);

 private:
  void onWindowDestroyed(TlWindow* window);
  void applyLayout(bool maximized);
  // The content container's rounded clip, sized to the container as it is
  // now; nothing while maximised.
  void updateContentClip();
  void centre(HWND window);
  void connectWindow();
  bool operateByKeyboard(TlKeyDownEvent* key);

  TlGraphicsScene* scene_ = nullptr;
  TlGraphicsView* view_ = nullptr;
  TlGraphicsItem* fullContentLayer_ = nullptr;
  TlFrameShadowItem* shadow_ = nullptr;
  TlGraphicsItem* contentLayer_ = nullptr;
  TlGraphicsFrameItem* background_ = nullptr;
  TlGraphicsItem* popupLayer_ = nullptr;
  std::unique_ptr<TlKeyboardNavigator> keyboard_;
  TlFocusFrameItem* focusFrame_ = nullptr;

  TlString title_;
  int iconId_ = 101;
  Rect windowRect_;
  int cornerRadius_ = 5;
  int contentMargin_ = 5;
  std::bitset<kOptionCount> options_;
  std::map<int, TlGuardedPtr<TlGraphicsItem>> shortcuts_;
  bool centreOnShow_ = true;
  bool maximized_ = false;
  bool windowConnected_ = false;
};

// Implemented by owners that want their frame windows' WM_USER messages.
class TlFrameWindowOwner {
 public:
  virtual void frameWindowEvent(TlFrameWindow* frame, TlWindowEvent* event) = 0;

 protected:
  ~TlFrameWindowOwner() = default;
};
