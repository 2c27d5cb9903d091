/*
 * Keeps one picture layer per widget state as child pixmap items and decides which of them show.
 * setState stores the bit, restarts playback of the current picture, repaints when asked, then
 * applyLayer shows, hides or fades that state's layer. fadeLayer builds a self-deleting opacity
 * animation tracked by a guarded pointer. restartPlayback and advanceFrame keep the item on the
 * shared frame scheduler while the current picture has two or more frames.
 */
#include "toolkit/items/tl_graphics_frame_item.h"

#include <cmath>

#include "toolkit/animation/tl_property_animation.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/windows/tl_painter.h"

TL_DEFINE_CLASS(TlGraphicsFrameItem, TlGraphicsItem, tlTypeCode("TGFM"))
TL_REGISTER_CLASS(TlGraphicsFrameItem)

TlGraphicsFrameItem::TlGraphicsFrameItem(TlGraphicsItem* parent) : TlGraphicsItem(parent) {
  setName(L"frameitem");
}

TlGraphicsFrameItem::~TlGraphicsFrameItem() {
  TlFrameScheduler::instance().unschedule(this);
  // Each layer was given its slot's address to clear on its death. The slots go away with this
  // object, so those watches are withdrawn first.
  for (TlGraphicsMarginsPixmapItem*& l : layers_)
    if (l != nullptr) l->removeWatcher(reinterpret_cast<TlGraphicsItem**>(&l));
}

TlGraphicsMarginsPixmapItem* TlGraphicsFrameItem::existingLayer(int index) const {
  return index >= 0 && index < kLayerCount ? layers_[index] : nullptr;
}

TlGraphicsMarginsPixmapItem* TlGraphicsFrameItem::layer(int index) {
  if (index < 0 || index >= kLayerCount) return nullptr;
  if (layers_[index] != nullptr) return layers_[index];
  auto* l = new TlGraphicsMarginsPixmapItem(this);
  layers_[index] = l;
  // The layer may die with an owner that deletes children itself.
  l->addWatcher(reinterpret_cast<TlGraphicsItem**>(&layers_[index]));
  l->setZValue(index);
  l->setMargins(margins_[0], margins_[1], margins_[2], margins_[3]);
  l->setFillCenter(testState(FillCenter));
  l->anchors()->setFill(this);
  // Only the normal layer is visible from the start. The others wait for their state.
  if (index != NormalLayer) l->setVisible(false);
  return l;
}

void TlGraphicsFrameItem::setImage(int index, const TlImage& image) {
  TlGraphicsMarginsPixmapItem* l = layer(index);
  if (l == nullptr) return;
  l->setImage(image);
  // The picture sized the layer; it still covers the whole frame.
  l->setGeometry(0, 0, width(), height());
  // A new picture may change what currentImage returns, so playback is restarted against it.
  restartPlayback();
  update();
}

void TlGraphicsFrameItem::setImageUrl(int index, const TlString& resourceName) {
  setImage(index, imageFromUrl(TlUrl(resourceName)));
}

void TlGraphicsFrameItem::setMargins(int left, int top, int right, int bottom) {
  margins_[0] = left;
  margins_[1] = top;
  margins_[2] = right;
  margins_[3] = bottom;
  for (TlGraphicsMarginsPixmapItem* l : layers_)
    if (l != nullptr) l->setMargins(left, top, right, bottom);
  update();
}

void TlGraphicsFrameItem::setBackgroundColor(const TlColor& colour) {
  background_ = colour;
  update();
}

void TlGraphicsFrameItem::setFaded(int index, bool on) {
  // The mask has 32 bits. Indices 6 to 31 are stored but have no layer to fade.
  if (index < 0 || index >= 32) return;
  if (on)
    fadeMask_ |= 1u << index;
  else
    fadeMask_ &= ~(1u << index);
}

void TlGraphicsFrameItem::setState(std::uint8_t flag, int index, bool on) {
  // An unchanged state returns early, so a repeated setHover(true) keeps the running fade.
  if (testState(flag) == on) return;
  state_ = on ? static_cast<std::uint8_t>(state_ | flag) : static_cast<std::uint8_t>(state_ & ~flag);
  restartPlayback();
  if (testState(RepaintOnStateChange)) update();
  applyLayer(index, on);
}

