// Nurses on the fixture level 2: four nurses along one long roof, at 900, 1050, 1600 and 2300,
// so that the first two come within one second of each other and the others well apart.

#include <cmath>
#include <vector>

#include "play_fixture.hpp"
#include "screens/game_facts.hpp"

namespace screens::play::testing {
namespace {

platform::Color tintOf(platform::DisplayObject* nurse) {
  auto* sprite = dynamic_cast<platform::Sprite*>(nurse);
  return sprite ? sprite->tint() : platform::Color{};
}

TEST(PlayNurses, TheFirstHitTintsANurseRedForAMomentAndTheSecondKillsHer) {
  PlayGame game(2);
  platform::Group& view = game.context().composer.find(screens::scene::kGame)->view();
  const std::size_t before = view.numChildren();
  game.tap(kShootPoint);  // before the start box nothing is fired
  EXPECT_EQ(view.numChildren(), before);

  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.scrolledTo(150));
  auto* nurse = game.object("move", "img_21");
  ASSERT_NE(nurse, nullptr);
  EXPECT_EQ(nurse->field("isDead"), "false");
  EXPECT_EQ(nurse->field("hitNumber"), "0");

  game.tap(kShootPoint);
  ASSERT_TRUE(game.until([&] { return nurse->field("hitNumber") == "1"; }, 60));
  EXPECT_EQ(tintOf(nurse), (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(nurse->field("isDead"), "false");
  game.tick(4);
  EXPECT_EQ(tintOf(nurse), (platform::Color{1, 1, 1, 1}));

  game.tap(kShootPoint);
  ASSERT_TRUE(game.until([&] { return nurse->field("isDead") == "true"; }, 60));
  EXPECT_EQ(dynamic_cast<platform::Sprite*>(nurse)->sequence(), "die");
  game.tick(2);
  EXPECT_EQ(nurse->body(), nullptr);
  EXPECT_NE(game.object("move", "img_21"), nullptr);  // her picture stays in the level

  // She no longer costs a life when the hero runs past her.
  ASSERT_TRUE(game.scrolledTo(640));
  EXPECT_EQ(game.run()["lives"], 3);
}

TEST(PlayNurses, EachTouchOutsideTheBlinkingSecondCostsALifeAndTheLastKills) {
  PlayGame game(2);
  ASSERT_TRUE(game.landed());
  ASSERT_TRUE(game.until([&] { return game.run()["lives"] == 2; }));
  auto* hero = game.play()->level()->getLayer("move")->view->children().back().get();
  bool blinked = false;
  for (int i = 0; i < 20; ++i) {
    game.tick();
    blinked = blinked || hero->alpha() < 1;
  }
  EXPECT_TRUE(blinked);

  // The second nurse comes within the second of safety and costs nothing.
  ASSERT_TRUE(game.scrolledTo(760));
  EXPECT_EQ(game.run()["lives"], 2);
  ASSERT_TRUE(game.scrolledTo(820));  // the second has ended
  EXPECT_EQ(game.run()["lives"], 2);
  EXPECT_DOUBLE_EQ(hero->alpha(), 1);

  ASSERT_TRUE(game.until([&] { return game.run()["lives"] == 1; }));
  ASSERT_TRUE(game.until([&] { return game.run()["dead"] == true; }));
  EXPECT_EQ(game.run()["lives"], 0);
  const double scroll = game.scroll();
  game.tick(20);
  EXPECT_DOUBLE_EQ(game.scroll(), scroll);  // the scrolling has stopped

  // The finish overlay opens a second after the fatal touch, a pause not holding the wait, and
  // takes the pause overlay's place without resuming the run.
  game.tap(kPausePoint);
  auto& context = game.context();
  EXPECT_EQ(context.composer.overlay(), "scenePause");
  game.tick(33);
  EXPECT_TRUE(game.finishes.empty());
  ASSERT_TRUE(game.until([&] { return !game.finishes.empty(); }, 10));
  EXPECT_EQ(game.finishes[0].reason, "die");
  EXPECT_EQ(game.finishes[0].numberOfStar, 0);
  EXPECT_EQ(context.composer.overlay(), "sceneFinish");
  EXPECT_EQ(game.run()["paused"], true);
  EXPECT_FALSE(context.audio.isActive(screens::channel::kHelicopter));
}

TEST(PlayNurses, EachWalksTwentyUnitsASecondAndTurnsEverySecondFromSetUp) {
  PlayGame game(2);
  auto* nurse = game.object("move", "img_24");  // far enough to walk alone for seconds
  ASSERT_NE(nurse, nullptr);
  const double xScale = nurse->xScale();
  auto walked = [&] { return nurse->x() + game.scroll(); };
  double last = walked();
  int heading = 0;
  std::vector<int> turns;
  for (int tick = 1; tick <= 200; ++tick) {
    game.tick();
    const double step = walked() - last;
    last = walked();
    EXPECT_NEAR(std::abs(step), 20.0 / 60, 0.01) << tick;
    const int now = step > 0 ? 1 : -1;
    if (heading != 0 && now != heading) {
      turns.push_back(tick);
    }
    heading = now;
  }
  ASSERT_EQ(turns.size(), 3u);  // before the start box, after it and during the run alike
  EXPECT_EQ(turns[1] - turns[0], 60);
  EXPECT_EQ(turns[2] - turns[1], 60);
  EXPECT_EQ(nurse->xScale(), xScale);  // the turning never mirrors her picture
}

}  // namespace
}  // namespace screens::play::testing
