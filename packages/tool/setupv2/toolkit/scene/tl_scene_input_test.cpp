// Focus, mouse grabs, role slots and the default scene and widget
// handlers, driven through the event dispatcher as a window would.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/events/tl_drag_events.h"
#include "toolkit/events/tl_event_dispatcher.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/scene/tl_cursor.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_scene_event_handler.h"
#include "toolkit/scene/tl_scene_test_support.h"
#include "toolkit/scene/tl_widget_item.h"

using tl_scene_test::text;
using tl_scene_test::utf8;

namespace {

// Shared log filled by both logging handlers. Each fixture clears it first, so a test sees only
// its own events.
std::vector<std::string> g_events;

// Logs "<item> <event>" for every event its item receives, then behaves
// as a widget.
class LoggingWidgetHandler : public TlWidgetEventHandler {
 public:
  explicit LoggingWidgetHandler(TlWidgetItem* w) : TlWidgetEventHandler(w) {}
  void handleEvent(TlEvent* event) override {
    // Logs before forwarding, so the entry appears whether or not the widget handler accepts the
    // event.
    g_events.push_back(utf8(owner()->name()) + " " + utf8(event->classInfo()->name()));
    TlWidgetEventHandler::handleEvent(event);
  }
};

// A plain item with a default handler that logs.
class LoggingItemHandler : public TlDefaultItemEventHandler {
 public:
  explicit LoggingItemHandler(TlGraphicsItem* item) : TlDefaultItemEventHandler(item) {}
  void handleEvent(TlEvent* event) override {
    g_events.push_back(utf8(owner()->name()) + " " + utf8(event->classInfo()->name()));
    TlDefaultItemEventHandler::handleEvent(event);
  }
  // Accepts clicks; every other event gets the default item handling.
  void mouseClicked(TlMouseClickedEvent* event) override { event->accept(); }
};

// Gives the recording view an RTTI base so it can be passed to the dispatcher as a TlRttiObject.
class TestView : public TlRttiObject, public tl_scene_test::RecordingView {};

class SceneInput : public ::testing::Test {
 protected:
  SceneInput() {
    g_events.clear();
    scene.setSceneRect(RectF{0, 0, 400, 300});
    // The scene owns its handler, so the fixture never deletes it.
    scene.setEventHandler(new TlDefaultSceneEventHandler());
    view.scene = &scene;
    scene.addView(&view);
  }
  ~SceneInput() override {
    // Only top-level items still in the scene are deleted here; a test that removes an item
    // deletes it itself.
    for (TlGraphicsItem* item : scene.topLevelItems()) delete item;
    scene.removeView(&view);
  }
  TlWidgetItem* widget(const char* name, double x, double y, double w, double h) {
    TlWidgetItem* item = new TlWidgetItem(nullptr, &scene);
    item->setName(text(name));
    item->setGeometry(x, y, w, h);
    item->setEventHandler(new LoggingWidgetHandler(item));
    return item;
  }
  template <class E>
  void mouse(int x, int y, int dx = 0, int dy = 0) {
    E event;
    event.viewPos = Point{x, y};
    event.button = TlMouseEvent::kLeftButton;
    // Only move events carry a delta; presses and releases keep the default.
    if constexpr (std::is_same<E, TlMouseMoveEvent>::value) event.delta = Point{dx, dy};
    TlEventDispatcher::instance().sendEvent(&view, &event);
  }
  bool saw(const std::string& line) const {
    for (const std::string& l : g_events) {
      if (l == line) return true;
    }
    return false;
  }

