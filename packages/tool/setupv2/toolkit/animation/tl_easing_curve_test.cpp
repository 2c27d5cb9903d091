#include "toolkit/animation/tl_easing_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TlEasingCurveTest, ValuesByTypeAndProgress) {
  struct Case {
    int type;
    double t;
    double expected;
  } cases[] = {
      {0, 0.3, 0.3},      {1, 0.5, 0.25},     {1, 1.0, 1.0},      {2, 0.5, 0.75},    {2, 1.0, 1.0},
      {3, 0.0, 0.0},      {3, 0.25, 0.125},   {3, 0.5, 0.5},      {3, 0.75, 0.875},  {3, 1.0, 1.0},
      {4, 0.25, 0.375},   {4, 0.5, 0.5},      {4, 0.75, 0.625},   {4, 1.0, 1.0},
      // Parameter types, custom and unknown types evaluate to t.
      {29, 0.4, 0.4},     {33, 0.4, 0.4},     {37, 0.4, 0.4},     {40, 0.9, 0.9},    {45, 0.2, 0.2},
      {7, 0.6, 0.6},      {-1, 0.6, 0.6},
      // Progress is clamped first.
      {1, -0.5, 0.0},     {1, 1.5, 1.0},      {3, 2.0, 1.0},
      {0, std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.t);
    EXPECT_DOUBLE_EQ(TlEasingCurve(c.type).valueForProgress(c.t), c.expected);
  }
}

TEST(TlEasingCurveTest, ChangingTheTypeKeepsOrDropsTheFunctionAsDescribed) {
  TlEasingCurve plain(TlEasingCurve::InOutQuad);
  plain.setType(TlEasingCurve::InQuad);
  EXPECT_DOUBLE_EQ(plain.valueForProgress(0.5), 0.25);
  EXPECT_FALSE(plain.hasParameters());

  // A curve with parameters keeps them and evaluates to t from then on.
  TlEasingCurve elastic(TlEasingCurve::InElastic);
  ASSERT_TRUE(elastic.hasParameters());
  EXPECT_DOUBLE_EQ(elastic.amplitude(), 1.0);
  EXPECT_DOUBLE_EQ(elastic.period(), 0.3);
  EXPECT_DOUBLE_EQ(elastic.overshoot(), 1.70158);
  elastic.setAmplitude(2.5);
  elastic.setType(TlEasingCurve::InQuad);
  EXPECT_EQ(elastic.type(), TlEasingCurve::InQuad);
  EXPECT_DOUBLE_EQ(elastic.amplitude(), 2.5);
  EXPECT_DOUBLE_EQ(elastic.valueForProgress(0.5), 0.5);

  // A plain curve that becomes a parameter type gets fresh parameters.
  TlEasingCurve becomes(TlEasingCurve::OutQuad);
  becomes.setType(35);
  EXPECT_TRUE(becomes.hasParameters());
  EXPECT_DOUBLE_EQ(becomes.valueForProgress(0.5), 0.5);

  TlEasingCurve copy = elastic;
  EXPECT_DOUBLE_EQ(copy.amplitude(), 2.5);
  copy.setAmplitude(3);
  EXPECT_DOUBLE_EQ(elastic.amplitude(), 2.5);  // copies do not share
}

}  // namespace
