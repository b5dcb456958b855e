// The finishing box on the fixture level 3 (three pills in reach, two out of it, a nurse past
// the box), one end per run, and the teardown of the scene.

#include "play_fixture.hpp"
#include "screens/game_facts.hpp"

namespace screens::play::testing {
namespace {

TEST(PlayFinish, StarsFollowTheShareOfPillsCollected) {
  struct Case {
    int pills, total, stars;
  } const cases[] = {{31, 79, 1}, {32, 79, 2}, {63, 79, 2},  {64, 79, 3},  {34, 85, 1},
                     {35, 85, 2}, {68, 85, 3}, {42, 105, 1}, {84, 105, 3}, {0, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(starsFor(c.pills, c.total), c.stars) << c.pills << " of " << c.total;
  }
}

TEST(PlayFinish, TheBoxWritesTheStarsUnlocksTheNextLevelAndTheHelicopterLeaves) {
  PlayGame game(3);
  auto& context = game.context();
  EXPECT_FALSE(game.game().lm->getLockStatus(4).isOpen());
  game.game().lm->updateStars(3, 3);  // a better earlier clear, which this one replaces
  auto* heli = dynamic_cast<platform::Sprite*>(game.object("game", "heli"));
  ASSERT_NE(heli, nullptr);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.scrolledTo(300));
  EXPECT_NEAR(context.audio.volume(screens::channel::kHelicopter), 0.1, 1e-9);
  ASSERT_TRUE(game.scrolledTo(400));  // the box has come on screen
  EXPECT_DOUBLE_EQ(context.audio.volume(screens::channel::kHelicopter), 1);

  ASSERT_TRUE(game.until([&] { return game.run()["finished"] == true; }));
  const platform::Vec2 from{heli->x(), heli->y()};
  EXPECT_EQ(game.run()["pills"], 3);
  EXPECT_EQ(game.game().lm->getLevelStars(3), 2);
  EXPECT_TRUE(game.game().lm->getLockStatus(4).isOpen());
  EXPECT_EQ(heli->sequence(), "plein");
  EXPECT_NE(context.audio.channelFiles()[screens::channel::kRunning], "audio/running.wav");

  game.tick(70);
  EXPECT_TRUE(game.finishes.empty());
  ASSERT_TRUE(game.until([&] { return !game.finishes.empty(); }, 5));
  EXPECT_EQ(game.finishes[0].reason, "finish");
  EXPECT_EQ(game.finishes[0].numberOfPills, 3);
  EXPECT_EQ(game.finishes[0].numberOfStar, 2);
  EXPECT_NEAR(heli->x(), from.x - 50, 0.01);
  EXPECT_NEAR(heli->y(), from.y - 600, 0.01);
  EXPECT_NEAR(heli->rotation(), 0, 0.01);
  EXPECT_FALSE(context.audio.isActive(screens::channel::kHelicopter));
  EXPECT_EQ(context.composer.overlay(), "sceneFinish");
}

TEST(PlayFinish, AfterTheBoxNeitherANurseNorTheBoxAgainChangesTheRun) {
  PlayGame game(3);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.until([&] { return game.run()["finished"] == true; }));
  auto* heli = game.object("game", "heli");
  const platform::Vec2 from{heli->x(), heli->y()};

  // A nurse walks into her at the box.
  auto* nurse = game.object("move", "img_30");
  ASSERT_NE(nurse, nullptr);
  nurse->setPosition(300, nurse->y());
  game.tick(3);
  EXPECT_EQ(game.run()["lives"], 3);
  EXPECT_EQ(game.run()["dead"], false);

  // The box leaves her and touches her again.
  auto* box = game.object("move", "boxFin");
  const double boxX = box->x();
  box->setX(boxX + 600);
  game.tick(2);
  box->setX(boxX);
  game.tick(2);

  ASSERT_TRUE(game.until([&] { return !game.finishes.empty(); }, 120));
  game.tick(120);
  ASSERT_EQ(game.finishes.size(), 1u);
  EXPECT_EQ(game.finishes[0].reason, "finish");
  EXPECT_NEAR(heli->x(), from.x - 50, 0.01);
  EXPECT_NEAR(heli->y(), from.y - 600, 0.01);
  int shows = 0;
  for (const auto& call : game.context().ads.calls()) {
    shows += call.operation == "show";
  }
  EXPECT_EQ(shows, 1);
}

TEST(PlayFinish, TheBoxDoesNothingForADeadHero) {
  PlayGame game(2);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.until([&] { return game.run()["dead"] == true; }));
  auto* box = game.object("move", "boxFin");
  ASSERT_NE(box, nullptr);
  box->setPosition(300, game.heroY());
  ASSERT_TRUE(game.until([&] { return !game.finishes.empty(); }, 90));
  EXPECT_EQ(game.run()["finished"], false);
  EXPECT_EQ(game.finishes[0].reason, "die");
  EXPECT_EQ(game.game().lm->getLevelStars(2), 0);
  EXPECT_FALSE(game.game().lm->getLockStatus(3).isOpen());
}

TEST(PlayFinish, RemovingTheSceneLeavesNothingRunningAndSilencesTheHelicopter) {
  PlayGame game(2);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.scrolledTo(150));
  game.tap(kShootPoint);  // a bullet in flight
  game.down(kJumpPoint);  // a finger held on a zone
  auto& context = game.context();
  EXPECT_TRUE(context.audio.isActive(screens::channel::kHelicopter));

  context.composer.removeScene(screens::scene::kGame);
  game.tick();
  EXPECT_EQ(game.play(), nullptr);
  EXPECT_EQ(context.physics.counts().bodies, 0u);
  EXPECT_EQ(context.timers.active(), 0u);
  EXPECT_EQ(context.tweens.active(), 0u);
  EXPECT_EQ(context.frames.active(), 0u);
  EXPECT_EQ(context.display.liveObjects(), 1u);  // the stage alone
  for (int channel : {2, 3, 6}) {
    EXPECT_FALSE(context.audio.isActive(channel)) << channel;
  }
  game.up(kJumpPoint);
  context.input.key({"space", platform::KeyEvent::Phase::Down});
  game.tick(60);  // nothing of the run comes due
  EXPECT_EQ(context.timers.active(), 0u);

  // Entering again starts a fresh run, with the helicopter quiet again.
  context.composer.gotoScene(screens::scene::kGame);
  game.tick();
  EXPECT_EQ(game.run()["started"], false);
  EXPECT_EQ(game.run()["lives"], 3);
  EXPECT_EQ(game.run()["pills"], 0);
  EXPECT_NEAR(context.audio.volume(screens::channel::kHelicopter), 0.1, 1e-9);
  EXPECT_EQ(context.timers.active(), 4u);  // one turning timer for each nurse
}

}  // namespace
}  // namespace screens::play::testing
