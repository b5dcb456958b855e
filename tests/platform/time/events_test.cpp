/*
 * Checks that listeners, timers and tweens can be added and removed at awkward moments, above all
 * from inside a running callback. The first tests drive FrameEvents and AppEvents directly and
 * compare a log of calls. The rest put a Scope over all four sources, advance them together with
 * tick(), and count callbacks to see what it still owns after ending, cancelling or being moved.
 */
#include "platform/time/events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/app_event.hpp"
#include "platform/time/scope.hpp"

namespace platform {
namespace {

TEST(FrameEvents, ListenersAddedDuringADispatchWaitAndRemovedOnesStopAtOnce) {
  FrameEvents frames;
  std::vector<std::string> log;
  // Declared ahead of the callback that captures it by reference, and assigned before the first
  // dispatch reads it.
  ListenerId later;
  frames.add([&](const FrameEvent&) {
    log.push_back("a");
    frames.remove(later);
    frames.add([&](const FrameEvent&) { log.push_back("new"); });
  });
  later = frames.add([&](const FrameEvent&) { log.push_back("b"); });
  frames.dispatch({16});
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  // The first listener and the added one remain; "b" is gone without having run.
  EXPECT_EQ(frames.active(), 2U);
  log.clear();
  // The first listener now removes an id that is already gone, which must do no harm, and adds
  // another "new" that again waits, so "new" is logged once.
  frames.dispatch({33});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "new"}));
}

TEST(FrameEvents, AListenerMayRemoveItself) {
  FrameEvents frames;
  int calls = 0;
  ListenerId self;
  self = frames.add([&](const FrameEvent& e) {
    ++calls;
    EXPECT_EQ(e.timeMs, 50);
    // Removes the callback that is running at this moment; the dispatch has to finish without
    // touching it again.
    frames.remove(self);
  });
  frames.dispatch({50});
  frames.dispatch({50});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frames.active(), 0U);
}

TEST(AppEvents, GoOnlyToListenersOfTheirNameWithTheirData) {
  AppEvents events;
  std::vector<std::string> log;
  // value() falls back to an empty string, so lost data would show in the log as "" instead of
  // throwing.
  events.on("pathEnded", [&](const AppEvent& e) { log.push_back(e.data.value("who", "")); });
  events.on("other", [&](const AppEvent&) { log.push_back("other"); });
  events.dispatch({"pathEnded", {{"who", "pill"}}});
  EXPECT_EQ(log, (std::vector<std::string>{"pill"}));
}

TEST(AppEvents, AListenerMayDispatchAndRemoveDuringADispatch) {
  AppEvents events;
  std::vector<std::string> log;
  ListenerId second;
  events.on("outer", [&](const AppEvent&) {
    // The inner dispatch runs to its end while the outer one is still going through its listeners.
    // "second" is then removed before its turn, leaving two active.
    events.dispatch({"inner", {}});
    events.remove(second);
  });
  second = events.on("outer", [&](const AppEvent&) { log.push_back("second"); });
  events.on("inner", [&](const AppEvent&) { log.push_back("inner"); });
  events.dispatch({"outer", {}});
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  EXPECT_EQ(events.active(), 2U);
}

struct ScopeTest : ::testing::Test {
  // Must stay the first member: timers and tweens are built from it, and members are initialised
  // in the order of declaration.
  Clock clock;
  Timers timers{clock};
  Tweens tweens{clock};
  FrameEvents frames;
  AppEvents events;
  int fired = 0;

  void tick() {
    // The clock moves first, so that timers, tweens and the frame event see the same new time.
    clock.advance();
    timers.update();
    tweens.update();
    frames.dispatch({clock.ms()});
    events.dispatch({"ping", {}});
  }
  // Starts one piece of work of each kind, all due at the next tick, so that tick raises the count
  // by exactly 4.
  void startEverything(Scope& scope) {
    scope.after(
        0, [this] { ++fired; }, 0);
    scope.value(0, 1, [this](double) { ++fired; }, {});
    scope.onFrame([this](const FrameEvent&) { ++fired; });
    scope.on("ping", [this](const AppEvent&) { ++fired; });
  }
};

TEST_F(ScopeTest, EndingCancelsEverythingItStarted) {
  {
    Scope scope(timers, tweens, frames, events);
    startEverything(scope);
    tick();
    EXPECT_EQ(fired, 4);
  }
  // The frame and "ping" listeners would fire at any tick, so an unchanged count shows that they
  // are gone.
  tick();
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(timers.active() + tweens.active() + frames.active() + events.active(), 0U);
}

TEST_F(ScopeTest, CancelAllLeavesItUsableAndAMoveHandsItsWorkOn) {
  Scope first(timers, tweens, frames, events);
  startEverything(first);
  first.cancelAll();
  tick();
  EXPECT_EQ(fired, 0);
  startEverything(first);
  Scope second = std::move(first);
  first.cancelAll();  // the moved-from scope owns nothing any more
  // A count of 4 shows both that the work survived the move and that cancelling through the old
  // scope did not reach it.
  tick();
  EXPECT_EQ(fired, 4);
  second.cancelAll();
  tick();
  EXPECT_EQ(fired, 4);
}

TEST_F(ScopeTest, CancelsAListenerByIdWhateverItsKind) {
  Scope scope(timers, tweens, frames, events);
  // The weights 1 and 10 tell the listeners apart in one sum: 11 would mean both ran, 10 the wrong
  // one.
  const ListenerId frame = scope.onFrame([this](const FrameEvent&) { fired += 1; });
  const ListenerId app = scope.on("ping", [this](const AppEvent&) { fired += 10; });
  // The ids come from two different sources and must still differ, or cancelling one could hit the
  // other.
  EXPECT_FALSE(frame == app);
  scope.cancel(app);
  tick();
  EXPECT_EQ(fired, 1);
  scope.cancel(frame);
  tick();
  EXPECT_EQ(fired, 1);
}

TEST_F(ScopeTest, ACallbackMayEndItsOwnScope) {
  auto scope = std::make_unique<Scope>(timers, tweens, frames, events);
  // Destroys the scope, and with it the timer whose callback is running. The second timer is due
  // in the same update and must be dropped before its turn.
  scope->after(0, [&] { scope.reset(); });
  scope->after(0, [this] { ++fired; });
  tick();
  EXPECT_EQ(scope, nullptr);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace platform
