// Several copies of the game on one data folder, as real processes: each operation holds the
// folder's lock, so no update is lost and no save fails; a copy that keeps the lock is waited
// for a bounded time only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
    platform::BoxChange box = store.change(kBox);
    const json mine = box.entry("counts", static_cast<std::size_t>(copy));
    faults += mine == (m == 1 ? json() : json(m - 1)) ? 0 : 1;
    box.setEntry("counts", static_cast<std::size_t>(copy), m);
    const json total = box.get("total");
    box.set("total", (total.is_number() ? total.get<int>() : 0) + 1);
    faults += box.save() ? 0 : 1;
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

/// Raises this copy's entry of "counts" to 1 and saves; the exit code says whether it saved.
[[noreturn]] void countOnce(const fs::path& dir, int copy, std::chrono::milliseconds wait) {
  platform::Store store(dir, wait);
  platform::BoxChange box = store.change(kBox);
  box.setEntry("counts", static_cast<std::size_t>(copy), 1);
  ::_exit(box.save() ? 0 : 1);
}

/// A copy stopped while it holds the lock, after its fresh read, while the others give up
/// waiting and save all at once without the lock: when it goes on, its save, as each of theirs,
/// replaces only the box that it read, so no copy's change is lost.
TEST_F(LockTest, ACopyStoppedInsideAnOperationWritesOverNoneOfTheCopiesThatWentOn) {
  constexpr int kOthers = 6;
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    platform::Store store(dir);
    platform::BoxChange box = store.change(kBox);
    box.setEntry("counts", 0, 1);
    ::raise(SIGSTOP);
    ::_exit(box.save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(holder, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  std::vector<pid_t> others;
  for (int copy = 1; copy <= kOthers; ++copy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(2);  // each says once that the folder was not locked
      countOnce(dir, copy, 200ms);
    }
    others.push_back(child);
  }
  for (const pid_t child : others) {
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy that went on saved";
  }
  ::kill(holder, SIGCONT);
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stopped copy saved";
  EXPECT_EQ(stored()["counts"], json(std::vector<int>(kOthers + 1, 1)));
}

/// What an operation of a store costs while another copy (here a lock of the test's own) keeps
/// the folder: how long it waited, and what it said.
struct Kept {
  std::chrono::steady_clock::duration waited;
  std::string console;
};

/// Another copy that keeps the folder: the first operation waits for it a bounded time, says so
/// once and goes on, and the next ones wait only briefly while it is kept. Meanwhile, what might
/// be that copy's save in progress is left alone. Once the folder is free, the next operation
/// takes the lock at once and clears what a killed save left; kept again, it is waited for again.
TEST_F(LockTest, AFolderKeptElsewhereCostsOneWaitUntilItIsFreeAgain) {
  constexpr auto kWait = 1000ms;
  constexpr int kOperations = 4;
  const fs::path inProgress = dir / (std::string(kBox) + ".json.tmp-Ab12Cd");
  platform::Store store(dir, kWait);
  const auto operate = [&](int operations) {
    const platform::FolderLock other(dir, platform::FolderLock::Mode::Exclusive, 0ms);
    EXPECT_TRUE(other.held());
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    for (int m = 1; m <= operations; ++m) {
      {
        platform::BoxChange box = store.change(kBox);
        box.set("k", m);
        EXPECT_TRUE(box.save());
      }
      EXPECT_EQ(store.read(kBox).get("k"), m);
    }
    return Kept{std::chrono::steady_clock::now() - start, testing::internal::GetCapturedStderr()};
  };
  std::ofstream(inProgress) << R"({"half": )";
  const Kept first = operate(kOperations);
  EXPECT_GE(first.waited, kWait);
  EXPECT_LT(first.waited, 3 * kWait) << "one wait, not one for each of " << 2 * kOperations;
  EXPECT_EQ(std::count(first.console.begin(), first.console.end(), '\n'), 1) << first.console;
  EXPECT_THAT(first.console, testing::HasSubstr(dir.string()));
  EXPECT_THAT(first.console, testing::HasSubstr("was not locked"));
  EXPECT_TRUE(fs::exists(inProgress)) << "another copy's save may be writing it";
  EXPECT_EQ(stored()["k"], kOperations);

  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  {
    platform::BoxChange box = store.change(kBox);
    box.set("k", 0);
    EXPECT_TRUE(box.save());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, kWait);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(inProgress)) << "under the lock it can only be a killed save's";

  const Kept again = operate(1);
  EXPECT_GE(again.waited, kWait) << "the lock was had in between";
  EXPECT_EQ(std::count(again.console.begin(), again.console.end(), '\n'), 1) << again.console;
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
