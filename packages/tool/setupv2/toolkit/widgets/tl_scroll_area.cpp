/*
 * Shows one content item through a clipping area and adds scroll bars when the content is larger
 * than the area. A Listener watches the geometry of both the area and the content and calls
 * contentChanged. contentChanged updates the bars, lets each bar place its thumb and re-drive the
 * area, and then clips the content. Each bar calls back into scrollVertically or
 * scrollHorizontally, which move the content themselves. The scrolling_ flag is set while the area
 * moves the content, so the geometry notices those moves cause are ignored. Wheel events on a
 * widget content are forwarded to a bar.
 */
#include "toolkit/widgets/tl_scroll_area.h"

#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/scene/tl_item_change.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_bar.h"
#include "toolkit/widgets/tl_widget_background.h"

TL_DEFINE_CLASS(TlScrollArea, TlWidgetItem, tlTypeCode("SLAA"))
TL_REGISTER_CLASS(TlScrollArea)

namespace {

// An area height or width below this counts as zero, and scrolling is skipped.
constexpr double kTiny = 0.00001;

struct Margins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Uses anchorsIfAny, so an item without anchors gives all-zero margins.
Margins marginsOf(const TlGraphicsItem* item) {
  Margins m;
  if (const TlAnchors* a = item->anchorsIfAny()) {
    m.left = a->leftMargin();
    m.top = a->topMargin();
    m.right = a->rightMargin();
    m.bottom = a->bottomMargin();
  }
  return m;
}

double minimum(double a, double b) { return a < b ? a : b; }

}  // namespace

// Watches the area and the content for scene-geometry changes (and the
// content for its destruction, so that a content deleted by someone else is
// forgotten).
class TlScrollArea::Listener : public TlItemChangeListener {
 public:
  explicit Listener(TlScrollArea* area) : area_(area) {}
  void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant&, const TlVariant&) override {
    // A destroyed content is forgotten, so later calls do not use the dangling pointer.
    if (maskBit == TlListenDestroyed) {
      if (item == area_->content_) area_->content_ = nullptr;
      return;
    }
    // Moves made during scrolling are skipped, because the area's own moves change the content's
    // scene geometry and would otherwise restart contentChanged.
    if (maskBit == TlListenSceneGeometry && area_->content_ != nullptr && area_->scrolling_ == 0)
      area_->contentChanged();
  }

 private:
  TlScrollArea* area_;
};

// The listener is owned through unique_ptr, and it is registered here for the area's own geometry.
TlScrollArea::TlScrollArea(TlGraphicsItem* parent) : TlWidgetItem(parent), listener_(new Listener(this)) {
  setName(L"scrollarea");
  // Clipping the children hides any part of the content that lies outside the area.
  setFlag(ItemClipsChildrenToShape, true);
  addChangeListener(listener_.get(), TlListenSceneGeometry);
  TlGraphicsFrameItem* frame = tlWidgetBackground(this);
  // The frame at z -2 sits under the content, which setContent puts at z -1.
  frame->setZValue(-2.0);
  frame->setImageUrl(TlGraphicsFrameItem::NormalLayer, L"tlgui:edit_normal.png");
  frame->setMargins(6, 6, 6, 6);
}

TlScrollArea::~TlScrollArea() {
  // The listener is unregistered from both items before the unique_ptr destroys it.
  removeChangeListener(listener_.get());
  if (content_ != nullptr) content_->removeChangeListener(listener_.get());
}

TlGraphicsFrameItem* TlScrollArea::background() const { return tlFindWidgetBackground(this); }

void TlScrollArea::setVisualState(std::uint32_t bit, bool on) {
  TlWidgetItem::setVisualState(bit, on);
  tlApplyVisualState(this, bit, on);
}

void TlScrollArea::setContent(TlGraphicsItem* item) {
  // Passing the current content again returns early, so the content is not deleted.
  if (item == content_) return;
  if (content_ != nullptr) {
    TlGraphicsItem* old = content_;
    // The listener is removed and content_ is cleared before the delete, so the old item's
    // destruction goes unreported and cannot touch the new state.
    old->removeChangeListener(listener_.get());
    content_ = nullptr;
    delete old;
  }
  content_ = item;
  if (item == nullptr) return;
  item->setParentItem(this);
  item->setZValue(-1.0);
  item->addChangeListener(listener_.get(), TlListenSceneGeometry | TlListenDestroyed);
  // The content's rect is set to its bounding rect, which makes width() and height() give the
  // extent of what it draws.
  item->setRect(item->boundingRect());
  // Only widget items have a signal dispatch to carry wheel events; a plain item gets no wheel
  // scrolling.
  if (auto* widget = tlObjectCast<TlWidgetItem>(item)) {
    if (TlEventSignalDispatch* dispatch = widget->signalDispatch())
      dispatch->connect(TlMouseWheelEvent::staticClassInfo(), this, &TlScrollArea::onContentWheel);
  }
  contentChanged();
}