void TlGraphicsFrameItem::applyLayer(int index, bool on) {
  TlGraphicsMarginsPixmapItem* l = layers_[index];
  // A layer with no picture, or one never made, is left as it is.
  if (l == nullptr || l->image().isNull()) return;
  if ((fadeMask_ & (1u << index)) != 0) {
    l->setVisible(true);
    fadeLayer(index, on);
  } else {
    l->setVisible(on);
  }
}

TlPropertyAnimation* TlGraphicsFrameItem::runningFade(int index) const {
  if (index < 0 || index >= kLayerCount) return nullptr;
  TlPropertyAnimation* fade = fades_[index].get();
  return fade != nullptr && fade->state() == TlAbstractAnimation::Running ? fade : nullptr;
}

void TlGraphicsFrameItem::fadeLayer(int index, bool in) {
  TlGraphicsMarginsPixmapItem* l = layers_[index];
  const double to = in ? 1.0 : 0.0;
  double from = in ? 0.0 : 1.0;
  if (TlPropertyAnimation* running = runningFade(index)) {
    // Turned back half-way: go on from where the picture is, at the speed
    // of a whole fade, rather than jump to the far end first.
    from = l->opacity();
    running->stop();  // deletes itself later
  }
  const std::int32_t whole = in ? kFadeInMs : kFadeOutMs;
  auto* fade = new TlPropertyAnimation();
  fade->setTarget(l);
  fade->setPropertyName(TlString(KW("opacity")));
  TlVariant value;
  value.setDouble(from);
  fade->setStartValue(value);
  value.setDouble(to);
  fade->setEndValue(value);
  // The duration scales with the distance: from 0.92 to 0 it is 380 × 0.92 = 349.6, rounded to
  // 350; from 0 to 0 it is 0.
  fade->setDuration(static_cast<std::int32_t>(std::lround(whole * std::fabs(to - from))));
  fade->setEasingCurve(TlEasingCurve(TlEasingCurve::InOutQuad));
  // The guarded slot clears when the fade deletes itself, so runningFade then reports null.
  fades_[index] = fade;
  fade->start(TlAbstractAnimation::DeleteWhenStopped);
}

TlImage TlGraphicsFrameItem::layerImage(int index) const {
  return layers_[index] != nullptr ? layers_[index]->image() : TlImage();
}

TlImage TlGraphicsFrameItem::currentImage() const {
  // Each state counts only when its layer has a picture; otherwise the next state in the order is
  // tried.
  if (testState(Disabled) && !layerImage(DisabledLayer).isNull()) return layerImage(DisabledLayer);
  if (testState(Pressed) && !layerImage(PressedLayer).isNull()) return layerImage(PressedLayer);
  if (testState(Focus) && !layerImage(FocusLayer).isNull()) return layerImage(FocusLayer);
  if (testState(Hover) && !layerImage(HoverLayer).isNull()) return layerImage(HoverLayer);
  return layerImage(NormalLayer);
}

void TlGraphicsFrameItem::restartPlayback() {
  TlImage image = currentImage();
  if (image.isNull()) return;
  TlFrameScheduler& scheduler = TlFrameScheduler::instance();
  if (image.frameCount() < 2) {
    scheduler.unschedule(this);
    return;
  }
  // A positive delay waits on the scheduler. Otherwise zero-delay frames are stepped over, at most
  // one full cycle, so a picture whose frames all have delay 0 cannot loop forever.
  if (image.activeFrameDelay() > 0) {
    scheduler.schedule(this, static_cast<std::int32_t>(image.activeFrameDelay()));
    return;
  }
  for (std::uint32_t i = 0; i < image.frameCount() && image.activeFrameDelay() == 0; ++i) advanceFrame();
}

void TlGraphicsFrameItem::advanceFrame() {
  TlImage image = currentImage();
  if (image.frameCount() <= 1) return;
  // Wraps after the last frame: with two frames, frame 1 goes to 0.
  image.setActiveFrame((image.activeFrame() + 1) % image.frameCount());
  // A zero delay falls below 1, so schedule removes the entry and playback waits for the next
  // restartPlayback.
  TlFrameScheduler::instance().schedule(this, static_cast<std::int32_t>(image.activeFrameDelay()));
  update();
  // The layers showing this picture are repainted too, since its active frame has changed.
  for (TlGraphicsMarginsPixmapItem* l : layers_)
    if (l != nullptr) l->update();
}

void TlGraphicsFrameItem::paint(TlScenePainter& scenePainter, const TlPaintOption&) {
  // A fully transparent background paints nothing.
  if (background_.a == 0) return;
  if (TlPainter* painter = scenePainter.painter()) painter->fillRect(rect(), background_);
}
