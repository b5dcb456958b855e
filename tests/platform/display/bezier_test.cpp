#include "platform/display/bezier.hpp"

#include <gtest/gtest.h>

using platform::bezierCurve;

TEST(Bezier, RunsFromTheFirstToTheLastPointAndExtrapolatesSmoothly) {
  // A cubic through (0,0), (0,100), (100,100), (100,0): x = 300 t^2 - 200 t^3, y = 300 t (1 - t).
  auto curve = bezierCurve({0, 0, 100, 100}, {0, 100, 100, 0});
  for (double t : {-0.01, 0.0, 0.001, 0.25, 0.5, 1.0, 1.011}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(curve(t).x, 300 * t * t - 200 * t * t * t, 1e-9);
    EXPECT_NEAR(curve(t).y, 300 * t * (1 - t), 1e-9);
  }
}

TEST(Bezier, OddInputsGiveDefinedCurves) {
  EXPECT_EQ(bezierCurve({}, {})(0.5), (platform::Vec2{0, 0}));
  EXPECT_EQ(bezierCurve({7}, {9})(0.3), (platform::Vec2{7, 9}));
  // Unequal lists use the shorter: a straight line from (0,0) to (10,20).
  const auto mid = bezierCurve({0, 10, 999}, {0, 20})(0.5);
  EXPECT_NEAR(mid.x, 5, 1e-12);
  EXPECT_NEAR(mid.y, 10, 1e-12);
}
