/*
 * Drives the singleton dispatcher through fake views, scenes and items. Every handler call adds a
 * "name:EventClass" entry to the shared Log, so comparing the whole log checks who saw an event
 * and in what order. Each test builds its items on the fixture's scene and reads targets and
 * acceptors back from the event after sending it. The cases cover target choice, bubbling and
 * tunnelling rules, position mapping, grabbers, focus, deletion during delivery and the null
 * guards.
 */
#include "toolkit/events/tl_event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/events/tl_fake_scene.h"

namespace {

using fake::Item;
using fake::Log;

// A hook that accepts every event. Leaving a hook null makes that object pass the event on.
bool always(TlSceneEvent*) { return true; }

class DispatcherTest : public ::testing::Test {
 protected:
  // The scene and the view share one log, and the view is built on the scene.
  DispatcherTest() : scene(&log), view(&log, &scene) {}

  // A left press at a view position (the view maps +offset to the scene).
  void press(int x, int y, std::int32_t button = TlMouseEvent::kLeftButton) {
    TlMouseDownEvent event;
    event.viewPos = Point{x, y};
    event.button = button;
    TlEventDispatcher::instance().sendEvent(&view, &event);
    // Read right after the send, while the event is still alive. Both are guarded pointers, so a
    // deleted item reads null.
    lastTarget = event.target();
    lastAcceptedBy = event.acceptedBy();
  }

  // Declared first, so it is constructed before the scene and view and destroyed after them.
  fake::ScopedAccess access;
  Log log;
  fake::Scene scene;
  fake::View view;
  TlRttiObject* lastTarget = nullptr;
  TlRttiObject* lastAcceptedBy = nullptr;
};

// Three stacked items under the point; which one gets a left press.
TEST_F(DispatcherTest, APressReachesTheTopmostItemThatAcceptsItsButtonUnlessBlocked) {
  // The button masks use the item state's bits: 1 left, 2 right. A mask of 2 refuses the left
  // press.
  struct Case {
    const char* what;
    std::uint32_t topButtons, middleButtons, bottomButtons;
    bool middleBlocks;
    const char* expected;  // null: nobody
  } cases[] = {
      {"top accepts", 1, 1, 1, false, "top"},
      {"top refuses the left button", 2, 1, 1, false, "middle"},
      {"only the bottom accepts", 0, 0, 1, false, "bottom"},
      {"a blocking middle stops the walk", 0, 0, 1, true, nullptr},
      {"a blocking middle that accepts gets it", 0, 1, 1, true, "middle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    auto* bottom = new Item(&scene, "bottom", RectF{0, 0, 100, 100});
    auto* middle = new Item(&scene, "middle", RectF{0, 0, 50, 50});
    auto* top = new Item(&scene, "top", RectF{0, 0, 20, 20});
    top->z = middle->z = 1;  // middle before top: top is above it
    for (Item* i : {bottom, middle, top}) i->accepts = always;
    top->acceptButtons(c.topButtons);
    middle->acceptButtons(c.middleButtons);
    bottom->acceptButtons(c.bottomButtons);
    if (c.middleBlocks) middle->flags |= tl_item_bits::kBlocksItemsBelow;
    press(5, 5);
    if (c.expected == nullptr) {
      EXPECT_EQ(lastTarget, nullptr);
      // Items that refuse the button are passed over while the target is chosen, so their handlers
      // are never called and the scene gets no notice.
      EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent"}));
    } else {
      ASSERT_NE(lastTarget, nullptr);
      EXPECT_EQ(static_cast<Item*>(lastTarget)->name, c.expected);
      EXPECT_EQ(lastAcceptedBy, lastTarget);
      // The scene's accepted notice comes after the entry of the accepting item.
      EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent",
                          std::string(c.expected) + ":TlMouseDownEvent", "scene:TlEventAcceptedEvent"}));
    }
    delete top;
    delete middle;
    delete bottom;
  }
}

TEST_F(DispatcherTest, ViewAndSceneHandlersComeFirstAndMayStopTheEvent) {
  Item item(&scene, "item", RectF{0, 0, 10, 10});
  item.acceptButtons(1);
  item.accepts = always;

  // A view handler that accepts keeps the event from the scene and the items.
  view.accepts = always;
  press(1, 1);
  EXPECT_EQ(log, (Log{"view:TlMouseDownEvent"}));

  log.clear();
  view.accepts = nullptr;
  // The scene accepts the press but not the notice, so the event stops before findTarget and no
  // target is ever set.
  scene.accepts = [](TlSceneEvent* e) { return tlObjectCast<TlEventAcceptedEvent>(e) == nullptr; };
  press(1, 1);
  EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent"}));
  EXPECT_EQ(lastTarget, nullptr);
}

