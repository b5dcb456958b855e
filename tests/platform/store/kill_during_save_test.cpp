// A process killed at any moment of a save leaves the old box or the new one, never a mix, and
// never the folder's lock held.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/store/store.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// A box big enough that a write takes several system calls.
json payload(int generation) {
  json levels = json::array();
  for (int i = 0; i < 500; ++i) {
    levels.push_back({{"stars", generation}, {"level", i}});
  }
  return {{"generation", generation}, {"levels", levels}};
}

[[noreturn]] void saveForever(const fs::path& dir) {
  platform::Store store(dir);
  for (int g = 1;; ++g) {
    platform::BoxChange box = store.change("progress");
    box.set("generation", g);
    box.set("levels", payload(g)["levels"]);
    box.save();
  }
}

TEST(KillDuringSave, TheFileIsAlwaysAWholeGeneration) {
  const fs::path dir = fs::temp_directory_path() / ("kill_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    platform::Store store(dir);
    platform::BoxChange box = store.change("progress");
    const json first = payload(0);
    box.set("generation", first["generation"]);
    box.set("levels", first["levels"]);
    ASSERT_TRUE(box.save());
  }
  std::mt19937 random(7);
  int lastGeneration = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      saveForever(dir);
    }
    // The last round waits long enough for a save to complete even on a loaded machine.
    const bool last = round == 29;
    ::usleep(last ? 1500000 : std::uniform_int_distribution<int>(2000, 80000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0)
        << "the killed process let the lock go, round " << round;
    ::close(folder);

    std::ifstream in(dir / "progress.json");
    std::stringstream text;
    text << in.rdbuf();
    const json box = json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(box.is_discarded()) << "round " << round;
    const int g = box["generation"];
    ASSERT_EQ(box["levels"], payload(g)["levels"]) << "round " << round;
    lastGeneration = std::max(lastGeneration, g);
  }
  EXPECT_GT(lastGeneration, 0) << "no save ever completed";
  fs::remove_all(dir);
}

}  // namespace
