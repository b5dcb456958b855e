// The drop, jumping, one-way floors, pills, a fall and pause, on the fixture level 1: a long
// lower roof, an upper roof above its middle, two pills and a gap at the end.

#include <algorithm>
#include <string>
#include <vector>

#include "play_fixture.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/jump.hpp"

namespace screens::play::testing {
namespace {

constexpr double kStanding = 432 - 50;      // on the lower roof, whose top is at 432
constexpr double kStandingHigh = 150 - 50;  // on the upper roof

TEST(PlayRun, SheDropsThroughTheStartBoxAndLandsOnTheRoofBelowIt) {
  PlayGame game(1);
  auto& context = game.context();
  EXPECT_EQ(game.run()["started"], false);
  EXPECT_NEAR(game.heroY(), -150, 1);
  EXPECT_NEAR(context.audio.volume(screens::channel::kHelicopter), 0.1, 1e-9);

  // Before the start box nothing scrolls and the counters stay empty.
  game.tick(20);
  EXPECT_EQ(game.run()["started"], false);
  EXPECT_DOUBLE_EQ(game.scroll(), 0);
  EXPECT_GT(game.heroY(), -150);
  auto counters = [&] {
    std::vector<std::string> texts;
    for (const auto& child : context.composer.find(screens::scene::kGame)->view().children()) {
      if (auto* text = dynamic_cast<platform::Text*>(child.get())) {
        texts.push_back(text->text());
      }
    }
    return texts;
  };
  EXPECT_EQ(counters(), (std::vector<std::string>{"Level: 1", "", ""}));

  // The first frame of the run counts the time since the start box, not since the scene began.
  ASSERT_TRUE(game.until([&] { return game.run()["started"] == true; }));
  game.tick();
  EXPECT_NEAR(game.scroll(), 240.0 / 60, 0.01);
  EXPECT_EQ(counters(), (std::vector<std::string>{"Level: 1", "0", "3"}));

  ASSERT_TRUE(game.landed());
  EXPECT_NEAR(game.heroY(), kStanding, 2);
  EXPECT_GT(game.scroll(), 0);
  EXPECT_TRUE(context.audio.isActive(screens::channel::kRunning));

  // The scenery shakes for 15 frames, then stays one or two units low.
  game.tick(30);
  auto* scenery = game.play()->level()->getLayer("game")->view.get();
  EXPECT_GE(scenery->y(), 1);
  EXPECT_LE(scenery->y(), 2);
  EXPECT_NEAR(game.heroY(), kStanding, 2);
}

TEST(PlayRun, TheGamesLevelsCountTheirPillsAndPlayByDayOrAtDusk) {
  EXPECT_EQ(backdropFile(17, 3), "images/bgB_03.png");
  EXPECT_EQ(backdropFile(18, 1), "images/bgA_01.png");
  for (int level : {1, 2}) {
    PlayGame game(level, false);
    EXPECT_EQ(game.run()["pillsTotal"], 79) << level;
    auto& view = game.context().composer.find(screens::scene::kGame)->view();
    auto* sky = dynamic_cast<platform::Image*>(view.child(0).get());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->file(), level == 1 ? "images/bgB_01.png" : "images/bgA_01.png");
    // She lands on the level's first floor, her feet 50 below her position.
    auto* floor = game.play()->level()->getLayer("move")->objects.front()->view.get();
    ASSERT_TRUE(game.landed()) << level;
    EXPECT_NEAR(game.heroY() + 50, floor->y() - floor->height() / 2, 2) << level;
  }
}

TEST(PlayRun, AJumpHeldToItsTopRisesByItsFigureAndLandsAgain) {
  PlayGame game(1);
  ASSERT_TRUE(game.landed());
  const double start = game.heroY();
  game.down(kJumpPoint);
  double top = game.heroY();
  for (int i = 0; i < 40; ++i) {
    game.tick();
    top = std::min(top, game.heroY());
    // A second touch in the air does nothing.
    if (i == 25) {
      game.down(kJumpPoint, 2);
    }
  }
  game.up(kJumpPoint);
  game.up(kJumpPoint, 2);
  ASSERT_TRUE(game.until([&] {
    top = std::min(top, game.heroY());
    return game.run()["onGround"] == true;
  }));
  // The push lifts her kJumpHeight and the speed it leaves carries her on: the level tools
  // judge what she reaches by this figure.
  EXPECT_NEAR(start - top, kJumpRise, 1);
  game.tick(5);
  EXPECT_NEAR(game.heroY(), kStanding, 2);

  // On a desktop the space key stands for a finger on the jump zone.
  game.context().input.key({"space", platform::KeyEvent::Phase::Down});
  game.tick(10);
  game.context().input.key({"space", platform::KeyEvent::Phase::Up});
  EXPECT_LT(game.heroY(), kStanding - 60);
}

TEST(PlayRun, ATapOfNoLengthGivesOneFrameOfPushLikeATapOfOneTick) {
  // A press and its release between two ticks (a quick click, a tap of the space key).
  struct Case {
    const char* what;
    int ticksHeld;
    bool key;
  };
  for (const Case c :
       {Case{"finger held a tick", 1, false}, Case{"finger", 0, false}, Case{"key", 0, true}}) {
    PlayGame game(1);
    ASSERT_TRUE(game.landed());
    game.tick(5);
    auto& input = game.context().input;
    c.key ? input.key({"space", platform::KeyEvent::Phase::Down}) : game.down(kJumpPoint);
    game.tick(c.ticksHeld);
    c.key ? input.key({"space", platform::KeyEvent::Phase::Up}) : game.up(kJumpPoint);
    double top = game.heroY();
    for (int i = 0; i < 30; ++i) {
      game.tick();
      top = std::min(top, game.heroY());
    }
    // One frame of -600 and then a free rise: about 70 units, far short of a held jump's 170.
    EXPECT_GT(kStanding - top, 60) << c.what;
    EXPECT_LT(kStanding - top, 90) << c.what;
  }
}

TEST(PlayRun, SheRisesThroughAFloorFromBelowAndCanJumpAgainFromIt) {
  PlayGame game(1);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.scrolledTo(420));  // the upper roof now lies over her
  game.down(kJumpPoint);
  game.tick(40);
  game.up(kJumpPoint);
  // The upper roof's centre lies 40 below the top of her jump, so the roof takes her only at
  // that top, where she is no longer rising: the contact began below the roof and lasts, so
  // only the floor holding her tells that she has landed.
  ASSERT_TRUE(game.until([&] { return game.run()["onGround"] == true; }, 120));
  game.tick(10);
  EXPECT_NEAR(game.heroY(), kStandingHigh, 3);

