// TlScrollArea ('SLAA', item name "scrollarea"): one content item seen
// through the area's clipped rectangle, with scroll bars on demand.
//
// The content's anchor margins pad it: its extent is left margin + width +
// right margin (and likewise vertically), and the area places it itself.
// A vertical bar ("verticalscroll") shows while the area is shorter than
// the content's vertical extent, a horizontal bar ("horizontalscroll")
// while it is narrower than the horizontal extent; a bar that hides goes
// back to value 0 (the content returns to its start). Bars are made once
// and then only shown and hidden. The area re-checks whenever its own
// geometry or the content's changes (except while it moves the content
// itself).
//
// scrollVertically(f): content y = top margin + (area height - extent) x f,
// so 0 shows the top and 1 puts the content's bottom margin on the area's
// bottom; a content that fits sits at its top margin. A content with a
// clip flag gets its visible part as explicit geometry.
//
// A wheel on a widget content steps the vertical bar (else the horizontal
// one) by its step.
//
// Ownership: the area owns its content (setContent with another item
// deletes the previous one) and its bars. Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/scene/tl_widget_item.h"

class TlEvent;
class TlGraphicsFrameItem;
class TlScrollBar;

class TlScrollArea : public TlWidgetItem {
  TL_OBJECT(TlScrollArea)

 public:
  explicit TlScrollArea(TlGraphicsItem* parent = nullptr);
  ~TlScrollArea() override;

  void setContent(TlGraphicsItem* item);
  TlGraphicsItem* content() const { return content_; }
  TlScrollBar* horizontalBar() const { return horizontalBar_; }
  TlScrollBar* verticalBar() const { return verticalBar_; }
  // The "background" frame item (z -2, "tlgui:edit_normal.png"); windows
  // that draw their own ground hide it.
  TlGraphicsFrameItem* background() const;

  void scrollHorizontally(double fraction);
  void scrollVertically(double fraction);
  void updateScrollBars();

  double horizontalExtent() const;
  double verticalExtent() const;

  void setVisualState(std::uint32_t bit, bool on) override;

 private:
  class Listener;
  friend class Listener;

  void contentChanged();
  void clipContent();
  void onContentWheel(TlRttiObject* sender, TlEvent* event);
  TlScrollBar* makeBar(const wchar_t* name, std::int32_t orientation);

  TlGraphicsItem* content_ = nullptr;
  TlScrollBar* horizontalBar_ = nullptr;
  TlScrollBar* verticalBar_ = nullptr;
  std::unique_ptr<Listener> listener_;
  std::uint8_t scrolling_ = 0;
};
