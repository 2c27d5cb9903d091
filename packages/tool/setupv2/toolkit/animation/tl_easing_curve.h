// TlEasingCurve: maps an animation's progress t (clamped to [0, 1]) to the
// progress of its value.
//
// Types 0-4 evaluate through a function: linear t; in-quadratic t^2;
// out-quadratic -t(t-2); in-out quadratic (a = 2t: a^2/2 below 1, else
// -((a-1)(a-3)-1)/2); out-in quadratic (a = 2t: -a(a-2)/2 for t < 0.5,
// else (a-1)^2/2 + 0.5). Types 29-40 (elastic, back, bounce) carry a
// parameter object (amplitude 1.0, period 0.3, overshoot 1.70158) and
// evaluate to t, as do 45 (custom) and every other type.
//
// setType on a curve that has a parameter object makes a new one for the
// new type with the old amplitude, period and overshoot, and clears the
// function: such a curve evaluates to t even after a change to types 0-4.
//
// A value type; thread rules: one thread per value.
#pragma once

#include <memory>

class TlEasingCurve {
 public:
  enum Type : int {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    OutInQuad = 4,
    InElastic = 29,
    OutInBounce = 40,
    Custom = 45,
  };

  explicit TlEasingCurve(int type = Linear);
  TlEasingCurve(const TlEasingCurve& other);
  TlEasingCurve& operator=(const TlEasingCurve& other);
  ~TlEasingCurve();

  int type() const { return type_; }
  void setType(int type);
  double valueForProgress(double t) const;

  bool hasParameters() const { return params_ != nullptr; }
  double amplitude() const;
  double period() const;
  double overshoot() const;
  // Ignored by curves without parameters.
  void setAmplitude(double amplitude);
  void setPeriod(double period);
  void setOvershoot(double overshoot);

 private:
  struct Parameters {
    double amplitude = 1.0;
    double period = 0.3;
    double overshoot = 1.70158;
  };
  using Function = double (*)(double);

  int type_ = Linear;
  Function function_ = nullptr;
  std::unique_ptr<Parameters> params_;
};
