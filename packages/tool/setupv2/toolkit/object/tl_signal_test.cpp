/*
 * Tests TlSignal through Receiver objects whose slots append "name:value" to a shared log, so each
 * test compares the log with the expected call order. The cases cover call order, a member pointer
 * that needs an adjusted object pointer, both forms of disconnect, skipping deleted receivers,
 * changes a slot makes during emit(), a slot deleting the signal's owner, and purging dead
 * connections before the next connect.
 */
#include "toolkit/object/tl_signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_object_test_support.h"

namespace {

using Log = std::vector<std::string>;

// A receiver whose slots log and can be told to do something nasty.
class Receiver : public TlRttiObject {
 public:
  Receiver(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Logs before running action_, so the entry is recorded before the action changes the signal or
  // other receivers.
  void slot(int value) {
    log_->push_back(name_ + ":" + std::to_string(value));
    if (action_) action_();
  }
  void other(int value) { log_->push_back(name_ + ".other:" + std::to_string(value)); }
  std::function<void()> action_;

 private:
  Log* log_;
  std::string name_;
};

// A receiver with two bases, the slot in the second: the call must adjust
// the object pointer.
struct OtherBase {
  virtual ~OtherBase() = default;
  int padding[3] = {1, 2, 3};
};
class TwoBases : public OtherBase, public TlRttiObject {
 public:
  // padding[2] is 3, so seen equals value + 3 only when the slot runs on the whole TwoBases
  // object.
  void slot(int value) { seen = value + padding[2]; }
  int seen = 0;
};

TEST(TlSignalTest, SlotsAreCalledInConnectionOrderWithTheArguments) {
  Log log;
  Receiver a(&log, "a"), b(&log, "b");
  TlSignal<int> s;
  s.connect(&a, &Receiver::slot);
  s.connect(&b, &Receiver::slot);
  s.connect(&a, &Receiver::other);
  s.emit(7);
  EXPECT_EQ(log, (Log{"a:7", "b:7", "a.other:7"}));
  // Emitting 10 gives 10 + padding[2] = 13, which shows the call reached the slot through a
  // pointer adjusted from the TlRttiObject base to TwoBases.
  TwoBases two;
  TlSignal<int> t;
  t.connect(&two, &TwoBases::slot);
  t.emit(10);
  EXPECT_EQ(two.seen, 13);
}

TEST(TlSignalTest, DisconnectByReceiverOrByReceiverAndOperation) {
  Log log;
  Receiver a(&log, "a"), b(&log, "b");
  TlSignal<int> s;
  s.connect(&a, &Receiver::slot);
  s.connect(&a, &Receiver::other);
  s.connect(&b, &Receiver::slot);
  // Removes only a's connection to other. a's slot and b's stay, so emit(1) logs a:1 and b:1.
  // disconnect(&a) then leaves b alone, and the count is 1.
  s.disconnect(&a, &Receiver::other);
  s.emit(1);
  s.disconnect(&a);
  s.emit(2);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "b:2"}));
  EXPECT_EQ(s.connectionCount(), 1);
}

TEST(TlSignalTest, ASlotOfADeletedReceiverIsNotCalled) {
  Log log;
  auto* gone = new Receiver(&log, "gone");
  Receiver stays(&log, "stays");
  TlSignal<int> s;
  s.connect(gone, &Receiver::slot);
  s.connect(&stays, &Receiver::slot);
  // The dead connection stays in the list. emit skips it, and connectionCount counts only live
  // receivers, so the count is 1.
  delete gone;
  s.emit(1);
  EXPECT_EQ(log, (Log{"stays:1"}));
  EXPECT_EQ(s.connectionCount(), 1);
}

// What a slot does during an emission, and what the emission then does.
TEST(TlSignalTest, ChangesDuringAnEmissionFollowTheSnapshot) {
  struct Case {
    const char* what;
    // Runs inside a's slot; gets a, b, c and the signal.
    std::function<void(Receiver*, Receiver*, Receiver*&, TlSignal<int>*)> inSlot;
    Log expected;
  } cases[] = {
      {"connect: the new one waits for the next emission",
       [](Receiver*, Receiver*, Receiver*& c, TlSignal<int>* s) { s->connect(c, &Receiver::slot); },
       {"a:1", "b:1", "a:2", "b:2", "c:2"}},
      {"disconnect a later one: still called in this emission",
       [](Receiver*, Receiver* b, Receiver*&, TlSignal<int>* s) { s->disconnect(b); },
       {"a:1", "b:1", "a:2"}},
      {"delete a later receiver: skipped at once",
       [](Receiver*, Receiver* b, Receiver*&, TlSignal<int>*) { delete b; },
       {"a:1", "a:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    auto* a = new Receiver(&log, "a");
    auto* b = new Receiver(&log, "b");
    auto* extra = new Receiver(&log, "c");
    // bAlive turns null when a case deletes b, so the cleanup below deletes b only when it still
    // exists.
    TlGuardedPtr<Receiver> bAlive(b);
    TlSignal<int> s;
    s.connect(a, &Receiver::slot);
    s.connect(b, &Receiver::slot);
    // once limits the action to emit(1), so emit(2) shows the list as the change left it. A
    // connect or disconnect in emit(1) acts on the new list, not on the snapshot being walked. A
    // deleted b reads null at once.
    bool once = true;
    a->action_ = [&] {
      if (!once) return;
      once = false;
      c.inSlot(a, b, extra, &s);
    };
    s.emit(1);
    s.emit(2);
    EXPECT_EQ(log, c.expected);
    delete a;
    delete bAlive.get();
    delete extra;
  }
}

TEST(TlSignalTest, ASlotMayDeleteTheObjectThatOwnsTheSignal) {
  Log log;
  struct Owner : TlRttiObject {
    TlSignal<int> changed;
  };
  auto* owner = new Owner();
  Receiver killer(&log, "killer");
  Receiver after(&log, "after");
  TlGuardedPtr<Owner> ownerAlive(owner);
  // Deleting the owner destroys the signal inside its own emit. The snapshot emit holds keeps the
  // connections alive, so after is still called.
  killer.action_ = [&] { delete ownerAlive.get(); };
  owner->changed.connect(&killer, &Receiver::slot);
  owner->changed.connect(&after, &Receiver::slot);
  owner->changed.emit(5);
  EXPECT_EQ(ownerAlive.get(), nullptr);  // read null from inside the slot on
  EXPECT_EQ(log, (Log{"killer:5", "after:5"}));
}

TEST(TlSignalTest, DeadReceiversArePurgedBeforeTheNextConnection) {
  Log log;
  TlSignal<int> s;
  // Each connect purges the entry of the receiver deleted in the round before, so the list never
  // holds more than one entry here. The last connect purges r99.
  for (int i = 0; i < 100; ++i) {
    auto* r = new Receiver(&log, "r");
    s.connect(r, &Receiver::slot);
    delete r;
  }
  Receiver live(&log, "live");
  s.connect(&live, &Receiver::slot);
  EXPECT_EQ(s.connectionCount(), 1);
  s.emit(3);
  EXPECT_EQ(log, (Log{"live:3"}));
}

}  // namespace