  TlGraphicsScene scene;
  TestView view;
};

TEST_F(SceneInput, PressAndReleaseOnAButtonIsAClick) {
  TlWidgetItem* button = widget("ok", 10, 10, 80, 30);
  mouse<TlMouseDownEvent>(20, 20);
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RolePressedItem), button);
  EXPECT_EQ(scene.mouseGrabber(), button);  // implicit grab on press
  EXPECT_NE(button->visualState() & TlWidgetItem::Pressed, 0u);
  // Released five pixels right and two down from the press and still a click: no distance
  // threshold applies.
  mouse<TlMouseUpEvent>(25, 22);
  // The click precedes the up because the scene handler runs before the release reaches the item's
  // own handler.
  EXPECT_EQ(g_events, (std::vector<std::string>{"ok TlMouseDownEvent", "ok TlMouseClickedEvent",
                                                "ok TlMouseUpEvent"}));
  EXPECT_EQ(button->visualState() & TlWidgetItem::Pressed, 0u);
  EXPECT_EQ(scene.mouseGrabber(), nullptr);
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RolePressedItem), nullptr);
}

TEST_F(SceneInput, PressMoveOutReleaseGivesTheReleaseButNoClick) {
  widget("ok", 10, 10, 80, 30);
  TlWidgetItem* other = widget("other", 200, 10, 80, 30);
  mouse<TlMouseDownEvent>(20, 20);
  // No item is being dragged, so this move only clears the drag-over slot and leaves dragMoved_
  // false.
  mouse<TlMouseMoveEvent>(210, 20, 190, 0);
  // The grab keeps ok as the target. In ok's coordinates (210, 20) is (200, 10), outside its 80 by
  // 30 bounds, so mouseUp sends no click.
  mouse<TlMouseUpEvent>(210, 20);
  EXPECT_TRUE(saw("ok TlMouseUpEvent"));
  EXPECT_FALSE(saw("ok TlMouseClickedEvent"));
  EXPECT_FALSE(saw("other TlMouseUpEvent"));  // the grab kept the release with the button
  (void)other;
}

TEST_F(SceneInput, AReleaseOnAnotherItemGoesToThePressedOneOnly) {
  // Items that do not grab on press: the release lands elsewhere.
  TlGraphicsItem* a = new TlGraphicsItem(nullptr, &scene);
  a->setName(text("a"));
  a->setGeometry(0, 0, 50, 50);
  a->setAcceptedMouseButtons(TlGraphicsItem::LeftButton);
  a->setEventHandler(new LoggingItemHandler(a));
  TlGraphicsItem* b = new TlGraphicsItem(nullptr, &scene);
  b->setName(text("b"));
  b->setGeometry(100, 0, 50, 50);
  b->setAcceptedMouseButtons(TlGraphicsItem::LeftButton);
  b->setEventHandler(new LoggingItemHandler(b));
  mouse<TlMouseDownEvent>(10, 10);
  mouse<TlMouseUpEvent>(110, 10);
  // b never appears: a gets a copy of the release on b, the original is accepted, and no click
  // follows because the target differs from the pressed item.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a TlMouseDownEvent", "a TlMouseUpEvent"}));
}

TEST_F(SceneInput, ClicksPassThroughALabelButNotThroughABlockingItem) {
  TlWidgetItem* below = widget("below", 0, 0, 100, 100);
  TlWidgetItem* label = widget("label", 0, 0, 100, 100);
  // What a label clears: it no longer takes focus, hover, the left button
  // or stops the search.
  label->setFlag(TlGraphicsItem::ItemIsFocusable | TlGraphicsItem::ItemAcceptsHover |
                     TlGraphicsItem::ItemWidgetMarker | TlGraphicsItem::ItemBlocksItemsBelow,
                 false);
  label->setAcceptedMouseButtons(0);
  // The label lets the search fall through, so below becomes the pressed item and receives the
  // click.
  mouse<TlMouseDownEvent>(50, 50);
  mouse<TlMouseUpEvent>(50, 50);
  EXPECT_TRUE(saw("below TlMouseClickedEvent"));
  EXPECT_FALSE(saw("label TlMouseDownEvent"));

  g_events.clear();
  label->setFlag(TlGraphicsItem::ItemBlocksItemsBelow, true);
  mouse<TlMouseDownEvent>(50, 50);
  mouse<TlMouseUpEvent>(50, 50);
  // With blocking back on, the label stops the search but accepts no button, so nobody is pressed
  // and nothing is logged, not even for below.
  EXPECT_TRUE(g_events.empty());
  (void)below;
}

