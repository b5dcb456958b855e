/*
 * Feeds fingers, keys and system events straight into Input and checks which listeners hear them.
 * No host runs here: time passes for the input only through update(), one call standing for one
 * tick, so the number of calls between a press and its release is part of what each test states.
 * Taps are collected in a list of their counts, touches in the log that the base fixture's zones
 * write to.
 */
#include "platform/input/input_fixture.hpp"

namespace platform {
namespace {

struct TapsTest : InputTest {
  std::vector<int> taps;  // numTaps of each tap received
  Ref<Rect> target;

  TapsTest() {
    target = display.newRect(display.stage(), 50, 50, 100, 100);
    target->addTapListener([this](const TapEvent& e) {
      taps.push_back(e.numTaps);
      return true;
    });
  }
};

// Both limits are inclusive: 10 units and 18 ticks still make a tap, while 11 units or 19 ticks do
// not. Each case breaks at most one limit, so a failure points to the one at fault.
TEST_F(TapsTest, ATouchThatEndsNearAndSoonIsATap) {
  struct Case {
    double dx;
    int ticksHeld;
    bool isTap;
  };
  // Within 10 units and 300 ms (18 ticks) of its beginning.
  for (const Case c :
       {Case{0, 1, true}, Case{10, 18, true}, Case{11, 1, false}, Case{0, 19, false}}) {
    taps.clear();
    input.fingerDown(0, 50, 50);
    for (int i = 0; i < c.ticksHeld; ++i) {
      input.update();
    }
    input.fingerMove(0, 50 + c.dx, 50);
    input.fingerUp(0, 50 + c.dx, 50);
    for (int i = 0; i < 20; ++i) {
      input.update();  // keeps the next case from counting double
    }
    EXPECT_EQ(taps.size(), c.isTap ? 1U : 0U) << c.dx << " " << c.ticksHeld;
  }
}

TEST_F(TapsTest, ASecondTapSoonAfterCountsTwoAndTapsStopWhereHandled) {
  Ref<Rect> front = display.newRect(display.stage(), 50, 50, 40, 40);
  bool frontHandles = false;
  // Reads the flag at each tap, so the same listener first lets taps through to the target behind
  // it and later stops them.
  front->addTapListener([&](const TapEvent&) { return frontHandles; });
  tap(50, 50);
  tap(52, 50);
  EXPECT_EQ(taps, (std::vector<int>{1, 2}));
  frontHandles = true;
  // Half a second of idle ticks separates the next tap from the pair before it.
  for (int i = 0; i < 30; ++i) {
    input.update();
  }
  tap(50, 50);
  // Still the two from before: the front rectangle handled the third tap.
  EXPECT_EQ(taps.size(), 2U);
}

TEST_F(TapsTest, NoTapIsMadeWhileBlocked) {
  input.fingerDown(0, 50, 50);
  // Blocking starts after the finger is already down, so a touch under way is covered too, not
  // just new ones.
  input.setBlocked(true);
  input.update();
  input.fingerUp(0, 50, 50);
  EXPECT_TRUE(taps.empty());
}

struct KeysTest : InputTest {
  Ref<Rect> jump;
  KeysTest() {
    jump = zone("jump", 760, 360, 200, 300);
    input.bindKey("space", jump);
  }
  void press(const std::string& key) { input.key({key, KeyEvent::Phase::Down}); }
  void release(const std::string& key) { input.key({key, KeyEvent::Phase::Up}); }
};

TEST_F(KeysTest, ABoundKeyIsAFingerOnItsObjectAlone) {
  // An object in front with a listener that does not handle the touch would share a finger's
  // touch; it does not share the key's.
  zone("front", 800, 400, 100, 100, false);
  press("space");
  press("space");  // a repeat is not another finger
  EXPECT_EQ(log, (Log{"jump began"}));
  release("space");
  input.update();
  // Press and release came within one tick, so without the delay code that looks once per tick
  // would miss the touch.
  EXPECT_EQ(log.size(), 1U);  // the end is held back through the next tick
  input.update();
  EXPECT_EQ(log, (Log{"jump began", "jump ended"}));
  // This time a tick passes while the key is down, so the end has nothing to wait for and is
  // logged on release, without another update.
  press("space");
  input.update();
  release("space");
  EXPECT_EQ(log, (Log{"jump began", "jump ended", "jump began", "jump ended"}));
}

TEST_F(KeysTest, ABoundKeyReachesItsObjectOnlyWhenATouchWould) {
  // The update between press and release lets the end arrive at once, so no late "ended" spills
  // into the next check's log.
  const auto pressOnce = [&] {
    log.clear();
    press("space");
    input.update();
    release("space");
    return !log.empty();
  };
  jump->setVisible(false);
  EXPECT_FALSE(pressOnce());
  jump->setVisible(true);
  // The jump zone lies outside this group, so making the group the modal root shuts it out; an
  // empty Ref lifts that again.
  Ref<Group> overlay = display.newGroup(display.stage());
  input.setModalRoot(overlay);
  EXPECT_FALSE(pressOnce());
  input.setModalRoot({});
  input.setBlocked(true);
  EXPECT_FALSE(pressOnce());
  input.setBlocked(false);
  // With each obstacle lifted the key works again, which shows that the refusals above came from
  // the obstacles and not from a lost binding.
  EXPECT_TRUE(pressOnce());
  input.unbindKey("space");
  EXPECT_FALSE(pressOnce());
}

TEST_F(KeysTest, OtherKeysGoToListenersLastRegisteredFirstUntilHandled) {
  std::vector<std::string> heard;
  input.addKeyListener([&](const KeyEvent& e) {
    heard.push_back("first " + e.keyName);
    return false;
  });
  const ListenerId second = input.addKeyListener([&](const KeyEvent& e) {
    heard.push_back("second " + e.keyName);
    // Handles only the release, so the press goes on to the first listener and the release stops
    // here: three entries in all.
    return e.phase == KeyEvent::Phase::Up;
  });
  press("back");
  release("back");
  press("space");  // bound: never reaches a listener
  EXPECT_EQ(heard, (std::vector<std::string>{"second back", "first back", "second back"}));
  heard.clear();
  input.removeListener(second);
  release("back");
  EXPECT_EQ(heard, (std::vector<std::string>{"first back"}));
}

// Unlike keys, a system event is not stopped by a listener that returns true, and the listeners
// hear it in the order they were added.
TEST_F(KeysTest, SystemEventsReachEveryListener) {
  std::vector<std::string> heard;
  input.addSystemListener([&](const SystemEvent& e) {
    heard.push_back("a " + e.type);
    return true;
  });
  input.addSystemListener([&](const SystemEvent& e) {
    heard.push_back("b " + e.type);
    return true;
  });
  input.system({"applicationResume"});
  EXPECT_EQ(heard, (std::vector<std::string>{"a applicationResume", "b applicationResume"}));
}

}  // namespace
}  // namespace platform
