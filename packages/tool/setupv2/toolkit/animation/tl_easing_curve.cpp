/*
 * Maps each curve type either to a fixed easing function or to a parameter object, and evaluates
 * progress through that function, falling back to t when there is none. Copy construction and
 * assignment each allocate their own parameter object, so two curves never share one.
 */
#include "toolkit/animation/tl_easing_curve.h"

namespace {

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return -t * (t - 2); }
double inOutQuad(double t) {
  const double a = t * 2;
  if (a < 1) return a * a / 2;
  // This is the second half of in-out: at t = 0.75, a = 1.5 gives -((0.5)(-1.5) - 1)/2 = 0.875.
  return -((a - 1) * (a - 3) - 1) / 2;
}
double outInQuad(double t) {
  const double a = t * 2;
  // For out-in at t = 0.25, a = 0.5 gives -0.5(-1.5)/2 = 0.375.
  if (t < 0.5) return -a * (a - 2) / 2;
  return (a - 1) * (a - 1) / 2 + 0.5;
}

double (*functionFor(int type))(double) {
  switch (type) {
    case TlEasingCurve::Linear: return linear;
    case TlEasingCurve::InQuad: return inQuad;
    case TlEasingCurve::OutQuad: return outQuad;
    case TlEasingCurve::InOutQuad: return inOutQuad;
    case TlEasingCurve::OutInQuad: return outInQuad;
    // Null makes valueForProgress return t unchanged, as it does for parameter and custom types.
    default: return nullptr;
  }
}

bool hasParameterObject(int type) { return type >= TlEasingCurve::InElastic && type <= TlEasingCurve::OutInBounce; }

}  // namespace

TlEasingCurve::TlEasingCurve(int type) : type_(type) {
  if (hasParameterObject(type))
    params_.reset(new Parameters());
  else
    function_ = functionFor(type);
}

TlEasingCurve::TlEasingCurve(const TlEasingCurve& other)
    : type_(other.type_), function_(other.function_), params_(other.params_ ? new Parameters(*other.params_) : nullptr) {}

TlEasingCurve& TlEasingCurve::operator=(const TlEasingCurve& other) {
  if (this != &other) {
    type_ = other.type_;
    function_ = other.function_;
    params_.reset(other.params_ ? new Parameters(*other.params_) : nullptr);
  }
  return *this;
}

TlEasingCurve::~TlEasingCurve() = default;

void TlEasingCurve::setType(int type) {
  // Checked before the new type, so a curve that has parameters keeps them even when it becomes
  // one of types 0-4.
  if (params_) {
    // The parameters go over to the new type; the function does not come
    // back.
    params_.reset(new Parameters(*params_));
    function_ = nullptr;
  } else if (hasParameterObject(type)) {
    params_.reset(new Parameters());
    function_ = nullptr;
  } else {
    function_ = functionFor(type);
  }
  type_ = type;
}

double TlEasingCurve::valueForProgress(double t) const {
  // The negated test also catches NaN, which fails every comparison; 1.5 becomes 1 on the next
  // line.
  if (!(t > 0)) t = 0;  // NaN counts as 0
  if (t > 1) t = 1;
  return function_ != nullptr ? function_(t) : t;
}

// Without a parameter object, the getters report the same defaults that a new object would hold.
double TlEasingCurve::amplitude() const { return params_ ? params_->amplitude : 1.0; }
double TlEasingCurve::period() const { return params_ ? params_->period : 0.3; }
double TlEasingCurve::overshoot() const { return params_ ? params_->overshoot : 1.70158; }

void TlEasingCurve::setAmplitude(double amplitude) {
  if (params_) params_->amplitude = amplitude;
}
void TlEasingCurve::setPeriod(double period) {
  if (params_) params_->period = period;
}
void TlEasingCurve::setOvershoot(double overshoot) {
  if (params_) params_->overshoot = overshoot;
}
