// The title: its buttons, the other-games overlay that opens by itself (and the cases that stop
// it), the pills tossed by the physics engine, and RATE US.

#include <gtest/gtest.h>

#include <map>

#include "game_fixture.hpp"
#include "screens/game_facts.hpp"

namespace screens::testing {
namespace {

using nlohmann::json;

TEST(Title, OtherGamesOpensByItselfHalfASecondAfterTheTitleAppears) {
  GameFixture g;
  g.toTitle();
  g.run("tick 29\nexpect overlay null\ntick 1\nexpect overlay sceneOtherGames");
}

TEST(Title, AnOverlayOrLeavingFirstCancelsTheOtherGamesTimer) {
  {
    GameFixture g;  // OPTIONS within the half second: only the options overlay comes
    g.toTitle();
    g.run(
        "tap 280 560\nuntil overlay sceneOption\nuntil changing false\ntick 60\n"
        "expect overlay sceneOption\ntap 480 460\nuntil overlay null\ntick 120\n"
        "expect overlay null");
  }
  {
    GameFixture g;  // PLAY within the half second: the level-select screen stays bare
    g.toTitle();
    g.run("tap 480 500\nuntil scene sceneLevelSelect\ntick 120\nexpect overlay null");
  }
}

TEST(Title, PillsArcAcrossTheScreenAndLeaveNothingBehind) {
  GameFixture g;
  g.toTitle();
  // One pill from the creation on; follow the pills in flight for a few seconds.
  platform::Group& view = g.platform().composer.find(screens::scene::kSplash)->view();
  const auto pills = [&] {
    std::vector<platform::DisplayObject*> found;
    for (const auto& child : view.children()) {
      if (auto* image = dynamic_cast<platform::Image*>(child.get())) {
        if (image->file() == "images/antibio.png" && !image->isRemoved()) {
          found.push_back(image);
        }
      }
    }
    return found;
  };
  EXPECT_GE(pills().size(), 1u);
  double highest = 640, widest = 0;
  double spin = 0, fastestTurn = 0;
  std::map<platform::DisplayObject*, double> lastRotation;
  // The pill timer repeats for ever, and the other-games overlay, open from the half second
  // on, does not stop it: 400 ticks at an interval of 1500 to 3000 ms hold 2 to 4 tosses.
  int tosses = 0;
  for (int tick = 0; tick < 400; ++tick) {
    const std::size_t before = pills().size();
    g.run("tick 1");
    if (pills().size() > before) {
      ++tosses;
    }
    for (platform::DisplayObject* pill : pills()) {
      highest = std::min(highest, pill->y());
      widest = std::max(widest, std::min(pill->x(), 960 - pill->x()));
      spin = std::max(spin, pill->rotation());
      if (lastRotation.contains(pill)) {
        fastestTurn = std::max(fastestTurn, std::abs(pill->rotation() - lastRotation[pill]));
      }
      lastRotation[pill] = pill->rotation();
    }
  }
  EXPECT_LT(highest, 400) << "a pill rises well above the buttons";
  EXPECT_GT(widest, 150) << "a pill travels well away from its corner";
  EXPECT_GT(spin, 90) << "a pill tumbles, turning the way a positive rotation turns";
  EXPECT_LT(fastestTurn, 15) << "degrees a tick: slow enough for the eye to follow";
  EXPECT_LE(pills().size(), 3u) << "pills that fell off the screen are gone";
  EXPECT_EQ(g.state()["overlay"], "sceneOtherGames");
  EXPECT_GE(tosses, 2);
  EXPECT_LE(tosses, 4);
  // Leaving the title removes the pills still in flight, with their bodies and handlers.
  g.run(
      "until overlay sceneOtherGames\nuntil changing false\ntap 830 70\nuntil overlay null\n"
      "until changing false\ntap 480 500\nuntil scene sceneLevelSelect\nuntil changing false\n"
      "expect live.bodies 0\nexpect live.listeners 0\nexpect live.timers 0");
}

TEST(Title, RateUsOpensTheGamePageOfTheStoreOnly) {
  const json settings = {
      {"links",
       {{"android",
         {{"gamePackage", "com.example.rooftop"},
          {"detailsPage", {{"scheme", "market"}, {"host", "details.example"}}}}}}}};
  {
    GameFixture g(GameSetup().on("Android").withSettings(settings));
    g.toQuietTitle();
    g.run(
        "tap 860 400\nexpect links [\"market://details.example/store/apps/details?id="
        "com.example.rooftop\"]\nexpect scene sceneSplash");
  }
  {
    GameFixture g(GameSetup().withSettings(settings));  // a desktop is neither store's platform
    g.toQuietTitle();
    const int clicks = g.playing("audio/click.wav");
    g.run("down 1 860 400\ntick 1\nup 1\ntick 1\nexpect links []");
    EXPECT_EQ(g.playing("audio/click.wav"), clicks + 1);
  }
}

}  // namespace
}  // namespace screens::testing
