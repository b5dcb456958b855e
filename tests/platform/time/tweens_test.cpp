/*
 * Steps tweens one clock tick at a time and checks the values they write into a display object or
 * hand to a setter. A step advances the clock and then updates the tweens; the start and complete
 * callbacks run inside that update and leave their order in a shared log. The last test calls the
 * easing curves directly, without a clock.
 */
#include "platform/time/tweens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.hpp"

namespace platform {
namespace {

struct TweensTest : ::testing::Test {
  Clock clock;
  Tweens tweens{clock};
  Display display{"assets"};
  Ref<Rect> rect = display.newRect(display.stage(), 0, 0, 10, 10);
  std::vector<std::string> log;

  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance();
      tweens.update();
    }
  }
  TweenOptions logging(double timeMs, double delayMs = 0) {
    TweenOptions o;
    o.timeMs = timeMs;
    o.delayMs = delayMs;
    o.onStart = [this] { log.push_back("start"); };
    o.onComplete = [this] { log.push_back("complete"); };
    return o;
  }
};

TEST_F(TweensTest, MovesFromThePresentValueToTheTargetAndCompletesOnce) {
  rect->setX(100);
  // 500 ms is 30 ticks, so after 15 of them x is 100 + 300 * 0.5 = 250, which also relies on the
  // default easing being halfway at half time.
  tweens.to(rect, {.x = 400, .alpha = 0}, logging(500));
  ticks(15);  // half of 30 ticks
  EXPECT_NEAR(rect->x(), 250, 1e-6);
  EXPECT_NEAR(rect->alpha(), 0.5, 1e-6);
  EXPECT_EQ(rect->y(), 0);  // not named: left alone
  ticks(15);
  EXPECT_DOUBLE_EQ(rect->x(), 400);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(tweens.active(), 0U);
  ticks(5);
  EXPECT_EQ(log.size(), 2U);
}

TEST_F(TweensTest, ADelayedTweenReadsItsStartWhenItBegins) {
  // The 200 ms delay is 12 ticks. The twelfth starts the tween at zero progress, so y still reads
  // 50; three of its 6 ticks later it is 50 + 50 * 0.5 = 75.
  tweens.to(rect, {.y = 100}, logging(100, 200));
  ticks(6);  // 100 ms: still waiting
  EXPECT_TRUE(log.empty());
  rect->setY(50);  // moved by something else meanwhile
  ticks(6);        // 200 ms: begins from 50
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_DOUBLE_EQ(rect->y(), 50);
  ticks(3);
  EXPECT_NEAR(rect->y(), 75, 1e-6);
  ticks(3);
  EXPECT_EQ(log.back(), "complete");
}

TEST_F(TweensTest, FromSetsTheGivenValuesAtOnceAndReturnsToThePresentOnes) {
  rect->setPosition(10, 20);
  tweens.from(rect, {.x = 110, .xScale = 3}, logging(100));
  EXPECT_DOUBLE_EQ(rect->x(), 110);
  EXPECT_DOUBLE_EQ(rect->xScale(), 3);
  ticks(6);
  EXPECT_DOUBLE_EQ(rect->x(), 10);
  EXPECT_DOUBLE_EQ(rect->xScale(), 1);
  EXPECT_DOUBLE_EQ(rect->y(), 20);
}

TEST_F(TweensTest, ValueTweensCallTheirSetterWithTheEasedValue) {
  std::vector<double> seen;
  TweenOptions o;
  o.timeMs = 50;  // three ticks
  tweens.value(
      10, 40, [&](double v) { seen.push_back(v); }, o);
  // One tick more than the tween lasts, to show that the setter is not called again after the end
  // value. The first step gives 10 + 30 / 3 = 20.
  ticks(4);
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_NEAR(seen[0], 20, 1e-6);
  EXPECT_NEAR(seen[2], 40, 1e-6);
}

TEST_F(TweensTest, ATweenOfARemovedObjectEndsQuietly) {
  tweens.to(rect, {.x = 100}, logging(500));
  ticks(2);
  rect->removeSelf();
  // 40 ticks outlast the 30 of the tween, so the lack of a "complete" entry means it was dropped
  // with its target.
  ticks(40);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(tweens.active(), 0U);
}

TEST_F(TweensTest, CancelByIdOrTargetAlsoFromInsideACallback) {
  Ref<Rect> other = display.newRect(display.stage(), 0, 0, 10, 10);
  const TweenId a = tweens.to(rect, {.x = 100}, logging(100));
  tweens.to(rect, {.y = 100}, logging(100));
  TweenOptions canceller;
  canceller.timeMs = 0;
  canceller.onComplete = [&] { tweens.cancelTarget(*other.get()); };
  // Added before the canceller, so it takes one step first, to about 50 / 6 = 8.3, and stays
  // there.
  tweens.to(other, {.x = 50}, logging(100));
  tweens.to(rect, {.rotation = 90}, canceller);  // completes in its first step
  // Cancelled before any tick, so x stays 0 while the other tweens of the same object go on.
  tweens.cancel(a);
  ticks(10);
  EXPECT_EQ(rect->x(), 0);
  EXPECT_DOUBLE_EQ(rect->y(), 100);
  EXPECT_DOUBLE_EQ(rect->rotation(), 90);
  EXPECT_LT(other->x(), 50);                                     // cancelled after its first step
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);  // only the y tween
  EXPECT_FALSE(tweens.isActive(a));
}

TEST(Easing, EndsAtZeroAndOneAndHasItsShape) {
  for (const Easing e :
       {Easing::Linear, Easing::OutElastic, Easing::OutBounce, Easing::InOutQuad}) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-9);
    EXPECT_NEAR(ease(e, 1), 1, 1e-9);
    EXPECT_NEAR(ease(e, 2), 1, 1e-9);  // clamped
  }
  EXPECT_DOUBLE_EQ(ease(Easing::Linear, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(ease(Easing::InOutQuad, 0.5), 0.5);
  // The first half of a quadratic ease-in-out is 2 * t * t, so 0.25 gives 0.125.
  EXPECT_LT(ease(Easing::InOutQuad, 0.25), 0.25);
  double elasticMost = 0;
  double bounceMost = 0;
  for (int i = 0; i <= 100; ++i) {
    elasticMost = std::max(elasticMost, ease(Easing::OutElastic, i / 100.0));
    const double b = ease(Easing::OutBounce, i / 100.0);
    EXPECT_LE(b, 1 + 1e-9);
    bounceMost = std::max(bounceMost, b);
  }
  EXPECT_GT(elasticMost, 1.1);  // overshoots, then settles
  // A bounce touches 1 before the end, drops back, and comes up again.
  EXPECT_NEAR(ease(Easing::OutBounce, 1 / 2.75), 1, 1e-9);
  EXPECT_LT(ease(Easing::OutBounce, 0.55), 0.8);
}

}  // namespace
}  // namespace platform
