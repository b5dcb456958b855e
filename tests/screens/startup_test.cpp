// Start-up: its order, the stored sound setting, the font, the loading card, and the two
// handlers it leaves behind (the back key with its exit alert, and the resume).

#include "screens/startup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "screens/command_line.hpp"
#include "screens/game_facts.hpp"

namespace screens::testing {
namespace {

using nlohmann::json;

// Flattens the recorded ad calls to "service.operation" in the order they were made and drops
// their arguments, so comparing the result with a list checks both which calls were made and their
// order.
std::vector<std::string> adCalls(const platform::Ads& ads) {
  std::vector<std::string> calls;
  for (const auto& call : ads.calls()) {
    calls.push_back(call.service + "." + call.operation);
  }
  return calls;
}

// The fixture is given no stored box here, so the "on" read back from "gameOptions" was written by
// start-up itself.
TEST(StartUp, FirstLaunchStoresSoundOnAndSetsEverythingUp) {
  GameFixture g;
  EXPECT_EQ(g.stored("gameOptions"), json({{"audio", "on"}}));
  EXPECT_EQ(g.game().audioOn, "on");
  const json state = g.state();
  EXPECT_EQ(state["masterVolume"], 1);
  // The whole object is compared, not just key "1": a sound started on a second channel would fail
  // here.
  EXPECT_EQ(state["channels"], json({{"1", "audio/music.wav"}}));
  EXPECT_EQ(state["texts"], json({"LOADING..."}));
  EXPECT_EQ(g.game().soundTable.size(), 10u);
  EXPECT_TRUE(g.game().soundTable["ennemiedie"]);
  EXPECT_EQ(g.game().fontGame, "Bebas");
  EXPECT_EQ(g.game().lm->settings.levelNumFontName, "Bebas");
  EXPECT_EQ(g.game().lm->settings.playScene, std::optional<std::string>(scene::kGame));
  EXPECT_TRUE(g.platform().system.multitouch());
  EXPECT_TRUE(g.platform().display.statusBarHidden());
  const ScreenMetrics& m = g.game().metrics;
  EXPECT_EQ((std::vector<double>{m.centerX, m.centerY, m.screenLeft, m.screenWidth, m.screenRight,
                                 m.screenTop, m.screenHeight, m.screenBottom}),
            (std::vector<double>{480, 320, 0, 960, 960, 0, 640, 640}));
  // The order is part of the check: each service starts before it caches or loads. The identifiers
  // test below indexes the same five calls by position.
  EXPECT_EQ(adCalls(g.platform().ads),
            (std::vector<std::string>{"startOnly.start", "caching.start", "caching.cache",
                                      "fullScreen.start", "fullScreen.load"}));
  // No scene before the card hands over; the card goes before the title's fade begins.
  g.run(
      "tick 209\nexpect scene null\nexpect texts [\"LOADING...\"]\ntick 1\n"
      "expect scene sceneSplash\nexpect changing true");
  // Tick 210 is both the card's last and the title's first: "LOADING..." is already gone from the
  // texts although the scene change is still running. The change must be over by tick 234.
  EXPECT_EQ(g.state()["texts"], json({"OPTIONS", "PLAY", "MORE GAMES", "RATE US"}));
  g.run("tick 24\nexpect changing false");
}

TEST(StartUp, TheWindowSizeMustBeOneWithPixels) {
  struct Case {
    const char* size;
    int width;  ///< 0: refused
    int height;
  };
  // The sizes sit at the edges of the rule: 10X10 is the smallest taken and shows that a capital X
  // separates too, 960x9 fails by its height alone, and 99999999x1 is too large on one side and
  // too small on the other.
  for (const Case& c : {Case{"1440x960", 1440, 960}, Case{"10X10", 10, 10}, Case{"00x00", 0, 0},
                        Case{"960x00", 0, 0}, Case{"0x0", 0, 0}, Case{"99999999x1", 0, 0},
                        Case{"1x1", 0, 0}, Case{"960x9", 0, 0}}) {
    CommandLine options;
    options.size = c.size;
    options.data = ::testing::TempDir();
    if (c.width == 0) {
      try {
        (void)hostOptions(options, {}, true);
        // This records the failure without leaving the test, so the remaining sizes are still
        // tried.
        ADD_FAILURE() << c.size << " taken";
      } catch (const std::runtime_error& e) {
        // The refusal says what would be taken.
        EXPECT_NE(std::string(e.what()).find("each side from 10 to 99999 pixels"),
                  std::string::npos)
            << e.what();
      }
      // A refused size must not reach the call below, which stands outside the try block: its
      // exception would end the whole test.
      continue;
    }
    const platform::HostOptions host = hostOptions(options, {}, true);
    EXPECT_EQ(host.windowWidth, c.width) << c.size;
    EXPECT_EQ(host.windowHeight, c.height) << c.size;
  }
}

TEST(StartUp, AFileInTheWayOfAFolderIsNamed) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "in-the-way";
  std::filesystem::create_directories(root);
  const std::filesystem::path file = root / "file";
  // The unnamed stream is closed at the end of this statement, so the file is on disk before any
  // case looks at it. A file left by an earlier run is simply overwritten.
  std::ofstream(file) << "x";
  // The messages are built from the paths because the temporary folder differs between machines.
  // The two assets cases use the existing root as data folder, so only the assets folder can be
  // refused.
  const struct {
    const char* what;
    std::filesystem::path data, assets;
    std::string message;
  } cases[] = {
      {"data is a file", file, "",
       "the data folder " + file.string() + " cannot be made: a file stands in its place"},
      {"data lies below a file", file / "saves", "",
       "the data folder " + (file / "saves").string() + " cannot be made: the file " +
           file.string() + " stands in its way"},
      {"assets is a file", root, file,
       "the assets folder " + file.string() + " does not exist: a file stands in its place"},
      {"assets is nowhere", root, root / "nowhere",
       "the assets folder " + (root / "nowhere").string() + " does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandLine options;
    options.data = c.data.string();
    options.assets = c.assets.string();
    try {
      (void)hostOptions(options, {}, true);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      // The whole message is compared. For data below a file it must name both the folder asked
      // for and the file that blocks it, here "file/saves" and "file".
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

/// A stored value is taken as it stands and never written back; only null, which holds
/// nothing, is a first launch's missing key: "on" is written and saved.
TEST(StartUp, StoredSettingIsKeptAsItStandsAndNullHoldsNothing) {
  struct Case {
    json stored;
    double volume;
    std::string audioOn;
    json kept;
  };
  // Only the exact string "on" gives volume 1; "yes" and the number 1 are silent like "off". The
  // game holds the setting as text, so false becomes "false" and 1 becomes "1", while the store
  // keeps the JSON type.
  for (const Case& c :
       {Case{"off", 0, "off", "off"}, Case{"yes", 0, "yes", "yes"}, Case{"on", 1, "on", "on"},
        Case{false, 0, "false", false}, Case{1, 0, "1", 1}, Case{nullptr, 1, "on", "on"}}) {
    // The unrelated "other" entry shows that writing "on" over null leaves the rest of the box
    // alone.
    GameFixture g(GameSetup().withBox("gameOptions", {{"audio", c.stored}, {"other", 7}}));
    EXPECT_EQ(g.state()["masterVolume"], c.volume) << c.stored;
    EXPECT_EQ(g.game().audioOn, c.audioOn);
    // The music plays, under the silence too.
    EXPECT_EQ(g.state()["channels"]["1"], "audio/music.wav");
    EXPECT_EQ(g.stored("gameOptions"), json({{"audio", c.kept}, {"other", 7}}));
  }
}

TEST(StartUp, AndroidNamesItsFontWhileTheTilesKeepTheirs) {
  GameFixture g(GameSetup().on("Android"));
  EXPECT_EQ(g.game().fontGame, "BEBAS");
  EXPECT_EQ(g.game().lm->settings.levelNumFontName, "Bebas");
}

TEST(StartUp, AdIdentifiersComeFromTheSettingsByPlatform) {
  // Every identifier has its own value, so a mix-up of platform or service shows at once. The two
  // signatures differ only in their repeated letter.
  const json settings = {{"ads",
                          {{"startOnly", {{"android", "SA"}, {"ios", "SI"}}},
                           {"caching",
                            {{"android", {{"appId", "CA"}, {"appSignature", std::string(40, 'a')}}},
                             {"other", {{"appId", "CO"}, {"appSignature", std::string(40, 'b')}}}}},
                           {"fullScreen",
                            {{"network", "net"},
                             {"bannerId", {{"android", "BA"}, {"other", "BO"}}},
                             {"interstitialId", {{"android", "IA"}, {"other", "IO"}}}}}}}};
  // There is no "iPhone OS" key in the settings: that platform takes "ios" or "other", depending
  // on the service.
  for (const std::string name : {"Android", "iPhone OS"}) {
    GameFixture g(GameSetup().on(name).withSettings(settings));
    const bool android = name == "Android";
    const auto& calls = g.platform().ads.calls();
    ASSERT_EQ(calls.size(), 5u);
    // This service is handed both identifiers on either platform, keyed by platform name; the
    // others get only the one chosen for the platform.
    EXPECT_EQ(calls[0].args["appIds"], json({{"Android", "SA"}, {"iPhone OS", "SI"}}));
    EXPECT_EQ(calls[1].args["appId"], android ? "CA" : "CO");
    EXPECT_EQ(calls[1].args["appSignature"], std::string(40, android ? 'a' : 'b'));
    // Comparing all the arguments also shows that the interstitial identifier is not passed at the
    // start; it is kept on the game, as checked below.
    EXPECT_EQ(calls[3].args, json({{"network", "net"}, {"bannerId", android ? "BA" : "BO"}}));
    EXPECT_EQ(g.game().bannerAppID, android ? "BA" : "BO");
    EXPECT_EQ(g.game().interstitialAppID, android ? "IA" : "IO");
  }
}

TEST(StartUp, BackKeyReleaseOpensTheExitAlert) {
  GameFixture g;
  // Calls the handler directly rather than through the input, so that its return value can be
  // checked: true only for the release of the back key.
  const auto key = [&](const std::string& name, platform::KeyEvent::Phase phase) {
    return onKeyEvent(g.game(), {name, phase});
  };
  EXPECT_FALSE(key("back", platform::KeyEvent::Phase::Down));
  EXPECT_EQ(g.platform().system.alert(), nullptr);
  EXPECT_FALSE(key("space", platform::KeyEvent::Phase::Up));
  EXPECT_FALSE(key("x", platform::KeyEvent::Phase::Down));
  EXPECT_EQ(g.platform().system.alert(), nullptr);
  EXPECT_TRUE(key("back", platform::KeyEvent::Phase::Up));
  const platform::OpenAlert* alert = g.platform().system.alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Exit");
  EXPECT_EQ(alert->message, "Are you sure?");
  // The script's alert command counts buttons from 1 in this order, so "alert 1" below is "No" and
  // "alert 2" is "Yes".
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"No", "Yes"}));

  // Through the input path, also over the loading card: "No" closes it and the game goes on.
  g.run("expect alert Exit\nalert 1\nexpect alert null\ntick 300\nexpect scene sceneSplash");
  EXPECT_FALSE(g.platform().system.exitRequested());
  g.run("key back\nexpect alert Exit\nalert 2");
  EXPECT_TRUE(g.platform().system.exitRequested());
}

TEST(StartUp, ResumeStartsTheCachingServiceAgain) {
  GameFixture g;
  // Start-up has already made its own ad calls, so the test counts from here.
  const std::size_t before = g.platform().ads.calls().size();
  EXPECT_TRUE(onSystemEvent(g.game(), {"applicationSuspend"}));
  EXPECT_EQ(g.platform().ads.calls().size(), before);
  g.run("suspend\ntick 5\nresume");
  const auto& calls = g.platform().ads.calls();
  // Exactly one more call after a suspend and a resume: the caching service starts again, but
  // nothing is cached anew and the other services stay untouched.
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_EQ(calls.back().service + "." + calls.back().operation, "caching.start");
}

}  // namespace
}  // namespace screens::testing
