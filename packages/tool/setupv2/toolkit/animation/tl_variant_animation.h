// TlVariantAnimation ('VANN'): animates a TlVariant between key values.
//
// Key values are (step in [0, 1], value) pairs kept sorted by step;
// setStartValue/setEndValue are the steps 0 and 1. At each time update the
// progress (current time / duration, 1 when the duration is 0) goes
// through the easing curve; the value between the two key values around it
// is interpolated by the start value's kind: integer kinds, doubles and
// floats linearly (integers truncated toward zero), points, sizes and
// rectangles per component (an integer rectangle through x, y, width and
// height); any other kind, or a start and end of different kinds, gives an
// invalid (empty) value. The result goes to updateCurrentValue.
//
// The default duration is 250 ms.
//
// Thread rules: UI thread only.
#pragma once

#include <utility>
#include <vector>

#include "toolkit/animation/tl_abstract_animation.h"
#include "toolkit/animation/tl_easing_curve.h"
#include "toolkit/core/tl_variant.h"

class TlVariantAnimation : public TlAbstractAnimation {
  TL_OBJECT(TlVariantAnimation)

 public:
  using KeyValue = std::pair<double, TlVariant>;

  explicit TlVariantAnimation(TlObjectNode* parent = nullptr);
  ~TlVariantAnimation() override;

  void setStartValue(const TlVariant& value) { setKeyValueAt(0.0, value); }
  void setEndValue(const TlVariant& value) { setKeyValueAt(1.0, value); }
  // Steps outside [0, 1] are ignored; an empty value removes the step.
  void setKeyValueAt(double step, const TlVariant& value);
  const std::vector<KeyValue>& keyValues() const { return keyValues_; }

  void setEasingCurve(const TlEasingCurve& curve) { easing_ = curve; }
  const TlEasingCurve& easingCurve() const { return easing_; }

  const TlVariant& currentValue() const { return currentValue_; }

  // (1 - p) * from + p * to by the kind of |from|; empty when not possible.
  virtual TlVariant interpolated(const TlVariant& from, const TlVariant& to, double progress) const;

 protected:
  void updateCurrentTime(std::int32_t ms) override;
  virtual void updateCurrentValue(const TlVariant& value) = 0;
  // Stands for a missing step 0 or 1 (invalid unless set).
  void setDefaultStartEndValue(const TlVariant& value) { defaultValue_ = value; }

 private:
  void recalculate(bool force);

  TlVariant currentValue_;
  TlVariant defaultValue_;
  KeyValue intervalStart_{0.0, TlVariant()};
  KeyValue intervalEnd_{0.0, TlVariant()};
  bool haveInterval_ = false;
  TlEasingCurve easing_;
  std::vector<KeyValue> keyValues_;
};
