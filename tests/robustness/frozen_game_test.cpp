// A game frozen (SIGSTOP) inside its rename of the progress box, so holding the data folder,
// while seven other games clear levels 2 to 8 on the same folder and end; then it is let go, or
// killed. Once one more game has shown the level grid, the box holds every level that a game
// saved: the frozen one writes over none of the others, and none waits for it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// Level 1 is the frozen game's; the others clear theirs meanwhile.
constexpr int kLevels = 8;
/// The frozen game's last rename of the box, in which it opens level 2 (a game sent straight to
/// a level opens it as well); the one before saved its stars.
constexpr const char* kStopAt = "qellm_levels.json:3";
constexpr int kSecondsToFreeze = 120;

pid_t startFrozen(const fs::path& data, const fs::path& output) {
  // A sanitized build checks that its runtime is loaded first, which a preloaded library is.
  return startRoute(data, 1, output,
                    {{"STOP_IN_RENAME", kStopAt},
                     {"LD_PRELOAD", ROOFTOP_STOP_IN_RENAME},
                     {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
}

/// Whether the game stopped itself within the time; false when it ended or took too long.
bool stopped(pid_t game) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsToFreeze);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t seen = ::waitpid(game, &status, WUNTRACED | WNOHANG);
    if (seen == game) {
      return WIFSTOPPED(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(game, SIGKILL);
  return false;
}

struct Ending {
  const char* name;
  int signal;  ///< SIGCONT lets it go on, SIGKILL ends it
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class FrozenGame : public ::testing::TestWithParam<Ending> {};

TEST_P(FrozenGame, InsideItsRenameLosesNoneOfTheOthersLevels) {
  TempFolder folder;
  const fs::path data = folder.path() / "data";
  const fs::path frozenOutput = folder.path() / "level1.out";
  const pid_t frozen = startFrozen(data, frozenOutput);
  ASSERT_TRUE(stopped(frozen)) << readFile(frozenOutput);
  const std::vector<Finished> runs = playRoutesTogether(data, 2, kLevels);
  for (int level = 2; level <= kLevels; ++level) {
    EXPECT_EQ(runs[level].exitCode, 0) << "level " << level << ": " << runs[level].output;
    EXPECT_EQ(runs[level].output.find("store:"), std::string::npos) << runs[level].output;
  }
  const bool letGo = GetParam().signal == SIGCONT;
  ::kill(frozen, GetParam().signal);
  int status = 0;
  ::waitpid(frozen, &status, 0);
  if (letGo) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(frozenOutput);
  }
  const Finished grid = runProgram(ROOFTOP_PLAYTEST, {"--data", data.string()},
                                   std::string(kToLevelGrid) + "state\n");
  ASSERT_EQ(grid.exitCode, 0) << grid.output;
  const json box = json::parse(readFile(data / "qellm_levels.json"));
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_EQ(box["starsOnLevel"][level - 1], kRouteStars) << "level " << level << ": " << box;
  }
  for (int level = 2; level <= kLevels + 1; ++level) {
    EXPECT_EQ(box["locked"][level - 1], false) << "level " << level << ": " << box;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2)
      << "the two boxes, all kept changes folded in";
}

INSTANTIATE_TEST_SUITE_P(Endings, FrozenGame,
                         ::testing::Values(Ending{"LetGo", SIGCONT}, Ending{"Killed", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace robustness
