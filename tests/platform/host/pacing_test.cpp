// The frame pacing against a clock of the test's own: presents at given moments of real time.

#include "platform/host/pacing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/time/clock.hpp"

namespace platform {
namespace {

/// The ticks of each frame, for frames presented every `periodMs`, each moved off that beat by
/// up to `jitterMs` (a fixed pattern, so that a failure repeats).
std::vector<int> ticksOfFrames(double periodMs, double seconds, double jitterMs = 0) {
  FramePacing pacing;
  std::vector<int> ticks;
  const int frames = static_cast<int>(std::lround(seconds * 1000 / periodMs));
  double last = 0;
  for (int i = 1; i <= frames; ++i) {
    const double at = i * periodMs + jitterMs * std::sin(i * 2.4);
    ticks.push_back(pacing.ticksFor(at - last));
    last = at;
  }
  return ticks;
}

int total(const std::vector<int>& ticks) {
  int sum = 0;
  for (int t : ticks) {
    sum += t;
  }
  return sum;
}

int framesWith(const std::vector<int>& ticks, int count) {
  int frames = 0;
  for (int t : ticks) {
    frames += t == count ? 1 : 0;
  }
  return frames;
}

TEST(FramePacing, GameTimeKeepsToRealTimeOnAnyDisplay) {
  struct Case {
    double periodMs, jitterMs;
  };
  for (const Case c : {Case{16.0, 0}, Case{16.0, 1.5}, Case{16.67, 2}, Case{1000.0 / 59, 1},
                       Case{33.3, 1}, Case{7.0, 0.5}}) {
    const std::vector<int> ticks = ticksOfFrames(c.periodMs, 60, c.jitterMs);
    EXPECT_NEAR(total(ticks), 3600, 1) << "frames every " << c.periodMs << " ms";
  }
}

TEST(FramePacing, ADisplayNearSixtyHertzRunsOneTickEachFrame) {
  for (const double jitterMs : {0.0, 1.0, 2.0}) {
    const std::vector<int> ticks = ticksOfFrames(kTickMs, 60, jitterMs);
    EXPECT_EQ(framesWith(ticks, 1), static_cast<int>(ticks.size())) << "jitter " << jitterMs;
  }
  // 16.67 ms is a little slower than a tick, 12 ms over a minute: less than a tick to pay back.
  for (const double jitterMs : {1.0, 2.0}) {
    const std::vector<int> ticks = ticksOfFrames(16.67, 60, jitterMs);
    EXPECT_EQ(framesWith(ticks, 1), static_cast<int>(ticks.size())) << "jitter " << jitterMs;
  }
}

TEST(FramePacing, AFasterDisplaySkipsATickNowAndThenASlowerOneRunsTwo) {
  // At 62.5 Hz one frame in 25 shows no new tick.
  const std::vector<int> fast = ticksOfFrames(16.0, 60);
  EXPECT_NEAR(framesWith(fast, 0), 150, 1);
  EXPECT_EQ(framesWith(fast, 0) + framesWith(fast, 1), static_cast<int>(fast.size()));
  const std::vector<int> slow = ticksOfFrames(33.3, 3, 1);
  EXPECT_EQ(framesWith(slow, 2), static_cast<int>(slow.size()));
}

TEST(FramePacing, AStallRunsAtMostFourTicksAndDropsTheRest) {
  FramePacing pacing;
  EXPECT_EQ(pacing.ticksFor(kTickMs), 1);
  EXPECT_EQ(pacing.ticksFor(1010), 4);
  // What was dropped is not owed: the next frames are one tick each again.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pacing.ticksFor(kTickMs), 1) << "frame " << i;
  }
  // Short frames run no tick until a whole one is owed; a restart forgets what was carried.
  pacing.restart();
  EXPECT_EQ(pacing.ticksFor(kTickMs * 0.4), 0);
  EXPECT_EQ(pacing.ticksFor(kTickMs * 0.4), 0);
  EXPECT_NEAR(pacing.msUntilTickOwed(), kTickMs * 0.2, 1e-9);
  pacing.restart();
  EXPECT_EQ(pacing.ticksFor(kTickMs * 0.4), 0);
  EXPECT_EQ(pacing.ticksFor(kTickMs * 0.4), 0);
  EXPECT_EQ(pacing.ticksFor(kTickMs * 0.4), 1);
}

}  // namespace
}  // namespace platform
