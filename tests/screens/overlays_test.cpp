// The overlays and the level-select screen, worked through real touches: pause and reload over
// a real run, the finish overlay's layouts and ways on, options and other games.

#include <gtest/gtest.h>

#include "game_fixture.hpp"
#include "levelselect/settings.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/finish_params.hpp"

namespace screens::testing {
namespace {

using nlohmann::json;

/// A game that went straight into a level, as playtest --level does.
struct InLevel : GameFixture {
  // The base has launched the app by the time this body runs, so the level can be entered at once,
  // without passing the title.
  explicit InLevel(int level) : GameFixture(GameSetup().withoutCard()) { app->enterLevel(level); }

  // Returns only when the overlay has finished coming in, so that a following tap meets its
  // buttons at rest.
  void pause() { run("tick 30\ntap 905 57\nuntil overlay scenePause\nuntil changing false"); }
  void finish(const std::string& reason, int pills, int stars) {
    // Opens the overlay directly, without an ending in the run. The pills and stars are just what
    // the overlay is told, so a test that needs saved progress must set it through lm itself.
    platform().composer.showOverlay(
        "sceneFinish",
        {platform::Effect::ZoomOutInFade, 400, FinishOverlayParams{reason, pills, stars}, true});
    run("until changing false");
  }
  int imagesIn(const std::string& scene, const std::string& file) {
    int count = 0;
    // Looks at direct children alone; an image inside a group is not counted. The scene must
    // exist, since the result of find is used unchecked.
    for (const auto& child : platform().composer.find(scene)->view().children()) {
      const auto* image = dynamic_cast<const platform::Image*>(child.get());
      if (image != nullptr && image->file() == file) {
        ++count;
      }
    }
    return count;
  }
  platform::Scene* playScene() { return platform().composer.find(screens::scene::kGame); }
};

TEST(Pause, ResumeGoesOnWithTheSameRun) {
  InLevel g(1);
  platform::Scene* before = g.playScene();
  g.pause();
  g.run("expect run.paused true\nexpect texts.3 PAUSE");
  g.run("tap 320 352\nuntil overlay null\nexpect run.paused false\nexpect scene sceneGame");
  // The same address means that the scene was kept, not rebuilt in its first state.
  EXPECT_EQ(g.playScene(), before);
  // A second pause starts afresh: leaving it by menu does not resume the run.
  g.pause();
  g.run("tap 640 352\nuntil scene sceneLevelSelect\nexpect overlay null\nexpect run null");
}

TEST(Pause, ALevelThatDoesNotLoadStillLeadsBackThroughTheMenu) {
  GameFixture g(GameSetup().withoutCard().withUnreadableLevel(4));
  ::testing::internal::CaptureStderr();
  g.app->enterLevel(4);  // a folder stands where its file should be
  // The capture closes right after enterLevel, so the message must come while the level is being
  // entered.
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("levels/level4.json: cannot be read"), std::string::npos) << console;
  // After 120 ticks the run has neither started nor moved, yet the scene is there and can still be
  // paused.
  g.run("tick 120\nexpect scene sceneGame\nexpect run.started false\nexpect run.y 0");
  g.run("tap 905 57\nuntil overlay scenePause\nuntil changing false\nexpect run.paused true");
  g.run("tap 640 352\nuntil scene sceneLevelSelect\nexpect overlay null\nexpect run null");
}

TEST(Pause, ReloadStartsTheSameLevelInAFreshScene) {
  InLevel g(2);
  // The run must have started before the reload, or the later "run.started false" would prove
  // nothing.
  g.run("tick 120\nexpect run.started true");
  platform::Scene* before = g.playScene();
  g.pause();
  g.run(
      "tap 480 352\nuntil scene sceneGame\nexpect overlay null\nexpect run.level 2\n"
      "expect run.started false\nexpect run.paused false\nexpect run.lives 3");
  // The old pointer is only compared and never followed, as its scene may be gone by now.
  EXPECT_NE(g.playScene(), before);
  // The object count is read while the script text is being built, before the tick runs. An equal
  // count afterwards shows that nothing was still waiting to be removed.
  g.run("tick 1\nexpect live.objects " +
        std::to_string(g.state()["live"]["objects"].get<int>()));  // the reload scene is gone
  EXPECT_EQ(g.platform().composer.find(screens::scene::kReload), nullptr);
}

TEST(Finish, ClearedLevelShowsItsStarsAndLeadsOn) {
  struct Case {
    int stars;
    int shown;
  };
  // The last case is the edge: a cleared level with 0 stars still shows one.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}}) {
    InLevel g(1);
    g.finish("finish", 12, c.stars);
    EXPECT_EQ(g.imagesIn("sceneFinish", "images/starFin.png"), c.shown) << c.stars;
    EXPECT_EQ(g.imagesIn("sceneFinish", "images/btnNext.png"), 0);  // buttons are groups
    const json texts = g.state()["texts"];
    // The list also holds texts from outside the overlay; the overlay's own three come last.
    EXPECT_EQ(json(std::vector<json>(texts.end() - 3, texts.end())),
              json({"LEVEL CLEARED!", "Pills collected:", "12"}));
  }
  InLevel g(1);
  g.finish("finish", 40, 3);
  g.run("tick 70");  // the title swings in and the stars land in one row
  platform::Group& view = g.platform().composer.find(screens::scene::kFinish)->view();
  std::vector<std::pair<double, double>> stars;
  for (const auto& child : view.children()) {
    const auto* image = dynamic_cast<const platform::Image*>(child.get());
    if (image != nullptr && image->file() == "images/starFin.png") {
      stars.emplace_back(image->x(), image->y());
    }
    if (const auto* text = dynamic_cast<const platform::Text*>(child.get())) {
      if (text->text() == "LEVEL CLEARED!") {
        EXPECT_NEAR(text->x(), 480, 1);
      }
    }
  }
  // The row is centred on 480 with steps of 116: 480 - 116 = 364 and 480 + 116 = 596. The
  // comparison is exact, so the stars must have come to rest within the 70 ticks.
  EXPECT_EQ(stars, (std::vector<std::pair<double, double>>{{364, 194}, {480, 194}, {596, 194}}));
  g.run(
      "tap 600 520\nuntil scene sceneGame\nuntil changing false\nexpect run.level 2\n"
      "expect overlay null");
}

