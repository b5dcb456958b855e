#include "lib/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>

using lib::findAngle;

TEST(FindAngle, FacesTheWayOfTheMoveInEveryDirection) {
  struct Case {
    lib::Point to;
    double degrees;
  } cases[] = {
      {{0, -10}, 0},  {{10, -10}, 45},   {{10, 0}, 90},   {{10, 10}, 135},
      {{0, 10}, 180}, {{-10, 10}, -135}, {{-10, 0}, -90}, {{-10, -10}, -45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
    EXPECT_DOUBLE_EQ(findAngle({5, 5}, {5 + c.to.x, 5 + c.to.y}), c.degrees);
  }
  // Vertical moves agree with their neighbours a hair to either side.
  EXPECT_NEAR(findAngle({0, 0}, {1e-9, -10}), findAngle({0, 0}, {0, -10}), 1e-6);
  EXPECT_NEAR(findAngle({0, 0}, {1e-9, 10}), findAngle({0, 0}, {0, 10}), 1e-6);
  EXPECT_EQ(findAngle({3, 3}, {3, 3}), 0);
}

TEST(Numbers, TruncateTowardZeroAndTiesGoToTheSecond) {
  EXPECT_EQ(lib::toInt(2.7), 2);
  EXPECT_EQ(lib::toInt(-2.7), -2);
  EXPECT_EQ(lib::toInt(-0.5), 0);
  EXPECT_EQ(lib::MIN(2, 3), 2);
  EXPECT_EQ(lib::MAX(2, 3), 3);
  // Zero and minus zero are equal but tell apart by their sign, so a tie shows which one won.
  EXPECT_TRUE(std::signbit(lib::MIN(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(lib::MIN(-0.0, 0.0)));
  EXPECT_TRUE(std::signbit(lib::MAX(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(lib::MAX(-0.0, 0.0)));
}
