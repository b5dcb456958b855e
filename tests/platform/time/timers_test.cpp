/*
 * Drives timers by hand, with no real time passing: a step advances the clock and then updates the
 * timers, so callbacks run inside the update and see the tick just reached. Several timers can
 * fall due on one tick, and the shared log shows in which order they ran.
 */
#include "platform/time/timers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct TimersTest : ::testing::Test {
  Clock clock;
  Timers timers{clock};
  std::vector<std::string> log;

  void tick() {
    clock.advance();
    timers.update();
  }
  /// Ticks until something is logged and returns the tick it happened on (0: never, by limit).
  std::int64_t tickOfFirstFire(int limit = 200) {
    // The log must be empty on entry: an earlier entry would make this return after one tick,
    // whatever fired.
    for (int i = 0; i < limit; ++i) {
      tick();
      if (!log.empty()) {
        return clock.tick();
      }
    }
    return 0;
  }
};

TEST_F(TimersTest, FiresOnTheFirstTickAtOrAfterItsDueTime) {
  struct Case {
    double delayMs;
    std::int64_t tick;
  };
  // A tick is 16.67 ms: 1000 ms is exactly tick 60, 50 ms exactly tick 3.
  for (const Case c :
       {Case{0, 1}, Case{16, 1}, Case{17, 2}, Case{50, 3}, Case{1000, 60}, Case{1001, 61}}) {
    Clock localClock;
    Timers local(localClock);
    std::int64_t firedAt = 0;
    local.after(c.delayMs, [&] { firedAt = localClock.tick(); });
    for (int i = 0; i < 100 && firedAt == 0; ++i) {
      localClock.advance();
      local.update();
    }
    EXPECT_EQ(firedAt, c.tick) << "delay " << c.delayMs;
  }
}

TEST_F(TimersTest, RepeatsItsCountOrForeverUntilCancelled) {
  int three = 0;
  int forever = 0;
  timers.after(
      100, [&] { ++three; }, 3);
  // A count of 0 repeats without end: 100 ms is 6 ticks, so 60 ticks give 10 calls.
  const TimerId id = timers.after(
      100, [&] { ++forever; }, 0);
  for (int i = 0; i < 60; ++i) {
    tick();  // one second: ten delays
  }
  EXPECT_EQ(three, 3);
  EXPECT_EQ(forever, 10);
  EXPECT_TRUE(timers.isActive(id));
  timers.cancel(id);
  for (int i = 0; i < 60; ++i) {
    tick();
  }
  EXPECT_EQ(forever, 10);
  EXPECT_EQ(timers.active(), 0U);
}

TEST_F(TimersTest, CallbacksMayCancelAndAddDuringTheirTick) {
  TimerId second;
  timers.after(0, [&] {
    log.push_back("first");
    timers.cancel(second);                             // due this same tick
    timers.after(0, [&] { log.push_back("added"); });  // waits for the next tick
  });
  // The first callback holds this id by reference, so it must be assigned before the first tick
  // for the cancel to find it.
  second = timers.after(0, [&] { log.push_back("second"); });
  const TimerId self = timers.after(
      0, [&] { log.push_back("self"); }, 0);
  // Added after the repeating timer, so it runs after it in the same tick and "self" is logged
  // just once.
  timers.after(0, [&] { timers.cancel(self); });
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "added"}));
  EXPECT_EQ(timers.active(), 0U);
}

TEST_F(TimersTest, DueTimersFireEarliestFirst) {
  // 30 ms is 1.8 ticks and 20 ms is 1.2, so all three fall due on tick 2; equal due times keep the
  // order of adding.
  timers.after(30, [&] { log.push_back("30"); });
  timers.after(20, [&] { log.push_back("20"); });
  timers.after(20, [&] { log.push_back("20 later"); });
  tick();
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"20", "20 later", "30"}));
}

TEST_F(TimersTest, CancellingWhatIsUnknownOrDoneDoesNothing) {
  const TimerId once = timers.after(0, [&] { log.push_back("once"); });
  EXPECT_EQ(tickOfFirstFire(), 1);
  timers.cancel(once);
  timers.cancel(TimerId{999});
  timers.cancel(TimerId{});
  EXPECT_FALSE(timers.isActive(once));
}

}  // namespace
}  // namespace platform
