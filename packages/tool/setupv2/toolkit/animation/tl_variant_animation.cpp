/*
 * Keeps key values sorted by step and, on each time update, turns the eased progress into a value
 * interpolated between the two key values around it. The chosen pair is cached in intervalStart_
 * and intervalEnd_ and is re-chosen only when the eased value leaves it or a key value changes.
 * The default value fills a missing step 0 or 1, and the result is stored and handed to
 * updateCurrentValue.
 */
#include "toolkit/animation/tl_variant_animation.h"

#include <algorithm>
#include <cmath>

TL_DEFINE_ABSTRACT_CLASS(TlVariantAnimation, TlAbstractAnimation, tlTypeCode("VANN"))

namespace {

double mix(double from, double to, double p) { return (1 - p) * from + p * to; }

// Truncated toward zero, within the kind's range.
template <typename T>
T mixInteger(T from, T to, double p) {
  // trunc rounds toward zero: mixing 10 to 20 at 0.25 gives 12.5, stored as 12, and -2.5 would
  // become -2.
  const double v = std::trunc(mix(static_cast<double>(from), static_cast<double>(to), p));
  return static_cast<T>(v);
}

std::int32_t mixInt(std::int32_t from, std::int32_t to, double p) { return mixInteger(from, to, p); }

}  // namespace

TlVariantAnimation::TlVariantAnimation(TlObjectNode* parent) : TlAbstractAnimation(parent) { setDuration(250); }

TlVariantAnimation::~TlVariantAnimation() = default;

void TlVariantAnimation::setKeyValueAt(double step, const TlVariant& value) {
  // The negated range test also rejects a NaN step.
  if (!(step >= 0.0 && step <= 1.0)) return;
  auto it = std::lower_bound(keyValues_.begin(), keyValues_.end(), step,
                             [](const KeyValue& kv, double s) { return kv.first < s; });
  // An existing step is replaced, or removed by an empty value; an empty value at a new step
  // changes nothing.
  if (it != keyValues_.end() && it->first == step) {
    if (value.isEmpty())
      keyValues_.erase(it);
    else
      it->second = value;
  } else if (!value.isEmpty()) {
    keyValues_.insert(it, KeyValue(step, value));
  }
  // Forced, because a changed list can leave the cached interval stale.
  recalculate(true);
}

// The time is read back through currentTime() inside recalculate, not taken from the argument.
void TlVariantAnimation::updateCurrentTime(std::int32_t) { recalculate(false); }

void TlVariantAnimation::recalculate(bool force) {
  // The default value counts as one key; with fewer than two values, the current value is left as
  // it was.
  const std::size_t count = keyValues_.size() + (defaultValue_.isEmpty() ? 0 : 1);
  if (count < 2) return;
  const double progress = duration() == 0 ? 1.0 : static_cast<double>(currentTime()) / duration();
  const double value = easing_.valueForProgress(progress);

  // The cached interval is kept while the value stays inside it; an interval starting at 0 or
  // ending at 1 is also kept for values beyond that edge.
  if (force || !haveInterval_ || (intervalStart_.first > 0 && value < intervalStart_.first) ||
      (intervalEnd_.first < 1 && value > intervalEnd_.first)) {
    auto after = std::upper_bound(keyValues_.begin(), keyValues_.end(), value,
                                  [](double v, const KeyValue& kv) { return v < kv.first; });
    if (after == keyValues_.begin()) {
      // A single key after step 0 pairs with the default as step 0: with keys {0.5} and a value of
      // 0.2, interpolation runs from the default at 0 to the key at 0.5.
      if (after->first != 0 && keyValues_.size() < 2) {
        intervalStart_ = KeyValue(0.0, defaultValue_);
        intervalEnd_ = *after;
      } else {
        intervalStart_ = keyValues_[0];
        intervalEnd_ = keyValues_.size() > 1 ? keyValues_[1] : KeyValue(1.0, defaultValue_);
      }
    } else if (after == keyValues_.end()) {
      const KeyValue& last = keyValues_.back();
      // Past the last key, that key ends the interval when it sits at 1; otherwise the default
      // stands in at step 1.
      if (last.first == 1.0 && keyValues_.size() > 1) {
        intervalStart_ = keyValues_[keyValues_.size() - 2];
        intervalEnd_ = last;
      } else {
        intervalStart_ = last;
        intervalEnd_ = KeyValue(1.0, defaultValue_);
      }
    } else {
      intervalStart_ = *(after - 1);
      intervalEnd_ = *after;
    }
    haveInterval_ = true;
  }

  const double span = intervalEnd_.first - intervalStart_.first;
  // A zero-width interval gives local progress 1, which is the end value. For example, Int keys 0
  // → 10 and 1 → 20 at eased 0.25 give local 0.25, which yields 12.
  const double local = span > 0 ? (value - intervalStart_.first) / span : 1.0;
  currentValue_ = interpolated(intervalStart_.second, intervalEnd_.second, local);
  updateCurrentValue(currentValue_);
}

