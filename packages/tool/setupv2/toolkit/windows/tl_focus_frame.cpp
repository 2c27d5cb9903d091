/*
 * Draws the keyboard focus ring as two rounded, anti-aliased one-pixel outlines around the item
 * the navigator indicates, and keeps the scene repainting both where the ring was and where it is.
 * ringRect asks the navigator which item to surround, maps that item's scene bounds into this
 * item's coordinates and grows them by kRingWidth on every side. paint compares the ring's scene
 * rectangle with lastRing_ and invalidates the old and new places when they differ. It then
 * strokes the outer accent line and the inner white line through strokeRoundRect.
 */
#include "toolkit/windows/tl_focus_frame.h"

#include <algorithm>

#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_keyboard_navigator.h"
#include "toolkit/scene/tl_rect_ops.h"
#include "toolkit/windows/tl_gdiplus.h"
#include "toolkit/windows/tl_painter.h"

namespace gp = tlgdi::gp;

namespace {

// Two one-pixel lines around the item: white next to it, the accent colour outside.
constexpr double kRingWidth = 2;
const TlColor kInnerLine(255, 255, 255, 255);

// A rounded outline whose line is centred on |r|'s edges.
void strokeRoundRect(Gdiplus::GpGraphics* graphics, const RectF& r, double radius, TlColor colour) {
  Gdiplus::GpPen* pen = nullptr;
  if (gp::GdipCreatePen1(tlgdi::argb(colour.r, colour.g, colour.b, colour.a), 1.0f, Gdiplus::UnitPixel, &pen) !=
      Gdiplus::Ok)
    return;
  // From here penOwner holds the pen for the rest of the function, including the early return when
  // the path cannot be made.
  tlgdi::Pen penOwner(pen);
  Gdiplus::GpPath* path = nullptr;
  if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) return;
  tlgdi::Path pathOwner(path);
  const Gdiplus::REAL x = static_cast<Gdiplus::REAL>(r.x), y = static_cast<Gdiplus::REAL>(r.y);
  const Gdiplus::REAL w = static_cast<Gdiplus::REAL>(r.width), h = static_cast<Gdiplus::REAL>(r.height);
  // The arc diameter is twice the radius but no more than the shorter side, so a thin ring still
  // closes: radius 4 on a 20 x 6 rectangle gives d = 6.
  const Gdiplus::REAL d = static_cast<Gdiplus::REAL>(std::min(radius * 2, std::min(r.width, r.height)));
  // The four corner arcs are added clockwise from the top-left, starting at 180, 270, 0 and 90
  // degrees; the path joins consecutive arcs with straight segments, which form the four edges.
  gp::GdipAddPathArc(path, x, y, d, d, 180, 90);
  gp::GdipAddPathArc(path, x + w - d, y, d, d, 270, 90);
  gp::GdipAddPathArc(path, x + w - d, y + h - d, d, d, 0, 90);
  gp::GdipAddPathArc(path, x, y + h - d, d, d, 90, 90);
  gp::GdipClosePathFigure(path);
  // The caller's smoothing mode is saved and restored, so only these outlines are anti-aliased.
  Gdiplus::SmoothingMode old = Gdiplus::SmoothingModeNone;
  gp::GdipGetSmoothingMode(graphics, &old);
  gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
  gp::GdipDrawPath(graphics, pen, path);
  gp::GdipSetSmoothingMode(graphics, old);
}

}  // namespace

TlFocusFrameItem::TlFocusFrameItem(TlGraphicsItem* parent, const TlKeyboardNavigator* navigator)
    : TlGraphicsItem(parent), navigator_(navigator), colour_(27, 146, 229, 255) {
  setAcceptedMouseButtons(0);
  setFlag(ItemAcceptsHover, false);
  setFlag(ItemIsFocusable, false);
}

void TlFocusFrameItem::setColor(TlColor colour) {
  // An unchanged colour schedules no repaint.
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

RectF TlFocusFrameItem::ringRect() const {
  // A null navigator, or one that indicates nothing, gives an empty ring.
  TlGraphicsItem* item = navigator_ ? navigator_->indicatorItemFor(navigator_->indicatedItem()) : nullptr;
  if (item == nullptr) return RectF{};
  const RectF s = item->sceneBoundingRect();
  const PointF topLeft = mapFromScene(PointF{s.x, s.y});
  const PointF bottomRight = mapFromScene(PointF{s.x + s.width, s.y + s.height});
  // Growing by kRingWidth on each side puts the ring outside the item: a 100 x 30 item at (10, 10)
  // gives a ring at (8, 8) of 104 x 34.
  return RectF{topLeft.x - kRingWidth, topLeft.y - kRingWidth, bottomRight.x - topLeft.x + 2 * kRingWidth,
               bottomRight.y - topLeft.y + 2 * kRingWidth};
}

void TlFocusFrameItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  const RectF ring = ringRect();
  // The ring is kept in scene coordinates so it can be handed straight to the scene's invalidate;
  // an empty ring stays empty rather than being mapped.
  const RectF sceneRing = tlIsEmpty(ring) ? RectF{} : mapRectToScene(ring);
  if (!(sceneRing == lastRing_)) {
    // The ring moved without this item being told (the old item was hidden
    // or the focus was set by code): the old place needs painting again.
    if (TlGraphicsScene* s = scene()) {
      if (!tlIsEmpty(lastRing_)) s->invalidate(lastRing_);
      if (!tlIsEmpty(sceneRing)) s->invalidate(sceneRing);
    }
    lastRing_ = sceneRing;
  }
  TlPainter* painter = scenePainter.painter();
  // The bookkeeping above runs even when nothing can be drawn, so a ring that vanished still gets
  // its old place repainted.
  if (painter == nullptr || painter->graphics() == nullptr || tlIsEmpty(ring)) return;
  // GDI+ puts pixel centres on whole coordinates: lines there cover whole
  // pixels along the straight parts.
  const RectF outer{ring.x, ring.y, ring.width - 1, ring.height - 1};
  // The inner outline starts one pixel in and is two narrower than the outer one, with a radius
  // one smaller. For a ring 104 wide, the outer line spans x to x+103 and the inner line x+1 to
  // x+102, so the two lines touch.
  const RectF inner{ring.x + 1, ring.y + 1, ring.width - 3, ring.height - 3};
  strokeRoundRect(painter->graphics(), outer, kCornerRadius + 1, colour_);
  strokeRoundRect(painter->graphics(), inner, kCornerRadius, kInnerLine);
}
