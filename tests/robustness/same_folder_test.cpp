// Games started together on one fresh data folder, each clearing a level of its own along its
// route: four undisturbed, then sixteen stopped at random moments, some killed (kill -9). The box
// keeps the stars and openings of every game that ended, and no save fails. Each round is a fresh
// folder; `--gtest_repeat=N` plays N rounds.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;

constexpr int kGames = 4;

TEST(GamesOnOneFolder, EachClearingItsOwnLevelKeepEveryStarAndOpening) {
  TempFolder data;
  const std::vector<Finished> runs = playRoutesTogether(data.path(), 1, kGames);
  for (int level = 1; level <= kGames; ++level) {
    const Finished& run = runs[level];
    SCOPED_TRACE("the game on level " + std::to_string(level));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("store:"))) << "no save failed";
  }
  const auto box = nlohmann::json::parse(readFile(data.path() / "qellm_levels.json"));
  for (int level = 1; level <= kGames; ++level) {
    EXPECT_EQ(box["starsOnLevel"][level - 1], kRouteStars) << "level " << level << ": " << box;
    EXPECT_EQ(box["locked"][level], false) << "level " << level + 1 << ": " << box;
  }
  EXPECT_EQ(box["locked"][kGames + 1], true) << "nothing else was opened: " << box;
  EXPECT_EQ(nlohmann::json::parse(readFile(data.path() / "gameOptions.json")),
            nlohmann::json({{"audio", "on"}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 2)
      << "the two boxes and nothing left beside them";
}

constexpr int kStormGames = 16;
/// The share of the games killed, at a random moment of their run.
constexpr double kKilledShare = 0.25;
constexpr int kStormSeconds = 120;

/// A game on its level's route, stopped again and again for random spans and, when `killAt` is
/// set, killed at that moment; its exit code, or -1 when it was killed.
int stormedRun(const fs::path& data, int level, const fs::path& output, unsigned seed,
               std::optional<std::chrono::milliseconds> killAt) {
  const pid_t game = startRoute(data, level, output);
  using Clock = std::chrono::steady_clock;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> running(0, 300), stopped(0, 400);
  const Clock::time_point start = Clock::now();
  int status = 0;
  while (::waitpid(game, &status, WNOHANG) == 0) {
    const Clock::time_point now = Clock::now();
    if ((killAt && now - start >= *killAt) || now - start > std::chrono::seconds(kStormSeconds)) {
      ::kill(game, SIGKILL);
      ::waitpid(game, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(running(random)));
    ::kill(game, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(stopped(random)));
    ::kill(game, SIGCONT);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GamesOnOneFolder, StoppedAtRandomAndSomeKilledLoseNoneOfWhatTheFinishedOnesSaved) {
  TempFolder folder;
  const fs::path data = folder.path() / "data";
  std::random_device seeds;
  const unsigned seed = seeds();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::array<int, kStormGames + 1> exits{};
  std::vector<std::thread> games;
  for (int level = 1; level <= kStormGames; ++level) {
    std::optional<std::chrono::milliseconds> killAt;
    if (std::bernoulli_distribution(kKilledShare)(random)) {
      killAt = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 4000)(random));
    }
    const unsigned gameSeed = random();
    games.emplace_back([&exits, &folder, &data, level, gameSeed, killAt] {
      exits[level] = stormedRun(data, level, folder.path() / ("level" + std::to_string(level)),
                                gameSeed, killAt);
    });
  }
  for (std::thread& game : games) {
    game.join();
  }
  const Finished grid = runProgram(ROOFTOP_PLAYTEST, {"--data", data.string()}, kToLevelGrid);
  ASSERT_EQ(grid.exitCode, 0) << grid.output;
  const auto box = nlohmann::json::parse(readFile(data / "qellm_levels.json"));
  int finished = 0;
  for (int level = 1; level <= kStormGames; ++level) {
    const std::string output = readFile(folder.path() / ("level" + std::to_string(level)));
    if (exits[level] == -1) {
      continue;  // killed: what it had not saved is gone with it
    }
    ++finished;
    EXPECT_EQ(exits[level], 0) << "level " << level << ": " << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("store:"))) << "level " << level;
    EXPECT_EQ(box["starsOnLevel"][level - 1], kRouteStars) << "level " << level << ": " << box;
    EXPECT_EQ(box["locked"][level], false) << "level " << level + 1 << ": " << box;
  }
  std::printf("%d of %d games finished\n", finished, kStormGames);
}

}  // namespace
}  // namespace robustness