TlVariant TlVariantAnimation::interpolated(const TlVariant& from, const TlVariant& to, double p) const {
  TlVariant out;
  if (from.isEmpty() || to.isEmpty() || from.kind() != to.kind()) return out;
  switch (from.kind()) {
    case TlVariant::Int: out.setInt(mixInt(from.toInt(), to.toInt(), p)); break;
    case TlVariant::UInt: out.setUInt(mixInteger(from.toUInt(), to.toUInt(), p)); break;
    case TlVariant::LongLong: out.setLongLong(mixInteger(from.toLongLong(), to.toLongLong(), p)); break;
    case TlVariant::ULongLong: out.setULongLong(mixInteger(from.toULongLong(), to.toULongLong(), p)); break;
    case TlVariant::Double: out.setDouble(mix(from.toDouble(), to.toDouble(), p)); break;
    case TlVariant::Float:
      out.setFloat(static_cast<float>(mix(from.toFloat(), to.toFloat(), p)));
      break;
    case TlVariant::RectFKind: {
      const RectF a = from.toRectF(), b = to.toRectF();
      out.setRectF(RectF{mix(a.x, b.x, p), mix(a.y, b.y, p), mix(a.width, b.width, p), mix(a.height, b.height, p)});
      break;
    }
    case TlVariant::PointFKind: {
      const PointF a = from.toPointF(), b = to.toPointF();
      out.setPointF(PointF{mix(a.x, b.x, p), mix(a.y, b.y, p)});
      break;
    }
    case TlVariant::SizeFKind: {
      const SizeF a = from.toSizeF(), b = to.toSizeF();
      out.setSizeF(SizeF{mix(a.width, b.width, p), mix(a.height, b.height, p)});
      break;
    }
    case TlVariant::PointKind: {
      const Point a = from.toPoint(), b = to.toPoint();
      out.setPoint(Point{mixInt(a.x, b.x, p), mixInt(a.y, b.y, p)});
      break;
    }
    case TlVariant::SizeKind: {
      const Size a = from.toSize(), b = to.toSize();
      out.setSize(Size{mixInt(a.width, b.width, p), mixInt(a.height, b.height, p)});
      break;
    }
    case TlVariant::RectKind: {
      const Rect a = from.toRect(), b = to.toRect();
      const std::int32_t x = mixInt(a.left, b.left, p), y = mixInt(a.top, b.top, p);
      // Rectangles mix by inclusive width: (0,0,9,9) to (10,10,29,29) at 0.5 gives x 5 and width
      // 15, so right is 19.
      const std::int32_t w = mixInt(a.right - a.left + 1, b.right - b.left + 1, p);
      const std::int32_t h = mixInt(a.bottom - a.top + 1, b.bottom - b.top + 1, p);
      out.setRect(Rect{x, y, x + w - 1, y + h - 1});
      break;
    }
    default:
      break;  // no interpolation for this kind
  }
  return out;
}