TEST_F(SceneInput, AMovableWidgetDragsAndClicksOnlyWhenItDidNotMove) {
  TlWidgetItem* w = widget("drag", 10, 10, 50, 50);
  w->setFlag(TlGraphicsItem::ItemIsMovable, true);
  mouse<TlMouseDownEvent>(20, 20);
  // The widget accepted the drag start, so it is the drag item; a movable item gets no implicit
  // grab.
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleDragItem), w);
  mouse<TlMouseUpEvent>(20, 20);
  // No move came in between, so the release still clicks. The drag end precedes the up, and the
  // drop goes into the scene rather than to this item's log.
  EXPECT_EQ(g_events, (std::vector<std::string>{"drag TlDragStartEvent", "drag TlMouseDownEvent",
                                                "drag TlMouseClickedEvent", "drag TlDragEndEvent",
                                                "drag TlMouseUpEvent"}));
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleDragItem), nullptr);

  g_events.clear();
  mouse<TlMouseDownEvent>(20, 20);
  mouse<TlMouseMoveEvent>(25, 27, 5, 7);
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleDragOverItem), w);
  // The view maps one to one here, so the delta (5, 7) becomes the scene movement and the item
  // moves from (10, 10) to (15, 17).
  EXPECT_EQ(w->pos(), (PointF{15, 17}));
  mouse<TlMouseUpEvent>(25, 27);
  // The nonzero delta set dragMoved_, so this release gives no click.
  EXPECT_FALSE(saw("drag TlMouseClickedEvent"));
  EXPECT_TRUE(saw("drag TlDragEndEvent"));
}

TEST_F(SceneInput, FocusFollowsProxiesAndRefusesWhatCannotTakeIt) {
  TlWidgetItem* edit = widget("edit", 0, 0, 10, 10);
  TlWidgetItem* box = widget("box", 20, 0, 10, 10);
  TlGraphicsItem* plain = new TlGraphicsItem(nullptr, &scene);
  box->setFocusProxy(edit);

  // Focus given to box is handed on to its proxy, edit.
  scene.setFocusItem(box);
  EXPECT_EQ(scene.focusItem(), edit);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_TRUE(box->hasFocus());  // through its proxy
  // Only edit receives a focus event; box reports focus through its proxy without one.
  EXPECT_EQ(g_events, (std::vector<std::string>{"edit TlFocusInEvent"}));
  EXPECT_NE(edit->visualState() & TlWidgetItem::Focused, 0u);

  struct Case {
    const char* what;
    TlGraphicsItem* item;
  } refused[] = {{"null", nullptr}, {"not focusable", plain}};
  for (const Case& c : refused) {
    // For both cases, edit holds the focus first, so the refused item clears the focus and edit
    // becomes the previous focus item.
    scene.setFocusItem(edit);
    scene.setFocusItem(c.item);
    EXPECT_EQ(scene.focusItem(), nullptr) << c.what;
    EXPECT_FALSE(scene.hasFocus()) << c.what;
    EXPECT_EQ(scene.roleItem(TlGraphicsScene::RolePreviousFocusItem), edit) << c.what;
  }
  // Without the proxy, box would take the focus itself, but a disabled or hidden item is refused.
  box->setFocusProxy(nullptr);
  box->setEnabled(false);
  scene.setFocusItem(box);
  EXPECT_EQ(scene.focusItem(), nullptr);
  box->setEnabled(true);
  box->setVisible(false);
  scene.setFocusItem(box);
  EXPECT_EQ(scene.focusItem(), nullptr);

  // A focus item that is hidden or removed loses the focus.
  scene.setFocusItem(edit);
  edit->setVisible(false);
  EXPECT_EQ(scene.focusItem(), nullptr);
  edit->setVisible(true);
  scene.setFocusItem(edit);
  // Removing the item takes it out of the fixture's cleanup, hence the delete below.
  scene.removeItem(edit);
  EXPECT_EQ(scene.focusItem(), nullptr);
  EXPECT_FALSE(scene.hasFocus());
  delete edit;
}

