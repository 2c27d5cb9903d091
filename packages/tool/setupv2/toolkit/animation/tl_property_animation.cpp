/*
 * Sends each interpolated value to the named property of a target item held by a guarded pointer,
 * and drops the target when it is destroyed.
 */
#include "toolkit/animation/tl_property_animation.h"

#include "toolkit/scene/tl_graphics_item.h"

TL_DEFINE_CLASS(TlPropertyAnimation, TlVariantAnimation, tlTypeCode("PPAN"))
TL_REGISTER_CLASS(TlPropertyAnimation)

TlPropertyAnimation::TlPropertyAnimation(TlObjectNode* parent) : TlVariantAnimation(parent) {}

TlPropertyAnimation::~TlPropertyAnimation() = default;

void TlPropertyAnimation::setTarget(TlGraphicsItem* item) {
  TlVariantAnimation::setTarget(item);
  targetGuard_ = item;
}

void TlPropertyAnimation::updateCurrentValue(const TlVariant& value) {
  // Values computed after the target is gone are discarded here.
  if (TlGraphicsItem* item = targetGuard_.get()) item->setProperty(propertyName_, value);
}

void TlPropertyAnimation::targetDestroyed(TlGraphicsItem* item) {
  targetGuard_ = nullptr;
  TlVariantAnimation::targetDestroyed(item);
}