  game.down(kJumpPoint);
  game.tick(12);
  game.up(kJumpPoint);
  EXPECT_LT(game.heroY(), kStandingHigh - 80);
}

TEST(PlayRun, APillCountsOnceAndLeavesTheLevel) {
  PlayGame game(1);
  ASSERT_TRUE(game.landed());
  EXPECT_EQ(game.run()["pillsTotal"], 2);
  ASSERT_TRUE(game.until([&] { return game.run()["pills"] == 1; }));
  auto* pill = game.object("move", "img_10");
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->field("isCollected"), "true");
  ASSERT_TRUE(game.scrolledTo(500));
  EXPECT_EQ(game.run()["pills"], 2);
  game.tick(40);
  EXPECT_EQ(game.run()["pills"], 2);
  EXPECT_EQ(game.object("move", "img_10"), nullptr);
  EXPECT_EQ(game.object("move", "img_11"), nullptr);
}

TEST(PlayRun, AFallBelowTheScreenEndsTheRunAtOnce) {
  PlayGame game(1);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.until([&] { return game.run()["dead"] == true; }, 1500));
  EXPECT_GT(game.heroY(), 640 + 100);
  ASSERT_EQ(game.finishes.size(), 1u);
  EXPECT_EQ(game.finishes[0].reason, "die");
  EXPECT_EQ(game.finishes[0].numberOfPills, 2);
  EXPECT_EQ(game.finishes[0].numberOfStar, 0);
  auto& context = game.context();
  EXPECT_EQ(context.composer.overlay(), "sceneFinish");
  EXPECT_NE(context.audio.channelFiles()[screens::channel::kRunning], "audio/running.wav");
  EXPECT_FALSE(context.audio.isActive(screens::channel::kHelicopter));
  ASSERT_FALSE(context.ads.calls().empty());
  EXPECT_EQ(context.ads.calls().back().operation, "show");
  game.tick(120);
  EXPECT_EQ(game.finishes.size(), 1u);
}

TEST(PlayRun, PauseHoldsTheRunAndResumeGoesOnFromThere) {
  PlayGame game(1);
  ASSERT_TRUE(game.landed());
  game.tick(10);
  game.tap(kPausePoint);
  auto& context = game.context();
  EXPECT_EQ(game.run()["paused"], true);
  EXPECT_EQ(context.composer.overlay(), "scenePause");
  EXPECT_TRUE(context.audio.isPaused(screens::channel::kRunning));
  const double scroll = game.scroll(), y = game.heroY();
  game.tick(60);
  EXPECT_DOUBLE_EQ(game.scroll(), scroll);
  EXPECT_DOUBLE_EQ(game.heroY(), y);

  // What the pause overlay does on resume: it hides, then resumes the scene beneath.
  context.composer.hideOverlay();
  game.play()->pauseGame();
  EXPECT_EQ(game.run()["paused"], false);
  EXPECT_FALSE(context.audio.isPaused(screens::channel::kRunning));
  game.tick();
  EXPECT_NEAR(game.scroll() - scroll, 240.0 / 60, 0.01);  // the pause is not counted
}

}  // namespace
}  // namespace screens::play::testing
