// Several copies of the game on one data folder, as real processes: each operation holds the
// folder's lock, so no update is lost and no save fails; a copy that keeps the lock is waited
// for a bounded time only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/store/store.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr int kProcesses = 4;
constexpr int kUpdates = 150;
constexpr const char* kBox = "progress";

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lock_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  [[nodiscard]] json stored() const {
    std::ifstream in(dir / (std::string(kBox) + ".json"));
    return json::parse(in);
  }

  fs::path dir;
};

/// One copy of the game: kUpdates operations, each raising its own entry and the shared total.
/// The exit code counts the saves that failed and the reads that missed its own last save.
[[noreturn]] void updateOwnEntry(const fs::path& dir, int copy) {
  platform::Store store(dir);
  int faults = 0;
  for (int m = 1; m <= kUpdates; ++m) {
    const platform::BoxOperation box = store.change(kBox);
    const json mine = box->entry("counts", static_cast<std::size_t>(copy));
    faults += mine == (m == 1 ? json() : json(m - 1)) ? 0 : 1;
    box->setEntry("counts", static_cast<std::size_t>(copy), m);
    const json total = box->get("total");
    box->set("total", (total.is_number() ? total.get<int>() : 0) + 1);
    faults += box->save() ? 0 : 1;
  }
  ::_exit(std::min(faults, 100));
}

TEST_F(LockTest, CopiesUpdatingTogetherKeepEveryUpdateAndFailNoSave) {
  std::vector<pid_t> copies;
  for (int copy = 0; copy < kProcesses; ++copy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      updateOwnEntry(dir, copy);
    }
    copies.push_back(child);
  }
  for (const pid_t child : copies) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed or own updates were lost in " << child;
  }
  const json box = stored();
  EXPECT_EQ(box["counts"], json(std::vector<int>(kProcesses, kUpdates)));
  EXPECT_EQ(box["total"], kProcesses * kUpdates) << "an update made between a read and a save";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "only the box is left";
}

/// Another copy (here a lock of the test's own) that keeps the folder: an operation waits for
/// it a bounded time, says so once, and goes on; it then leaves alone what might be that copy's
/// save in progress. Once the folder is free, the next operation takes the lock at once and
/// clears what a killed save left.
TEST_F(LockTest, ACopyThatKeepsTheLockIsWaitedForABoundedTime) {
  constexpr auto kWait = 300ms;
  const fs::path inProgress = dir / (std::string(kBox) + ".json.tmp-Ab12Cd");
  platform::Store store(dir, kWait);
  {
    const platform::FolderLock other(dir, platform::FolderLock::Mode::Exclusive, 0ms);
    ASSERT_TRUE(other.held());
    std::ofstream(inProgress) << R"({"half": )";
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    {
      const platform::BoxOperation box = store.change(kBox);
      box->set("k", 1);
      EXPECT_TRUE(box->save());
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_GE(waited, kWait);
    EXPECT_LT(waited, kWait + 2s) << "it went on soon after the wait";
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    EXPECT_THAT(console, testing::HasSubstr(dir.string()));
    EXPECT_THAT(console, testing::HasSubstr("was not locked"));
    EXPECT_TRUE(fs::exists(inProgress)) << "another copy's save may be writing it";
  }
  EXPECT_EQ(stored()["k"], 1);
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  {
    const platform::BoxOperation box = store.change(kBox);
    box->set("k", 2);
    EXPECT_TRUE(box->save());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kWait);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(inProgress)) << "under the lock it can only be a killed save's";
  EXPECT_EQ(stored()["k"], 2);
}

/// Readers share the lock with one another and wait for a writer, which waits for them.
TEST_F(LockTest, ReadersShareTheLockAndExcludeAWriter) {
  using Mode = platform::FolderLock::Mode;
  const platform::FolderLock reader(dir, Mode::Shared, 0ms);
  ASSERT_TRUE(reader.held());
  EXPECT_TRUE(platform::FolderLock(dir, Mode::Shared, 0ms).held());
  EXPECT_FALSE(platform::FolderLock(dir, Mode::Exclusive, 0ms).held());
}

}  // namespace
