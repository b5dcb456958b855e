/*
 * Feeds made-up finger events into the input system over overlapping rectangles and compares what
 * the touch listeners logged. A zone logs its name and the phase of each touch that reaches it,
 * and its last flag is what its listener returns, so true stops the touch there. The log is shared
 * within a test, which clears it when only later events matter. update() begins a tick, and its
 * place between a down and an up decides whether the end comes at once or later.
 */
#include "platform/input/input_fixture.hpp"

namespace platform {
namespace {

TEST_F(InputTest, TouchesGoFrontToBackUntilOneIsHandled) {
  zone("back", 0, 0, 100, 100, true);
  zone("middle", 0, 0, 100, 100, true);
  // Zones made later lie in front. "front" returns false and passes the touch on, "middle" returns
  // true and ends the walk before "back"; "elsewhere" starts at x 200 and does not contain the
  // point (50, 50).
  zone("front", 0, 0, 100, 100, false);
  zone("elsewhere", 200, 0, 100, 100, true);
  input.fingerDown(0, 50, 50);
  EXPECT_EQ(log, (Log{"front began", "middle began"}));
}

TEST_F(InputTest, HiddenAndTransparentObjectsTakeTouchesOnlyWhenHitTestable) {
  struct Case {
    bool visible;
    double alpha;
    bool hitTestable;
    bool takes;
  };
  // Being invisible or having alpha 0 is enough to lose touches, while alpha 0.01 still takes
  // them. The hitTestable flag overrides both.
  for (const Case c :
       {Case{true, 1, false, true}, Case{true, 0.01, false, true}, Case{true, 0, false, false},
        Case{false, 1, false, false}, Case{false, 1, true, true}, Case{true, 0, true, true}}) {
    log.clear();
    Ref<Rect> r = zone("r", 0, 0, 100, 100);
    r->setVisible(c.visible);
    r->setAlpha(c.alpha);
    r->setHitTestable(c.hitTestable);
    tap(50, 50);
    EXPECT_EQ(!log.empty(), c.takes) << c.visible << " " << c.alpha << " " << c.hitTestable;
    // Otherwise the rectangle of an earlier case would still lie under (50, 50) and log in a case
    // that expects nothing.
    r->removeSelf();
  }
  // What a hidden group holds is hidden too.
  log.clear();
  Ref<Group> group = display.newGroup(display.stage());
  zone("child", 0, 0, 100, 100, true, group.get());
  group->setVisible(false);
  tap(50, 50);
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AGroupIsTestedByItsOwnBoxOnlyWhenItListensItself) {
  Ref<Group> group = display.newGroup(display.stage());
  zone("left", 0, 0, 50, 50, false, group.get());
  zone("right", 150, 0, 50, 50, false, group.get());
  input.fingerDown(0, 100, 25);  // between the children, inside the group's box
  input.fingerDown(1, 25, 25);
  EXPECT_EQ(log, (Log{"left began"}));
  log.clear();
  // With its own listener the group is tested by the box around its children, x 0 to 200, so the
  // gap at x 100 now counts.
  group->addTouchListener([this](const TouchEvent&) {
    log.push_back("group");
    return true;
  });
  input.fingerDown(2, 100, 25);
  input.fingerDown(3, 175, 25);  // the child first, then the group behind it
  EXPECT_EQ(log, (Log{"group", "right began", "group"}));
}

TEST_F(InputTest, AFocusedFingerGoesToItsObjectAloneWhereverItIs) {
  Ref<Rect> button = zone("button", 0, 0, 100, 100);
  zone("other", 200, 0, 100, 100);
  input.fingerDown(7, 50, 50);
  input.setFocus(button, 7);
  // Lets a tick see the finger down; without it the end would be held back past the up and be
  // missing from the log.
  input.update();
  // x 250 lies over "other" and outside the button, so only the focus can bring this move to the
  // button.
  input.fingerMove(7, 250, 50);
  input.fingerUp(7, 250, 50);
  EXPECT_EQ(log, (Log{"button began", "button moved", "button ended"}));
  log.clear();
  input.fingerDown(8, 50, 50);
  input.setFocus(button, 8);
  input.setFocus({}, 8);  // let go: back to what lies under the finger
  input.fingerMove(8, 250, 50);
  EXPECT_EQ(log, (Log{"button began", "other moved"}));
}

TEST_F(InputTest, AnEndThatNoTickSawDownWaitsOutTheNextTick) {
  zone("z", 0, 0, 100, 100);
  struct Case {
    int ticksBeforeUp;
    int ticksToEnd;  ///< ticks begun after the up until the end is delivered
  };
  // Up before any tick: the first tick runs with the touch down, and the end comes as the
  // second begins. Up after a tick: at once.
  for (const Case c : {Case{0, 2}, Case{1, 0}, Case{3, 0}}) {
    log.clear();
    input.fingerDown(0, 50, 50);
    for (int i = 0; i < c.ticksBeforeUp; ++i) {
      input.update();
    }
    input.fingerUp(0, 50, 50);
    int ticks = 0;
    // Reading log.back() relies on fingerDown having logged "z began" already. With no tick before
    // the up, the first update leaves the log as it is and the second adds the end, so ticks is 2.
    // The bound of 5 keeps a lost end from looping for good.
    for (; log.back() != "z ended" && ticks < 5; ++ticks) {
      input.update();
    }
    EXPECT_EQ(ticks, c.ticksToEnd) << c.ticksBeforeUp;
    EXPECT_EQ(log, (Log{"z began", "z ended"})) << c.ticksBeforeUp;
  }
}

TEST_F(InputTest, WhileBlockedNoTouchBeginsButHeldOnesEnd) {
  zone("z", 0, 0, 100, 100);
  input.fingerDown(0, 50, 50);
  input.setBlocked(true);
  input.fingerDown(1, 50, 50);
  input.update();
  input.fingerUp(0, 50, 50);
  input.setBlocked(false);
  input.fingerMove(1, 60, 60);
  input.fingerUp(1, 50, 50);  // finger 1 never began, so it never ends
  input.update();
  EXPECT_EQ(log, (Log{"z began", "z ended"}));
}

TEST_F(InputTest, TheModalRootIsTheOnlySubtreeThatTakesTouches) {
  zone("beneath", 0, 0, 960, 640);
  Ref<Group> overlay = display.newGroup(display.stage());
  zone("panel", 100, 100, 100, 100, false, overlay.get());
  input.setModalRoot(overlay);
  input.fingerDown(0, 150, 150);
  // This point is inside "beneath" but outside the panel, so nothing may hear it. The first finger
  // lay over both, and although the panel returned false, the touch did not go on to "beneath".
  input.fingerDown(1, 500, 500);
  EXPECT_EQ(log, (Log{"panel began"}));
  input.setModalRoot({});
  input.fingerDown(2, 500, 500);
  EXPECT_EQ(log, (Log{"panel began", "beneath began"}));
}

TEST_F(InputTest, WithoutMultitouchOnlyTheFirstFingerCounts) {
  system.setMultitouch(false);
  zone("z", 0, 0, 100, 100);
  input.fingerDown(0, 50, 50);
  input.fingerDown(1, 60, 60);
  input.update();
  input.fingerUp(1, 60, 60);
  input.fingerUp(0, 50, 50);
  input.fingerDown(1, 60, 60);  // the first has gone: now it counts
  EXPECT_EQ(log, (Log{"z began", "z ended", "z began"}));
}

TEST_F(InputTest, CancellingReachesWhatTookTheBeginningAndEndsEveryFinger) {
  Ref<Rect> held = zone("held", 0, 0, 100, 100);
  zone("taker", 200, 0, 100, 100, true);
  zone("passed", 200, 0, 100, 100, false);  // in front of "taker"
  input.fingerDown(0, 50, 50);
  input.setFocus(held, 0);
  // "passed" hears the beginning and declines it, then "taker" handles it. Both have seen a touch
  // begin, so both must hear it cancelled.
  input.fingerDown(1, 250, 50);
  log.clear();
  input.cancelAll();
  EXPECT_EQ(log, (Log{"held cancelled", "passed cancelled", "taker cancelled"}));
  EXPECT_EQ(input.heldFingers(), 0U);
  input.update();
  // The finger was forgotten by cancelAll, so its late up must add nothing to the three entries.
  input.fingerUp(0, 50, 50);
  EXPECT_EQ(log.size(), 3U);
}

TEST_F(InputTest, RemovingAnObjectDuringADispatchIsSafe) {
  Ref<Rect> back = zone("back", 0, 0, 100, 100);
  Ref<Rect> front = display.newRect(display.stage(), 50, 50, 100, 100);
  front->addTouchListener([&](const TouchEvent&) {
    log.push_back("front");
    back->removeSelf();
    front->removeSelf();
    // Returning false sends the touch on, so both the second listener here and "back" would be
    // next in line; their removal alone keeps them silent.
    return false;
  });
  front->addTouchListener([&](const TouchEvent&) {
    log.push_back("second listener of a removed object");
    return false;
  });
  input.fingerDown(0, 50, 50);
  display.tick(kTickMs);
  input.update();
  input.fingerUp(0, 50, 50);
  EXPECT_EQ(log, (Log{"front"}));
}

}  // namespace
}  // namespace platform