TEST(Finish, DeathLayoutAndItsTwoWays) {
  {
    InLevel g(3);
    g.finish("die", 0, 0);
    EXPECT_EQ(g.imagesIn("sceneFinish", "images/starFin.png"), 0);
    const json texts = g.state()["texts"];
    EXPECT_EQ(json(std::vector<json>(texts.end() - 3, texts.end())),
              json({"YOU DIED!", "Pills collected:", "0"}));
    // The two layouts are touched at different places: here 380 leads to the level select and 580
    // retries, while the cleared layout uses 360 for the level select and 600 for the next level.
    g.run("tap 700 520\ntick 5\nexpect overlay sceneFinish");  // no next button
    g.run("tap 380 520\nuntil scene sceneLevelSelect\nexpect run null\nexpect overlay null");
  }
  {
    InLevel g(3);
    platform::Scene* before = g.playScene();
    g.finish("die", 5, 0);
    g.run("tap 580 520\nuntil scene sceneGame\nexpect run.level 3\nexpect run.started false");
    // A retry keeps the level number but builds a new scene, as the pause overlay's reload does.
    EXPECT_NE(g.playScene(), before);
  }
}

TEST(Finish, NextAfterTheLastLevelGoesToTheLevelSelectScreen) {
  // Taken from the default settings, so the test follows when the number of levels changes.
  const int last = levelselect::LevelSelectSettings{}.totalLevels;
  InLevel g(last);
  g.finish("finish", 50, 2);
  g.run("tap 600 520\nuntil scene sceneLevelSelect\nexpect run null");
  // The current level stays at the last one and does not step past the end.
  EXPECT_EQ(g.game().lm->settings.currentLevel, last);
}

TEST(Finish, ReplacesAnOpenPauseWithoutResumingTheRun) {
  InLevel g(1);
  g.pause();
  g.finish("die", 3, 0);
  // Closing the pause overlay by its resume button clears run.paused; being replaced by another
  // overlay must not.
  g.run("expect overlay sceneFinish\nexpect run.paused true");
}

/// The image that fills the options overlay's sound toggle.
std::string toggleImageOf(GameFixture& g) {
  // Takes the first rectangle filled with an image. The options overlay must be open; if no such
  // rectangle is found the result is empty, and the comparison in the test fails.
  for (const auto& child : g.platform().composer.find(screens::scene::kOption)->view().children()) {
    if (const auto* rect = dynamic_cast<const platform::Rect*>(child.get())) {
      if (const auto* paint = std::get_if<platform::ImagePaint>(&rect->fill())) {
        return paint->file;
      }
    }
  }
  return std::string();
}

