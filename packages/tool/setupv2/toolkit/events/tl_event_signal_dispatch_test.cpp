/*
 * Tests TlEventSignalDispatch with a bare widget as the owning item and Listener slots that record
 * their sender and may accept or run a callback. The tests cover routing by exact event class, the
 * accepted answer, and a slot that deletes the dispatch during the emission.
 */
#include "toolkit/events/tl_event_signal_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/events/tl_events.h"
#include "toolkit/object/tl_guarded_ptr.h"

namespace {

class Widget : public TlRttiObject {};

class Listener : public TlRttiObject {
 public:
  void onEvent(TlRttiObject* sender, TlEvent* event) {
    senders.push_back(sender);
    if (acceptIt) event->accept();
    if (onCall) onCall();
  }
  std::vector<TlRttiObject*> senders;
  bool acceptIt = false;
  std::function<void()> onCall;
};

TEST(TlEventSignalDispatchTest, DispatchesByExactEventClassAndAnswersAccepted) {
  Widget widget;
  TlEventSignalDispatch dispatch(&widget);
  Listener downs, moves;
  downs.acceptIt = true;
  dispatch.connect(TlMouseDownEvent::staticClassInfo(), &downs, &Listener::onEvent);
  dispatch.connect(TlMouseEvent::staticClassInfo(), &moves, &Listener::onEvent);

  // The cases run in order against one dispatch, so downsCalls counts up across them: the down
  // event raises it to 1, and the later cases leave it at 1.
  struct Case {
    const char* what;
    TlEvent* event;
    bool answer;
    std::size_t downsCalls;
  };
  TlMouseDownEvent down;
  TlMouseUpEvent up;  // no signal for its class
  TlMouseEvent plain;
  Case cases[] = {
      {"down: its slot accepts", &down, true, 1},
      {"up: no signal", &up, false, 1},
      {"base class: only its own slots", &plain, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dispatch.dispatch(c.event), c.answer);
    EXPECT_EQ(downs.senders.size(), c.downsCalls);
  }
  // Only the plain TlMouseEvent case reaches the TlMouseEvent slot, and its sender is the widget
  // passed to the constructor.
  ASSERT_EQ(moves.senders.size(), 1u);
  EXPECT_EQ(moves.senders[0], &widget);
  EXPECT_FALSE(dispatch.dispatch(nullptr));
  // With create false, a class that nothing connected to gives null, and no entry is added.
  EXPECT_EQ(dispatch.signalFor(TlKeyDownEvent::staticClassInfo(), false), nullptr);
}

TEST(TlEventSignalDispatchTest, ASlotMayDeleteTheDispatch) {
  Widget widget;
  auto* dispatch = new TlEventSignalDispatch(&widget);
  TlGuardedPtr<TlEventSignalDispatch> alive(dispatch);
  Listener killer, after;
  // The first slot deletes the dispatch through the guarded pointer. The second slot still runs
  // and accepts, so dispatch answers true from the event alone.
  killer.onCall = [&] { delete alive.get(); };
  after.acceptIt = true;
  dispatch->connect(TlMouseClickedEvent::staticClassInfo(), &killer, &Listener::onEvent);
  dispatch->connect(TlMouseClickedEvent::staticClassInfo(), &after, &Listener::onEvent);
  TlMouseClickedEvent click;
  EXPECT_TRUE(dispatch->dispatch(&click));
  // The guarded pointer reads null once the dispatch has been deleted.
  EXPECT_EQ(alive.get(), nullptr);
  EXPECT_EQ(after.senders.size(), 1u);
}

}  // namespace