double TlScrollArea::horizontalExtent() const {
  if (content_ == nullptr) return 0;
  const Margins m = marginsOf(content_);
  // Example: margins 5 and 5 around a content 300 wide give a horizontal extent of 310.
  return m.left + content_->width() + m.right;
}

double TlScrollArea::verticalExtent() const {
  if (content_ == nullptr) return 0;
  const Margins m = marginsOf(content_);
  return m.top + content_->height() + m.bottom;
}

void TlScrollArea::scrollVertically(double fraction) {
  if (content_ == nullptr) return;
  const Margins m = marginsOf(content_);
  const double extent = verticalExtent();
  // A content that fits gets its explicit geometry cleared and goes back to its top margin,
  // whatever the fraction is.
  if (height() >= extent) {
    content_->setGeometryRect(RectF{});
    content_->setY(m.top);
    return;
  }
  if (height() < kTiny) return;
  scrolling_ = 1;
  // Example: top margin 5, extent 410, height 200 and fraction 0.5 give 5 + (200 - 410) x 0.5 =
  // -100. The fraction is not clamped here.
  content_->setY(m.top + (height() - extent) * fraction);
  clipContent();
  scrolling_ = 0;
}

void TlScrollArea::scrollHorizontally(double fraction) {
  if (content_ == nullptr) return;
  const Margins m = marginsOf(content_);
  const double extent = horizontalExtent();
  if (width() >= extent) {
    content_->setGeometryRect(RectF{});
    content_->setX(m.left);
    return;
  }
  if (width() < kTiny) return;
  scrolling_ = 1;
  content_->setX(m.left + (width() - extent) * fraction);
  clipContent();
  scrolling_ = 0;
}

void TlScrollArea::clipContent() {
  // Only a content with a clip flag gets explicit geometry.
  if (content_ == nullptr ||
      (content_->flags() & (ItemClipsToShape | ItemClipsChildrenToShape)) == 0)
    return;
  const Margins m = marginsOf(content_);
  const TlTransform inverse = content_->transform().inverted();
  const PointF from = inverse.map(PointF{m.left, m.top});
  // The visible corner is the nearer of the content's far edge and the area's edge less the right
  // or bottom margin. Example: left margin 5, width 300, area width 200 and right margin 5 give x
  // = min(305, 195) = 195. Both corners are mapped through the inverted transform into the
  // content's coordinates.
  const PointF to = inverse.map(PointF{minimum(m.left + content_->width(), width() - m.right),
                                      minimum(m.top + content_->height(), height() - m.bottom)});
  content_->setGeometryRect(RectF{from.x, from.y, to.x - from.x, to.y - from.y});
}

TlScrollBar* TlScrollArea::makeBar(const wchar_t* name, std::int32_t orientation) {
  auto* bar = new TlScrollBar(this);
  bar->setName(name);
  // A new bar starts hidden; updateScrollBars decides whether it is shown.
  bar->setVisible(false);
  bar->setOrientation(orientation);
  return bar;
}