TEST_F(DispatcherTest, PositionsAreMappedFromTheViewAndIntoTheTarget) {
  Item item(&scene, "item", RectF{100, 200, 50, 50});
  item.acceptButtons(1);
  item.accepts = always;
  // The view position (15,30) plus the offset (90,180) gives the scene position (105,210), and
  // subtracting the item origin (100,200) gives the item position (5,10).
  view.offset = PointF{90, 180};
  TlMouseDownEvent event;
  event.viewPos = Point{15, 30};
  event.button = 1;
  TlEventDispatcher::instance().sendEvent(&view, &event);
  EXPECT_EQ(event.scenePos, (Point{105, 210}));
  EXPECT_EQ(event.itemPos, (Point{5, 10}));
  EXPECT_EQ(event.view(), &view);
}

TEST_F(DispatcherTest, AMouseGrabberGetsMouseEventsWhereverThePointerIs) {
  Item under(&scene, "under", RectF{0, 0, 10, 10});
  Item grabber(&scene, "grabber", RectF{500, 500, 10, 10});
  under.acceptButtons(1);
  grabber.acceptButtons(1);
  under.accepts = grabber.accepts = always;
  // The grabber lies far from the pointer at (5,5) and still becomes the target.
  scene.grabber = &grabber;
  press(5, 5);
  EXPECT_EQ(lastTarget, &grabber);
}

TEST_F(DispatcherTest, EventsBubbleOnlyToParentsThatReceiveFromChildren) {
  Item parent(&scene, "parent", RectF{0, 0, 100, 100});
  auto* child = new Item(&scene, "child", RectF{0, 0, 10, 10}, &parent);
  parent.acceptButtons(1);
  child->acceptButtons(1);
  parent.accepts = always;

  // The child has no accepts hook, so it passes the event on. The parent sits at depth 1 without
  // kFromChildren, so it is skipped.
  press(5, 5);  // the parent does not receive from children
  EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent", "child:TlMouseDownEvent"}));

  log.clear();
  parent.routes = tl_handler_routes::kFromChildren;
  std::int32_t depthSeen = -1, nestingSeen = -1;
  // The handler records the depth and nesting it sees during delivery, and both are expected to be
  // 1.
  parent.onEvent = [&](TlSceneEvent* e) {
    depthSeen = e->bubbleDepth;
    nestingSeen = TlEventDispatcher::instance().bubbleNesting();
  };
  press(5, 5);
  EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent", "child:TlMouseDownEvent",
                      "parent:TlMouseDownEvent", "scene:TlEventAcceptedEvent"}));
  EXPECT_EQ(lastTarget, child);
  EXPECT_EQ(lastAcceptedBy, &parent);
  EXPECT_EQ(depthSeen, 1);
  EXPECT_EQ(nestingSeen, 1);
  // The nesting counter is restored once delivery returns.
  EXPECT_EQ(TlEventDispatcher::instance().bubbleNesting(), 0);
  ASSERT_EQ(scene.accepted.size(), 1u);

  // An item without a handler is passed over; its parent still counts it.
  log.clear();
  // Without a handler the child is skipped, but the walk still goes up with bubbleDepth 1, so the
  // parent still needs kFromChildren, which it has.
  child->routes = tl_handler_routes::kNoHandler;
  press(5, 5);
  EXPECT_EQ(lastAcceptedBy, &parent);
}

TEST_F(DispatcherTest, AnItemDeletedByItsHandlerEndsTheDelivery) {
  Item parent(&scene, "parent", RectF{0, 0, 100, 100});
  auto* child = new Item(&scene, "child", RectF{0, 0, 10, 10}, &parent);
  parent.routes = tl_handler_routes::kFromChildren;
  parent.acceptButtons(1);
  child->acceptButtons(1);
  parent.accepts = always;
  // The child destroys itself inside its handler, so the parent is never offered the event.
  child->onEvent = [child](TlSceneEvent*) { delete child; };
  press(5, 5);
  EXPECT_EQ(log, (Log{"view:TlMouseDownEvent", "scene:TlMouseDownEvent", "child:TlMouseDownEvent"}));
  EXPECT_EQ(lastTarget, nullptr);  // the target reads null
}