TEST_F(SceneInput, FocusMovesOutOfTheOldItemBeforeIntoTheNew) {
  TlWidgetItem* first = widget("first", 0, 0, 10, 10);
  TlWidgetItem* second = widget("second", 20, 0, 10, 10);
  scene.setFocusItem(first);
  scene.setFocusItem(second, 3);
  // The old item's focus-out comes before the new item's focus-in, and the old item becomes the
  // previous focus.
  EXPECT_EQ(g_events, (std::vector<std::string>{"first TlFocusInEvent", "first TlFocusOutEvent",
                                                "second TlFocusInEvent"}));
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RolePreviousFocusItem), first);
  EXPECT_EQ(first->visualState() & TlWidgetItem::Focused, 0u);
  EXPECT_NE(second->visualState() & TlWidgetItem::Focused, 0u);
}

TEST_F(SceneInput, AHiddenWidgetReceivesNothing) {
  widget("below", 0, 0, 100, 100);
  TlWidgetItem* cover = widget("cover", 0, 0, 100, 100);
  // A hidden item is skipped by the search, even though it lies on top.
  cover->setVisible(false);
  mouse<TlMouseDownEvent>(50, 50);
  mouse<TlMouseUpEvent>(50, 50);
  EXPECT_EQ(g_events, (std::vector<std::string>{"below TlMouseDownEvent", "below TlMouseClickedEvent",
                                                "below TlMouseUpEvent"}));
}

TEST_F(SceneInput, GrabStack) {
  TlWidgetItem* a = widget("a", 0, 0, 10, 10);
  TlWidgetItem* b = widget("b", 20, 0, 10, 10);
  TlWidgetItem* c = widget("c", 40, 0, 10, 10);
  // a grabs explicitly, then b grabs implicitly on top of it.
  scene.grabMouse(a, false);
  scene.grabMouse(b, true);
  EXPECT_NE(scene.sceneFlags() & TlGraphicsScene::SceneTopGrabImplicit, 0u);
  scene.grabMouse(c, false);  // an implicit top grab gives way
  EXPECT_EQ(scene.grabStack(), (std::vector<TlGraphicsItem*>{a, c}));
  scene.grabMouse(c, true);  // already on the stack: nothing
  EXPECT_EQ(scene.sceneFlags() & TlGraphicsScene::SceneTopGrabImplicit, 0u);
  scene.grabMouse(b, true);
  scene.grabMouse(b, false);  // explicit on the top: no longer implicit
  // b stays because its top grab is now explicit; only implicit grabs are released.
  scene.releaseImplicitGrabs();
  EXPECT_EQ(scene.mouseGrabber(), b);
  delete b;  // leaving the scene leaves the stack
  EXPECT_EQ(scene.mouseGrabber(), c);
  // Ungrabbing pops c and leaves a.
  scene.ungrabMouse();
  EXPECT_EQ(scene.mouseGrabber(), a);
  // With a grabber, mouse events go to it wherever the pointer is.
  mouse<TlMouseDownEvent>(45, 5);
  // (45, 5) is over c, yet a's explicit grab survives the release of implicit grabs at the press,
  // so a gets the down.
  EXPECT_EQ(g_events.front(), "a TlMouseDownEvent");
}

TEST_F(SceneInput, RoleSlotsAreClearedWhenTheirItemLeaves) {
  TlWidgetItem* a = widget("a", 0, 0, 10, 10);
  scene.setRoleItem(TlGraphicsScene::RoleRootWindow, a);
  scene.setRoleItem(TlGraphicsScene::RoleDragItem, a);
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleRootWindow), a);
  scene.setRoleItem(99, a);  // out of range: ignored
  // Deleting the item clears every slot that named it.
  delete a;
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleRootWindow), nullptr);
  EXPECT_EQ(scene.roleItem(TlGraphicsScene::RoleDragItem), nullptr);
}

