/*
 * Gives keyboard and character events their target search, and gives all four event families their
 * acceptsItem tests. All scene state is read through the dispatcher's installed
 * TlEventSceneAccess. Key and character events share one search that writes the chosen target into
 * the event. Hover and focus events only test item flags here.
 */
#include "toolkit/events/tl_input_events.h"

#include "toolkit/events/tl_event_search.h"

TL_DEFINE_CLASS(TlKeyEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlKeyDownEvent, TlKeyEvent, 0)
TL_DEFINE_CLASS(TlKeyUpEvent, TlKeyEvent, 0)
TL_DEFINE_CLASS(TlCharEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlHoverEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlHoverEnterEvent, TlHoverEvent, 0)
TL_DEFINE_CLASS(TlHoverLeaveEvent, TlHoverEvent, 0)
TL_DEFINE_CLASS(TlHoverGainEvent, TlHoverEvent, 0)
TL_DEFINE_CLASS(TlFocusEvent, TlSceneEvent, 0)
TL_DEFINE_CLASS(TlFocusInEvent, TlFocusEvent, 0)
TL_DEFINE_CLASS(TlFocusOutEvent, TlFocusEvent, 0)
TL_DEFINE_CLASS(TlFocusGainEvent, TlFocusEvent, 0)

namespace {

// The keyboard grabber; else the preset target; else the focus item.
TlRttiObject* keyboardSearch(TlSceneEvent* event, TlRttiObject* scene) {
  TlEventSceneAccess* access = tlEventAccess();
  if (access != nullptr && scene != nullptr) {
    // A keyboard grabber wins even over a target preset by the sender, and replaces it.
    if (TlRttiObject* grabber = access->keyboardGrabber(scene)) {
      event->setTarget(grabber);
      return grabber;
    }
  }
  // Without an access or a scene, a preset target is still returned; only the focus fallback needs
  // them.
  if (event->target() != nullptr) return event->target();
  if (access == nullptr || scene == nullptr) return nullptr;
  TlRttiObject* focus = access->focusItem(scene);
  // The focus item, even when it is null, is stored as the target, so the event records the
  // search's outcome.
  event->setTarget(focus);
  return focus;
}

bool holdsFocus(TlRttiObject* item) {
  TlEventSceneAccess* access = tlEventAccess();
  if (access == nullptr || item == nullptr) return false;
  // Either the item's own focus flag or being the scene's focus item is enough, so the two may
  // disagree and the test still passes.
  if (access->itemHasFocus(item)) return true;
  TlRttiObject* scene = access->sceneOfItem(item);
  return scene != nullptr && access->focusItem(scene) == item;
}

}  // namespace

TlRttiObject* TlKeyEvent::findTarget(TlRttiObject* scene) { return keyboardSearch(this, scene); }

bool TlKeyEvent::acceptsItem(TlRttiObject* item) { return holdsFocus(item); }

TlRttiObject* TlCharEvent::findTarget(TlRttiObject* scene) { return keyboardSearch(this, scene); }

bool TlCharEvent::acceptsItem(TlRttiObject* item) { return holdsFocus(item); }

bool TlHoverEvent::acceptsItem(TlRttiObject* item) {
  return (tlItemFlags(item) & tl_item_bits::kAcceptsHover) != 0;
}

bool TlFocusEvent::acceptsItem(TlRttiObject* item) {
  return (tlItemFlags(item) & tl_item_bits::kFocusable) != 0;
}