TEST_F(DispatcherTest, AKeyEventWithoutFocusOrGrabberReachesOnlyViewAndScene) {
  Item item(&scene, "item", RectF{0, 0, 10, 10});
  item.flags = tl_item_bits::kFocusable;
  item.accepts = always;
  TlKeyDownEvent key(0x41, 0, 0);
  TlEventDispatcher::instance().sendEvent(&view, &key);
  EXPECT_EQ(log, (Log{"view:TlKeyDownEvent", "scene:TlKeyDownEvent"}));

  // With a focus item it goes there; a keyboard grabber wins over both the
  // focus item and a preset target.
  Item grabber(&scene, "grabber", RectF{});
  grabber.focused = true;
  grabber.accepts = always;
  scene.focus = &item;
  struct Case {
    const char* what;
    Item* keyboardGrabber;
    Item* preset;
    Item* expected;
  } cases[] = {
      {"focus item", nullptr, nullptr, &item},
      {"preset target", nullptr, &grabber, &grabber},
      {"keyboard grabber", &grabber, &item, &grabber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.keyboardGrabber = c.keyboardGrabber;
    TlCharEvent ch('a', 0);
    ch.setTarget(c.preset);
    TlEventDispatcher::instance().sendEvent(&view, &ch);
    EXPECT_EQ(ch.acceptedBy(), c.expected);
  }
}

TEST_F(DispatcherTest, AResizeGoesToTheFrameWindowThenDownToItsChildrenTopmostFirst) {
  // Slot 6 of the scene's roles is the root window item, set to this frame further down.
  fake::TlFrameWindow frame(&scene, "frame", RectF{0, 0, 300, 200});
  Item low(&scene, "low", RectF{0, 0, 10, 10}, &frame);
  Item high(&scene, "high", RectF{0, 0, 10, 10}, &frame);
  Item highest(&scene, "highest", RectF{0, 0, 10, 10}, &frame);
  Item grandchild(&scene, "grandchild", RectF{0, 0, 10, 10}, &high);
  high.z = 1;
  highest.z = 2;
  for (Item* i : {&low, &high, &highest, &grandchild}) i->routes = tl_handler_routes::kFromParents;
  // Expected order: the frame at depth 0, then its children topmost first. The hidden highest is
  // skipped, high is followed by its grandchild before low, and low accepts.
  highest.state &= ~tl_item_bits::kStateVisible;  // hidden: not offered
  low.accepts = always;
  scene.roles[6] = &frame;

  TlResizeEvent resize;
  EXPECT_TRUE(resize.testFlag(TlEvent::kDeliverDown));
  TlEventDispatcher::instance().sendEvent(&view, &resize);
  EXPECT_EQ(log, (Log{"view:TlResizeEvent", "scene:TlResizeEvent", "frame:TlResizeEvent",
                      "high:TlResizeEvent", "grandchild:TlResizeEvent", "low:TlResizeEvent",
                      "scene:TlEventAcceptedEvent"}));
  EXPECT_EQ(resize.acceptedBy(), &low);
  // tunnelDepth is back to 0 after the walk.
  EXPECT_EQ(resize.tunnelDepth, 0);

  // The root window item must be a frame window.
  log.clear();
  Item plain(&scene, "plain", RectF{});
  scene.roles[6] = &plain;
  TlResizeEvent again;
  TlEventDispatcher::instance().sendEvent(&view, &again);
  EXPECT_EQ(log, (Log{"view:TlResizeEvent", "scene:TlResizeEvent"}));
}

TEST_F(DispatcherTest, WheelMoveAndDropSearches) {
  Item under(&scene, "under", RectF{0, 0, 50, 50});
  Item focus(&scene, "focus", RectF{100, 100, 10, 10});
  Item drag(&scene, "drag", RectF{200, 200, 10, 10});
  for (Item* i : {&under, &focus, &drag}) {
    i->accepts = always;
    i->acceptButtons(1);
    i->flags = tl_item_bits::kFocusable;
    i->state |= tl_item_bits::kStateAcceptsDrops;
  }
  under.z = 1;
  scene.focus = &focus;

  // The item under the pointer is also under it with a higher z, yet the focus item gets the wheel
  // event.
  TlMouseWheelEvent wheel;  // to the focus item, not to what is under the pointer
  wheel.viewPos = Point{5, 5};
  TlEventDispatcher::instance().sendEvent(&view, &wheel);
  EXPECT_EQ(wheel.acceptedBy(), &focus);

  // Slot 7 is the drag item. While it is set, a move goes to it.
  scene.roles[7] = &drag;  // a drag is going on
  TlMouseMoveEvent move;
  move.viewPos = Point{5, 5};
  move.button = 1;
  TlEventDispatcher::instance().sendEvent(&view, &move);
  EXPECT_EQ(move.acceptedBy(), &drag);

  // A drop skips the grabber and the dragged item itself.
  scene.grabber = &focus;
  // The dragged item now covers the pointer with the highest z, so only the skip rule explains why
  // the item underneath receives the drop.
  drag.rect = RectF{0, 0, 50, 50};
  drag.z = 2;
  TlDragDropEvent drop(&drag);
  drop.viewPos = Point{5, 5};
  TlEventDispatcher::instance().sendEvent(&view, &drop);
  EXPECT_EQ(drop.acceptedBy(), &under);
}

TEST_F(DispatcherTest, NothingHappensWithoutViewOrAccess) {
  TlMouseDownEvent event;
  // With a null view the send returns before any handler is called.
  TlEventDispatcher::instance().sendEvent(nullptr, &event);
  EXPECT_TRUE(log.empty());
  // Uninstalling the access makes a send with a valid view do nothing as well.
  TlEventDispatcher::instance().setSceneAccess(nullptr);
  TlEventDispatcher::instance().sendEvent(&view, &event);
  EXPECT_TRUE(log.empty());
}

}  // namespace