TEST(Options, ToggleSwitchesAllSoundAndKeepsTheChoice) {
  GameFixture g;
  g.toQuietTitle();
  const auto toggleImage = [&] { return toggleImageOf(g); };
  g.run("tap 280 560\nuntil overlay sceneOption\nuntil changing false");
  EXPECT_EQ(toggleImage(), "images/btn_on.png");
  g.run("tap 604 304\nexpect masterVolume 0");
  EXPECT_EQ(toggleImage(), "images/btn_off.png");
  EXPECT_EQ(g.stored("gameOptions")["audio"], "off");
  // Switching off only takes the master volume to 0. The music keeps its channel, so it is still
  // there when the sound is switched on again.
  EXPECT_EQ(g.state()["channels"]["1"], "audio/music.wav");
  // OK sounds on its release, not its press, and closes the overlay.
  const int clicks = g.playing("audio/click.wav");
  g.run("down 1 480 460\ntick 1");
  EXPECT_EQ(g.playing("audio/click.wav"), clicks);
  g.run("up 1\ntick 1");
  EXPECT_EQ(g.playing("audio/click.wav"), clicks + 1);
  g.run("until overlay null");
  // Opened a second time, the overlay must show the choice made earlier and not its first look.
  g.run("until changing false\ntap 280 560\nuntil overlay sceneOption\nuntil changing false");
  EXPECT_EQ(toggleImage(), "images/btn_off.png");
  g.run("tap 604 304\nexpect masterVolume 1");
  EXPECT_EQ(g.stored("gameOptions")["audio"], "on");
}

TEST(Options, TheChoiceHoldsAcrossARestart) {
  json stored;
  {
    GameFixture g;
    g.toQuietTitle();
    g.run("tap 280 560\nuntil overlay sceneOption\nuntil changing false\ntap 604 304");
    // Read before the block ends, because the fixture's destructor deletes the folder with the box
    // in it.
    stored = g.stored("gameOptions");
  }
  GameFixture g(GameSetup().withBox("gameOptions", stored));
  // Checked straight after launch, with no tick and no overlay opened: the stored choice must
  // already hold by then.
  g.run("expect masterVolume 0\nexpect channels.1 \"audio/music.wav\"");
  EXPECT_EQ(g.game().audioOn, "off");
}

/// Another copy of the game on the same folder switched the sound while this one ran: the
/// overlay shows what was saved, and the sound follows it, both ways.
TEST(Options, OpenedOnAnotherCopysSettingTheSoundFollowsTheToggle) {
  for (const char* other : {"off", "on"}) {
    SCOPED_TRACE(other);
    // The game starts with the opposite of what the other copy will save. With other "off", it
    // starts at volume 1, opening the overlay brings it to 0, and the tap brings back 1 and stores
    // "on" again.
    const char* mine = std::string(other) == "on" ? "off" : "on";
    GameFixture g(GameSetup().withBox("gameOptions", {{"audio", mine}}));
    g.toQuietTitle();
    {
      // A second store on the same folder plays the other copy; the game's own store object takes
      // no part in the write.
      platform::Store another(g.platform().store.folder());
      platform::BoxChange box = another.change("gameOptions");
      box.set("audio", other);
      ASSERT_TRUE(box.save());
    }
    const std::string volume = std::string(other) == "on" ? "1" : "0";
    // The volume is checked before any tap on the toggle, so opening the overlay alone must bring
    // it in line with the saved value.
    g.run("tap 280 560\nuntil overlay sceneOption\nuntil changing false\nexpect masterVolume " +
          volume);
    EXPECT_EQ(toggleImageOf(g), std::string("images/btn_") + other + ".png");
    g.run("tap 604 304\nexpect masterVolume " + std::string(volume == "1" ? "0" : "1"));
    EXPECT_EQ(g.stored("gameOptions")["audio"], mine);
  }
}

TEST(Options, AnyStoredValueButOnIsShownOffAndKeptUntilTheFirstTap) {
  for (const json& value : {json(false), json(1), json("yes")}) {
    SCOPED_TRACE(value.dump());
    GameFixture g(GameSetup().withBox("gameOptions", {{"audio", value}}));
    g.toQuietTitle();
    g.run("tap 280 560\nuntil overlay sceneOption\nuntil changing false\nexpect masterVolume 0");
    EXPECT_EQ(toggleImageOf(g), "images/btn_off.png");
    // The whole box is compared: opening the overlay must not turn the odd value into "on" or
    // "off".
    EXPECT_EQ(g.stored("gameOptions"), json({{"audio", value}}));
    // The toggle was shown off, so the first tap switches on, whatever the value was.
    g.run("tap 604 304\nexpect masterVolume 1");
    EXPECT_EQ(g.stored("gameOptions")["audio"], "on");
  }
}

