// A game stopped (SIGSTOP) inside its save of the progress box, holding the data folder's lock,
// while other games clear their own levels on the same folder and end; then let go. Its save
// must replace only the box it read, so that every game's stars and openings are kept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// Level 1 is the game stopped; the others clear theirs meanwhile.
constexpr int kLevels = 8;
/// Rounds in which the stop may come after the save instead of inside it.
constexpr int kRounds = 20;
constexpr const char* kTemporaryOfProgress = "qellm_levels.json.tmp-";
/// A key that no game reads, so that each save writes enough for a stop to land inside it.
constexpr std::size_t kNotesBytes = 600 * 1024;

/// Watches the folder and stops `game` as soon as it creates a temporary file of the progress
/// box; true when it is then stopped with the file still there, so inside that save. False when
/// the game ended first.
bool stopInsideAProgressSave(int watch, pid_t game, const fs::path& data) {
  std::array<char, 4096> events{};
  for (;;) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 50) <= 0) {
      int status = 0;
      if (::waitpid(game, &status, WNOHANG) == game) {
        return false;
      }
      continue;
    }
    const ssize_t n = ::read(watch, events.data(), events.size());
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const std::string name = event->len > 0 ? event->name : "";
      if (!name.starts_with(kTemporaryOfProgress)) {
        continue;
      }
      ::kill(game, SIGSTOP);
      int status = 0;
      ::waitpid(game, &status, WUNTRACED);
      if (fs::exists(data / name)) {
        return true;
      }
      ::kill(game, SIGCONT);
    }
  }
}

TEST(StoppedGame, InsideItsSaveWritesOverNoneOfTheGamesThatWentOn) {
  for (int round = 0; round < kRounds; ++round) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "qellm_levels.json") << json({{"notes", std::string(kNotesBytes, 'x')}});
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);
    const pid_t stopped = startRoute(data, 1, folder.path() / "level1.out");
    const bool inside = stopInsideAProgressSave(watch, stopped, data);
    ::close(watch);
    if (!inside) {
      continue;  // the save was over before the stop landed: another round
    }
    const std::vector<Finished> runs = playRoutesTogether(data, 2, kLevels);
    ::kill(stopped, SIGCONT);
    int status = 0;
    ::waitpid(stopped, &status, 0);
    const std::string stoppedOutput = readFile(folder.path() / "level1.out");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << stoppedOutput;
    for (int level = 2; level <= kLevels; ++level) {
      EXPECT_EQ(runs[level].exitCode, 0) << "level " << level << ": " << runs[level].output;
    }
    const json box = json::parse(readFile(data / "qellm_levels.json"));
    for (int level = 1; level <= kLevels; ++level) {
      EXPECT_EQ(box["starsOnLevel"][level - 1], kRouteStars) << "level " << level;
      EXPECT_EQ(box["locked"][level], false) << "level " << level + 1;
    }
    EXPECT_EQ(box["notes"].get_ref<const std::string&>().size(), kNotesBytes);
    EXPECT_EQ(stoppedOutput.find("not saved"), std::string::npos) << stoppedOutput;
    return;
  }
  FAIL() << "no stop landed inside a save in " << kRounds << " rounds";
}

}  // namespace
}  // namespace robustness
