/*
 * Checks the class registry and the basic behaviour of the event classes. The first test looks up
 * each event class by name and checks its parent, a unique type id, the round trip from id back to
 * the record, and that the made object reports its own record. The other tests check isA across
 * families, that copies keep only flag bits 0x1 to 0x8 along with the event's fields, several
 * field defaults, and that preset targets read null once their item is deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "toolkit/events/tl_events.h"

namespace {

// Every event class: found by name at start-up, with its base.
TEST(TlEventClassesTest, EveryEventClassIsRegisteredWithItsBase) {
  // The class name to look up and the name of the class expected as its direct parent.
  struct Case {
    const char* name;
    const char* base;
  } cases[] = {
      {"TlEvent", "TlRttiObject"},
      {"TlSceneEvent", "TlEvent"},
      {"TlEventAcceptedEvent", "TlSceneEvent"},
      {"TlMouseEvent", "TlSceneEvent"},
      {"TlSceneMouseEvent", "TlMouseEvent"},
      {"TlMouseDownEvent", "TlMouseEvent"},
      {"TlMouseUpEvent", "TlMouseEvent"},
      {"TlMouseDbClickEvent", "TlMouseEvent"},
      {"TlMouseHoverEvent", "TlMouseEvent"},
      {"TlMouseLeaveEvent", "TlMouseEvent"},
      {"TlMouseMoveEvent", "TlMouseEvent"},
      {"TlMouseWheelEvent", "TlMouseEvent"},
      {"TlMouseClickedEvent", "TlMouseEvent"},
      {"TlDragDropEvent", "TlMouseEvent"},
      {"TlKeyEvent", "TlSceneEvent"},
      {"TlKeyDownEvent", "TlKeyEvent"},
      {"TlKeyUpEvent", "TlKeyEvent"},
      {"TlCharEvent", "TlSceneEvent"},
      {"TlHoverEvent", "TlSceneEvent"},
      {"TlHoverEnterEvent", "TlHoverEvent"},
      {"TlHoverLeaveEvent", "TlHoverEvent"},
      {"TlHoverGainEvent", "TlHoverEvent"},
      {"TlFocusEvent", "TlSceneEvent"},
      {"TlFocusInEvent", "TlFocusEvent"},
      {"TlFocusOutEvent", "TlFocusEvent"},
      {"TlFocusGainEvent", "TlFocusEvent"},
      {"TlSceneDragEvent", "TlSceneEvent"},
      {"TlDragStartEvent", "TlSceneDragEvent"},
      {"TlDragEndEvent", "TlSceneDragEvent"},
      {"TlDragMoveEvent", "TlSceneDragEvent"},
      {"TlWinEventBase", "TlSceneEvent"},
      {"TlResizeEvent", "TlWinEventBase"},
      {"TlMoveEvent", "TlWinEventBase"},
      {"TlWinOnShowEvent", "TlWinEventBase"},
      {"TlWinEvent", "TlWinEventBase"},
      {"TlNcHitTestEvent", "TlWinEvent"},
      {"TlWinCommandEventBase", "TlWinEventBase"},
      {"TlWinCommandEvent", "TlWinCommandEventBase"},
      {"TlWinSysCommandEvent", "TlWinCommandEventBase"},
      {"TlPaintEvent", "TlSceneEvent"},
      {"TlEraseBkgndEvent", "TlSceneEvent"},
      {"TlMouseNcToClientEvent", "TlSceneEvent"},
      {"TlWindowEvent", "TlWinEventBase"},
      {"TlUpdateHoverEvent", "TlSceneEvent"},
      {"TlWidgetEvent", "TlSceneEvent"},
      {"TlTextEditEvent", "TlWidgetEvent"},
      {"TlMessageBoxEvent", "TlWidgetEvent"},
      {"TlCheckBoxEvent", "TlWidgetEvent"},
      {"TlEventSignalDispatch", "TlRttiObject"},
  };
  TlClassRegistry& registry = TlClassRegistry::instance();
  std::set<std::uint32_t> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TlClassInfo* info = registry.findByName(c.name);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->parent(), nullptr);
    // The base is looked up by name as well, so a wrong parent fails here, and so does a base that
    // is missing from the registry, since the parent was asserted non-null just above.
    EXPECT_EQ(info->parent(), registry.findByName(c.base));
    // The id must lead back to the very same record pointer, not just to an equal one.
    EXPECT_EQ(registry.findById(info->typeId()), info);
    // std::set::insert reports false in .second when the id is already present, so two classes
    // sharing a typeId fail with "shared id".
    EXPECT_TRUE(ids.insert(info->typeId()).second) << "shared id";
    // Made by name, and its type is its own record.
    std::unique_ptr<TlRttiObject> made(registry.create(info));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->classInfo(), info);
    // type() is checked only where the cast to TlEvent succeeds, and it must equal the class's own
    // record.
    if (auto* event = tlObjectCast<TlEvent>(made.get())) EXPECT_EQ(event->type(), info);
  }
}

TEST(TlEventClassesTest, FamiliesAnswerIsA) {
  TlMouseDownEvent down;
  EXPECT_TRUE(down.isA(TlMouseEvent::staticClassInfo()));
  EXPECT_TRUE(down.isA(TlSceneEvent::staticClassInfo()));
  // Siblings under TlMouseEvent are unrelated to each other, and a different family fails as well.
  EXPECT_FALSE(down.isA(TlMouseUpEvent::staticClassInfo()));
  EXPECT_FALSE(down.isA(TlKeyEvent::staticClassInfo()));
  TlNcHitTestEvent hit;
  // Two levels up: TlNcHitTestEvent derives from TlWinEvent, which derives from TlWinEventBase.
  EXPECT_TRUE(hit.isA(TlWinEventBase::staticClassInfo()));
}

TEST(TlEventClassesTest, CopiesKeepTheFourLowFlagBitsAndTheFieldsDefaultAsDescribed) {
  TlMouseUpEvent up;
  up.accept();
  up.setFlag(TlEvent::kExtraFlag3, true);
  // Bit 0x10 lies outside the 0xF mask, so the flags are 0x19 here but only 0x9 in the copy.
  up.setFlag(0x10, true);  // not one of the four
  up.button = TlMouseEvent::kRightButton;
  up.screenPos = Point{3, 4};
  TlMouseUpEvent copy(up);
  EXPECT_EQ(copy.flags(), TlEvent::kAccepted | TlEvent::kExtraFlag3);
  EXPECT_EQ(copy.button, TlMouseEvent::kRightButton);
  EXPECT_EQ(copy.screenPos, (Point{3, 4}));
  // ignore() clears only kAccepted, so kExtraFlag3 stays set on the copy.
  copy.ignore();
  EXPECT_FALSE(copy.isAccepted());

  // A resize is built with kDeliverDown set and goes down to children, while a mouse press bubbles
  // up to parents.
  EXPECT_TRUE(TlResizeEvent().testFlag(TlEvent::kDeliverDown));
  EXPECT_FALSE(TlMouseDownEvent().testFlag(TlEvent::kDeliverDown));
  EXPECT_EQ(TlFocusInEvent().reason, 8);
  EXPECT_EQ(TlNcHitTestEvent().result, 2);
  EXPECT_EQ(TlWinCommandEvent().result, 1);
  EXPECT_EQ(TlMoveEvent().rect, (Rect{0, 0, -1, -1}));
  EXPECT_EQ(TlPaintEvent().dirtyRect, (RectF{0, 0, 0, 0}));
}

TEST(TlEventClassesTest, PresetTargetsAreReadThroughGuardedPointers) {
  // Allocated with new so that it can be deleted halfway through, while the three events still
  // refer to it.
  auto* item = new TlRttiObject();
  TlHoverGainEvent gain(item);
  TlMouseClickedEvent click(item);
  TlUpdateHoverEvent update(item);
  // These classes return their preset item without using the scene argument, so null is accepted
  // here.
  EXPECT_EQ(gain.findTarget(nullptr), item);
  EXPECT_EQ(click.findTarget(nullptr), item);
  // Deleting the item clears every guarded pointer to it, whether read through target(),
  // clickedItem or item.
  delete item;
  EXPECT_EQ(gain.target(), nullptr);
  EXPECT_EQ(click.clickedItem.get(), nullptr);
  EXPECT_EQ(update.item.get(), nullptr);
}

}  // namespace