TEST_F(SceneInput, AMovableWidgetShowsTheHandWhileHovered) {
  TlCursorService& cursors = TlCursorService::instance();
  cursors.setCursor(TlCursor::Arrow);
  TlWidgetItem* handle = widget("handle", 0, 0, 10, 10);
  handle->setFlag(TlGraphicsItem::ItemIsMovable, true);
  TlWidgetItem* button = widget("button", 20, 0, 10, 10);
  struct Case {
    TlWidgetItem* item;
    int whileHovered;
  } cases[] = {{handle, TlCursor::Hand}, {button, TlCursor::Arrow}};
  for (const Case& c : cases) {
    // Leaving must restore both the arrow and the stack depth measured before entering.
    const std::size_t depth = cursors.stackDepth();
    TlHoverEnterEvent enter(c.item);
    scene.sendEventToItem(c.item, &enter);
    // The widget accepts the hover enter whether or not it is movable.
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(cursors.currentShape(), c.whileHovered);
    EXPECT_NE(c.item->visualState() & TlWidgetItem::Hovered, 0u);
    TlHoverLeaveEvent leave(c.item);
    scene.sendEventToItem(c.item, &leave);
    EXPECT_EQ(cursors.currentShape(), TlCursor::Arrow);
    EXPECT_EQ(cursors.stackDepth(), depth);
  }
}

TEST_F(SceneInput, WidgetsStartAsControls) {
  TlWidgetItem* w = widget("w", 0, 0, 10, 10);
  const std::uint32_t flags = TlGraphicsItem::ItemIsFocusable | TlGraphicsItem::ItemAcceptsHover |
                              TlGraphicsItem::ItemWidgetMarker | TlGraphicsItem::ItemBlocksItemsBelow |
                              TlGraphicsItem::ItemChildrenInOwnRect | TlGraphicsItem::ItemHasNoContents;
  // EXPECT_EQ compares the whole mask, so a fresh widget must carry exactly these six flags and no
  // others.
  EXPECT_EQ(w->flags(), flags);
  EXPECT_EQ(w->acceptedMouseButtons(), static_cast<std::uint32_t>(TlGraphicsItem::LeftButton));
  EXPECT_TRUE(w->grabsMouseOnPress());
  EXPECT_EQ(w->widgetKind(), TlWidgetItem::OrdinaryControl);
  EXPECT_NE(w->signalDispatch(), nullptr);
  // Repeated calls return the same dispatch object rather than a new one each time.
  EXPECT_EQ(w->signalDispatch(), w->signalDispatch());
}

TEST(TlCursorService, PushPopAndShapesWithoutACursorOfTheirOwn) {
  TlCursorService& cursors = TlCursorService::instance();
  cursors.setCursor(TlCursor::Arrow);
  const unsigned applied = cursors.applyCount();
  cursors.setCursor(42);  // unknown: the arrow, already shown
  // The fallback matches the shape already shown, so nothing is applied again.
  EXPECT_EQ(cursors.applyCount(), applied);
  cursors.pushCursor();
  cursors.setCursor(TlCursor::Wait);
  cursors.setCursor(TlCursor::Wait);
  // Setting the same shape twice applies it only once.
  EXPECT_EQ(cursors.applyCount(), applied + 1);
  cursors.popCursor();
  // Popping restores the shape saved by pushCursor.
  EXPECT_EQ(cursors.currentShape(), TlCursor::Arrow);
  cursors.popCursor();  // empty stack: stays
  EXPECT_EQ(cursors.currentShape(), TlCursor::Arrow);
  EXPECT_EQ(TlCursor(10).shape(), TlCursor::Arrow);
  EXPECT_EQ(TlCursor(16).shape(), TlCursor::Busy);
}

}  // namespace
