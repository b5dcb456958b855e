// A run is a function of its seed and its input: the same script played twice gives the same
// state and the same objects. And a level reloaded two hundred times holds no more than after
// its first reload.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "program.hpp"

namespace robustness {
namespace {
using nlohmann::json;

/// Level 1 played by two fingers, on the jump and the shoot zones, in an uneven rhythm,
/// reporting the state every 200 ticks and the objects at the end.
std::string playedScript() {
  std::ostringstream script;
  for (int i = 0; i < 30; ++i) {
    script << "down 1 860 " << 420 + i % 5 * 20 << "\ntick " << 6 + i % 7 << "\n";
    if (i % 3 == 0) {
      script << "down 2 100 500\ntick 3\nmove 2 120 470\n";
    }
    script << "up 1\ntick " << 40 + i % 11 * 9 << "\n";
    if (i % 3 == 0) {
      script << "up 2\n";
    }
    script << "state\n";
  }
  script << "tick 600\nstate\nobjects\n";
  return script.str();
}

TEST(Replay, TheSameSeedAndScriptGiveTheSameStateTwice) {
  const std::string script = playedScript();
  TempFolder a, b;
  const Finished first = runProgram(
      ROOFTOP_PLAYTEST, {"--seed", "7", "--level", "1", "--data", a.path().string()}, script);
  const Finished second = runProgram(
      ROOFTOP_PLAYTEST, {"--seed", "7", "--level", "1", "--data", b.path().string()}, script);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(first.output, second.output);
  // The run went somewhere: it is not two copies of a standing start.
  std::istringstream lines(first.output);
  std::string line;
  double scrolled = 0;
  while (std::getline(lines, line)) {
    const json state = json::parse(line, nullptr, false);
    if (state.is_object() && state["run"].is_object()) {
      scrolled = state["run"]["scroll"];
    }
  }
  EXPECT_GT(scrolled, 200);
}

/// Pause, reload, and wait until the fresh play scene stands, its effects over.
constexpr const char* kReload =
    "tap 905 57\nuntil overlay scenePause\nuntil changing false\ntap 480 352\n"
    "until overlay null\nuntil scene sceneGame\nuntil changing false\ntick 30\n";

json liveAfter(const std::string& output, int index) {
  std::istringstream lines(output);
  std::string line;
  int seen = 0;
  while (std::getline(lines, line)) {
    const json state = json::parse(line, nullptr, false);
    if (state.is_object() && seen++ == index) {
      return state["live"];
    }
  }
  return nullptr;
}

TEST(Replay, TwoHundredReloadsHoldNoMoreThanOne) {
  std::string script = "tick 30\n";
  for (int reload = 1; reload <= 200; ++reload) {
    script += kReload;
    if (reload == 1 || reload == 200) {
      script += "state\n";
    }
  }
  TempFolder data;
  const Finished run =
      runProgram(ROOFTOP_PLAYTEST, {"--level", "1", "--data", data.path().string()}, script, 600);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json afterOne = liveAfter(run.output, 0), afterAll = liveAfter(run.output, 1);
  ASSERT_TRUE(afterOne.is_object()) << run.output;
  EXPECT_EQ(afterAll, afterOne);
  EXPECT_GT(afterOne["objects"], 100) << "the level stands again after each reload";
}

}  // namespace
}  // namespace robustness

namespace robustness {
namespace {

// Found by the monkey: a finger that began beside a button and slid onto it left the button
// drawn pressed, and lifting it there pressed the button.
TEST(Fingers, AFingerThatSlidesOntoAButtonDoesNotPressIt) {
  TempFolder data;
  const Finished run =
      runProgram(ROOFTOP_PLAYTEST, {"--data", data.path().string()},
                 "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\n"
                 "down 1 480 20\nmove 1 830 70\nup 1\ntick 30\nexpect overlay sceneOtherGames\n"
                 "tap 830 70\nuntil overlay null\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Found by the monkey: a title button held while another finger chose PLAY, and let go after the
// fade, opened its overlay over the level-select screen.
TEST(Fingers, AButtonLetGoOnAHiddenSceneDoesNothing) {
  TempFolder data;
  const Finished run =
      runProgram(ROOFTOP_PLAYTEST, {"--data", data.path().string()},
                 "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\n"
                 "tap 830 70\nuntil overlay null\nuntil changing false\n"
                 "down 1 285 550\ntap 480 500\ntick 40\nup 1\ntick 30\n"
                 "expect scene sceneLevelSelect\nexpect overlay null\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace robustness
