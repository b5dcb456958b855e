// Four games started together on one fresh data folder, each clearing a level of its own along
// its route: the box keeps every game's stars and every level it opened, and no save fails.
// Each round is a fresh folder; `--gtest_repeat=N` plays N rounds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <thread>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;

constexpr int kGames = 4;
/// Every route of the first levels clears its level with three stars.
constexpr int kRouteStars = 3;

TEST(GamesOnOneFolder, EachClearingItsOwnLevelKeepEveryStarAndOpening) {
  TempFolder data;
  std::array<Finished, kGames> runs;
  std::vector<std::thread> games;
  for (int level = 1; level <= kGames; ++level) {
    games.emplace_back([&runs, &data, level] {
      const std::string n = std::to_string(level);
      runs[level - 1] = runProgram(
          ROOFTOP_PLAYTEST,
          {"--level", n, "--data", data.path().string(), "tests/routes/level" + n + ".txt"}, "");
    });
  }
  for (std::thread& game : games) {
    game.join();
  }
  for (int level = 1; level <= kGames; ++level) {
    const Finished& run = runs[level - 1];
    SCOPED_TRACE("the game on level " + std::to_string(level));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("store:"))) << "no save failed";
  }
  const auto box = nlohmann::json::parse(readFile(data.path() / "qellm_levels.json"));
  for (int level = 1; level <= kGames; ++level) {
    EXPECT_EQ(box["starsOnLevel"][level - 1], kRouteStars) << "level " << level << ": " << box;
    EXPECT_EQ(box["locked"][level], false) << "level " << level + 1 << ": " << box;
  }
  EXPECT_EQ(box["locked"][kGames + 1], true) << "nothing else was opened";
  EXPECT_EQ(nlohmann::json::parse(readFile(data.path() / "gameOptions.json")),
            nlohmann::json({{"audio", "on"}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 2)
      << "the two boxes and nothing left beside them";
}

}  // namespace
}  // namespace robustness