void TlScrollArea::updateScrollBars() {
  // Nothing changes while the area is moving the content itself.
  if (scrolling_ != 0) return;

  if (height() < verticalExtent()) {
    if (verticalBar_ == nullptr) {
      verticalBar_ = makeBar(L"verticalscroll", TlScrollBar::Vertical);
      TlAnchors* a = verticalBar_->anchors();
      a->setTopMargin(1);
      a->setBottomMargin(1);
      a->setRightMargin(2);
      a->setTop(TlAnchorRef{this, TlAnchorTop});
      a->setBottom(TlAnchorRef{this, TlAnchorBottom});
      a->setRight(TlAnchorRef{this, TlAnchorRight});
    }
    if (!verticalBar_->isVisible()) {
      verticalBar_->setVisible(true);
      // When a visible horizontal bar exists, a newly shown vertical bar ends at its top, so the
      // two bars do not overlap in the corner.
      const bool below = horizontalBar_ != nullptr && horizontalBar_->isVisible();
      verticalBar_->anchors()->setBottom(below ? TlAnchorRef{horizontalBar_, TlAnchorTop}
                                               : TlAnchorRef{this, TlAnchorBottom});
    }
  } else if (verticalBar_ != nullptr) {
    if (verticalBar_->isVisible()) verticalBar_->setVisible(false);
    // Setting the value to 0 drives the area to fraction 0, which sends the content back to its
    // start.
    verticalBar_->setValue(0);
    // A visible horizontal bar that was tied to the hidden vertical bar is re-anchored to the
    // area's right edge.
    if (horizontalBar_ != nullptr && horizontalBar_->isVisible() &&
        horizontalBar_->anchors()->right().item == verticalBar_)
      horizontalBar_->anchors()->setRight(TlAnchorRef{this, TlAnchorRight});
  }

  if (width() < horizontalExtent()) {
    if (horizontalBar_ == nullptr) {
      horizontalBar_ = makeBar(L"horizontalscroll", TlScrollBar::Horizontal);
      // The track picture's height: the bar is never given another.
      if (TlGraphicsFrameItem* frame = tlFindWidgetBackground(horizontalBar_))
        if (TlGraphicsMarginsPixmapItem* track = frame->existingLayer(TlGraphicsFrameItem::NormalLayer))
          horizontalBar_->setHeight(track->image().size().height);
      TlAnchors* a = horizontalBar_->anchors();
      a->setLeftMargin(2);
      a->setBottomMargin(2);
      a->setRightMargin(1);
      a->setLeft(TlAnchorRef{this, TlAnchorLeft});
      a->setRight(verticalBar_ != nullptr ? TlAnchorRef{verticalBar_, TlAnchorLeft}
                                          : TlAnchorRef{this, TlAnchorRight});
      a->setBottom(TlAnchorRef{this, TlAnchorBottom});
    }
    if (!horizontalBar_->isVisible()) {
      horizontalBar_->setVisible(true);
      const bool beside = verticalBar_ != nullptr && verticalBar_->isVisible();
      horizontalBar_->anchors()->setRight(beside ? TlAnchorRef{verticalBar_, TlAnchorLeft}
                                                 : TlAnchorRef{this, TlAnchorRight});
    }
  } else if (horizontalBar_ != nullptr) {
    if (horizontalBar_->isVisible()) horizontalBar_->setVisible(false);
    // As with the vertical bar: value 0 returns the content to its start, and a vertical bar that
    // ended at this bar is re-anchored to the area's bottom.
    horizontalBar_->setValue(0);
    if (verticalBar_ != nullptr && verticalBar_->isVisible() &&
        verticalBar_->anchors()->bottom().item == horizontalBar_)
      verticalBar_->anchors()->setBottom(TlAnchorRef{this, TlAnchorBottom});
  }

  // Focus goes to the horizontal bar first, then to the vertical one; when neither is visible the
  // proxy is left as it was.
  if (horizontalBar_ != nullptr && horizontalBar_->isVisible())
    setFocusProxy(horizontalBar_);
  else if (verticalBar_ != nullptr && verticalBar_->isVisible())
    setFocusProxy(verticalBar_);
}

void TlScrollArea::contentChanged() {
  updateScrollBars();
  // Each existing bar, whether shown or hidden, places its thumb and re-drives the area with its
  // value, so the content follows the new extent.
  for (TlScrollBar* bar : {horizontalBar_, verticalBar_}) {
    if (bar == nullptr) continue;
    bar->placeThumb();
    bar->driveArea();
  }
  // With no bar at all the content still has to sit at its margins.
  if (verticalBar_ == nullptr) scrollVertically(0);
  if (horizontalBar_ == nullptr) scrollHorizontally(0);
  // Clipping runs last, after every move, so the geometry matches the final position.
  clipContent();
}

void TlScrollArea::onContentWheel(TlRttiObject*, TlEvent* event) {
  // Any vertical bar that has been made is chosen, whether it is visible or not; the horizontal
  // bar is used only when no vertical bar exists.
  TlScrollBar* bar = verticalBar_ != nullptr ? verticalBar_ : horizontalBar_;
  if (bar == nullptr) return;
  // A delta of at least 1e-8 (wheel away from the user) steps back, toward the start; anything
  // else steps forward. The event is accepted even when the bar is already at its limit.
  if (static_cast<TlMouseWheelEvent*>(event)->wheelDelta >= 1e-8)
    bar->stepBack(bar->step());
  else
    bar->stepForward(bar->step());
  event->accept();
}
