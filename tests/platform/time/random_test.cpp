#include "platform/time/random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Random, TheSameSeedGivesTheSameRunWithAnyStandardLibrary) {
  // The engine's output is fixed by the language and the reduction to a range is our own, so
  // these values hold everywhere; a library distribution would break them.
  Random dice(1);
  std::vector<int> rolls;
  for (int i = 0; i < 8; ++i) {
    rolls.push_back(dice.between(1, 6));
  }
  EXPECT_EQ(rolls, (std::vector<int>{3, 1, 1, 1, 1, 4, 3, 4}));
  Random unit(42);
  EXPECT_DOUBLE_EQ(unit.unit(), 0.75515553295453897);
  Random wide(5);
  EXPECT_EQ(wide.between(-1000000000, 1000000000), -651099669);

  dice.seed(1);
  EXPECT_EQ(dice.between(1, 6), 3);
}

TEST(Random, BetweenCoversBothBoundsEvenlyAndTakesThemInEitherOrder) {
  Random r(7);
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 30000; ++i) {
    const int v = r.between(5, 7);
    ASSERT_GE(v, 5);
    ASSERT_LE(v, 7);
    ++counts[v - 5];
  }
  for (const int n : counts) {
    EXPECT_NEAR(n, 10000, 500);
  }
  for (int i = 0; i < 100; ++i) {
    const int v = r.between(3, 1);
    EXPECT_TRUE(v >= 1 && v <= 3);
  }
  EXPECT_EQ(r.between(4, 4), 4);
  const int wide = r.between(-2147483647 - 1, 2147483647);
  (void)wide;  // the full range must not overflow
}

TEST(Random, UnitLiesInTheHalfOpenInterval) {
  Random r(3);
  double least = 1, most = 0;
  for (int i = 0; i < 10000; ++i) {
    const double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    least = std::min(least, u);
    most = std::max(most, u);
  }
  EXPECT_LT(least, 0.01);
  EXPECT_GT(most, 0.99);
}

}  // namespace
}  // namespace platform