TEST(Options, AKeyThatHoldsNothingIsWrittenWithoutChangingTheSetting) {
  for (const bool null : {false, true}) {
    GameFixture g(GameSetup().withBox("gameOptions", {{"audio", "off"}}));
    g.toQuietTitle();
    {
      platform::BoxChange box = g.platform().store.change("gameOptions");
      if (null) {
        box.set("audio", nullptr);
      } else {
        box.erase("audio");
      }
      box.save();
    }
    g.run("tap 280 560\nuntil overlay sceneOption\nexpect masterVolume 0");
    // Opening the overlay fills the empty key with "on", while the running game keeps its own
    // "off" and stays silent. The stored and the current setting differ from here on.
    EXPECT_EQ(g.stored("gameOptions")["audio"], "on") << null;
    EXPECT_EQ(g.game().audioOn, "off");
  }
}

TEST(OtherGames, LinkAreaOpensTheMakersPageAndTheIconCloses) {
  // These values replace the whole settings file and are not merged into it. The Android entries
  // are enough, because the maker page on the default Linux platform uses them.
  const json settings = {{"links",
                          {{"android",
                            {{"makerDeveloperId", "Makers"},
                             {"developerPage", {{"scheme", "https"}, {"host", "dev.example"}}}}}}}};
  GameFixture g(GameSetup().withSettings(settings));
  g.toTitle();
  // This point lies on the overlay but outside the link area, so the list of opened links stays
  // empty.
  g.run("until overlay sceneOtherGames\nuntil changing false\ntap 480 150\nexpect links []");
  const std::string link = "\"https://dev.example/store/apps/dev?id=Makers\"";
  // Two distant points both belong to the link area; each tap adds one link and leaves the overlay
  // open.
  g.run("tap 480 450\ntap 150 560\nexpect links [" + link + ", " + link +
        "]\n"
        "expect overlay sceneOtherGames");
  const int clicks = g.playing("audio/click.wav");
  g.run("down 1 830 70\ntick 1");
  // This icon sounds on the press, before the finger is lifted, unlike the OK button of the
  // options.
  EXPECT_EQ(g.playing("audio/click.wav"), clicks + 1);
  g.run("up 1\nuntil overlay null");
}

TEST(LevelSelect, AFreshScreenShowsTheProgressJustMade) {
  InLevel g(1);
  // Progress is set before the overlay leads on, since the level select reads it when its screen
  // is built.
  g.game().lm->updateStars(3, 1);  // what the finishing box writes
  g.game().lm->unlockNextLevel();
  g.finish("finish", 70, 3);
  // Level 2 now has its number beside level 1; a game without progress shows "1" alone.
  g.run(
      "tap 360 520\nuntil scene sceneLevelSelect\nuntil changing false\n"
      "expect texts [\"1\", \"2\", \"CHOOSE   LEVEL\"]\nexpect run null");
  // The list counts from 0, so entry 0 belongs to level 1.
  EXPECT_EQ(g.game().lm->settings.starsOnLevel.at(0), 3);
}

TEST(LevelSelect, HomeSoundsOnReleaseAndLeadsToAFreshTitle) {
  GameFixture g;
  g.toQuietTitle();
  g.run(
      "tap 480 500\nuntil scene sceneLevelSelect\nuntil changing false\n"
      "expect texts [\"1\", \"CHOOSE   LEVEL\"]");
  // The title scene is gone once the level select stands, so the way home has to build a new one.
  EXPECT_EQ(g.platform().composer.find(screens::scene::kSplash), nullptr);
  const int clicks = g.playing("audio/click.wav");
  g.run("down 1 50 590\ntick 1");
  EXPECT_EQ(g.playing("audio/click.wav"), clicks);
  g.run("up 1\ntick 1");
  EXPECT_EQ(g.playing("audio/click.wav"), clicks + 1);
  // The other-games overlay was closed earlier in this test; that it opens by itself again shows a
  // title begun afresh.
  g.run("until scene sceneSplash\nuntil changing false\ntick 30\nexpect overlay sceneOtherGames");
  EXPECT_EQ(g.platform().composer.find(screens::scene::kLevelSelect), nullptr);
}

}  // namespace
}  // namespace screens::testing
