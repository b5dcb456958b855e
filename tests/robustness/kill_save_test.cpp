// The game killed at random moments while it saves the sound option again and again: the box
// is always whole, holds either the value before the save or the one after it, and the data
// folder's lock died with the game.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kWorkers = 8;

/// To the options overlay, a line that says so, then the sound toggle flipped and saved on
/// every other tick.
std::string flippingScript() {
  std::string script =
      "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\n"
      "tap 830 70\nuntil overlay null\nuntil changing false\ntap 280 560\n"
      "until overlay sceneOption\nuntil changing false\nstate\n";
  for (int i = 0; i < 20000; ++i) {
    script += "tap 604 304\n";
  }
  return script;
}

/// Whether another copy of the game could lock the data folder at once.
bool folderIsFree(const fs::path& data) {
  const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) {
    ::close(fd);
  }
  return free;
}

/// Starts playtest on the script, waits for its first line, lets it save for `delay`, kills it.
/// False when the game never reached the options.
bool killWhileSaving(const fs::path& data, const fs::path& script,
                     std::chrono::microseconds delay) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    return false;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const int in = ::open(script.c_str(), O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(pipeFds[1], 1);
    ::dup2(null, 2);
    ::execl(ROOFTOP_PLAYTEST, ROOFTOP_PLAYTEST, "--data", data.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char c = 0;
  bool ready = false;
  while (::read(pipeFds[0], &c, 1) == 1) {
    if (c == '\n') {
      ready = true;
      break;
    }
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  return ready;
}

TEST(KillWhileSaving, LeavesTheOldBoxOrTheNew) {
  TempFolder folder;
  const fs::path script = folder.path() / "flip.playtest";
  std::ofstream(script) << flippingScript();
  std::atomic<int> next{0}, damaged{0}, notReady{0}, changed{0}, lockLeft{0};
  std::vector<std::string> faults(kWorkers);
  const auto work = [&](int worker) {
    const fs::path data = folder.path() / ("data" + std::to_string(worker));
    fs::create_directories(data);
    const fs::path box = data / "gameOptions.json";
    std::ofstream(box) << R"({"audio": "on"})";
    std::mt19937 random(static_cast<unsigned>(worker));
    std::uniform_int_distribution<int> delay(0, 60000);
    while (next.fetch_add(1) < kKills) {
      const std::string before = readFile(box);
      if (!killWhileSaving(data, script, std::chrono::microseconds(delay(random)))) {
        ++notReady;
      }
      lockLeft += folderIsFree(data) ? 0 : 1;
      const nlohmann::json stored = nlohmann::json::parse(readFile(box), nullptr, false);
      const bool whole = stored.is_object() && stored.size() == 1 && stored.contains("audio") &&
                         (stored["audio"] == "on" || stored["audio"] == "off");
      if (whole && stored != nlohmann::json::parse(before, nullptr, false)) {
        ++changed;
      }
      if (!whole) {
        ++damaged;
        faults[worker] = readFile(box);
      }
      for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().string().find(".damaged") != std::string::npos) {
          ++damaged;
        }
      }
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back(work, w);
  }
  for (auto& worker : workers) {
    worker.join();
  }
  EXPECT_EQ(notReady.load(), 0);
  EXPECT_GT(changed.load(), kKills / 4) << "the kills fell while the game saved";
  EXPECT_EQ(damaged.load(), 0) << faults[0] << faults[1];
  EXPECT_EQ(lockLeft.load(), 0) << "a killed game left the folder locked";
}

}  // namespace
}  // namespace robustness
