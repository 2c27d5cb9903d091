// TlPropertyAnimation ('PPAN'): a variant animation whose values go to a
// property of a target item (the item's setProperty, e.g. "opacity").
//
// The target is held by a guarded pointer; when it is destroyed the
// animation forgets it and stops (values then go nowhere).
//
//   auto* fade = new TlPropertyAnimation();
//   fade->setTarget(item);
//   fade->setPropertyName(TlString(KW("opacity")));
//   fade->setStartValue(from); fade->setEndValue(to);
//   fade->setDuration(150);
//   fade->setEasingCurve(TlEasingCurve(TlEasingCurve::InOutQuad));
//   fade->start(TlAbstractAnimation::DeleteWhenStopped);
//
// Thread rules: UI thread only.
#pragma once

#include "toolkit/animation/tl_variant_animation.h"
#include "toolkit/object/tl_guarded_ptr.h"

class TlPropertyAnimation : public TlVariantAnimation {
  TL_OBJECT(TlPropertyAnimation)

 public:
  explicit TlPropertyAnimation(TlObjectNode* parent = nullptr);
  ~TlPropertyAnimation() override;

  void setTarget(TlGraphicsItem* item) override;
  TlGraphicsItem* target() const { return targetGuard_.get(); }
  void setPropertyName(const TlString& name) { propertyName_ = name; }
  const TlString& propertyName() const { return propertyName_; }

 protected:
  void updateCurrentValue(const TlVariant& value) override;
  void targetDestroyed(TlGraphicsItem* item) override;

 private:
  TlGuardedPtr<TlGraphicsItem> targetGuard_;
  TlString propertyName_;
};
