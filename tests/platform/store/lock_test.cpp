// Several copies of the game on one data folder, as real processes and as locks of the test's
// own: only the holder of the folder's lock writes the box; the others keep their changes aside,
// whole, for the next holder to fold in, and nobody waits for a copy that keeps the folder.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/store/store.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kProcesses = 4;
constexpr int kUpdates = 150;
constexpr const char* kBox = "progress";

/// Another copy of the game holding the data folder's lock, through a descriptor of its own.
class OtherCopy {
 public:
  explicit OtherCopy(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherCopy() { ::close(fd_); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

 private:
  int fd_;
};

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
  [[nodiscard]] std::vector<std::string> keptAside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with(std::string(kBox) + ".json.changes-")) {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }

  fs::path dir;
};

/// One copy of the game: kUpdates operations, each raising its own entry. The exit code counts
/// the saves that failed and the reads that missed its own last save.
[[noreturn]] void updateOwnEntry(const fs::path& dir, int copy) {
  int faults = 0;
  {
    platform::Store store(dir);
    for (int m = 1; m <= kUpdates; ++m) {
      platform::BoxChange box = store.change(kBox);
      const json mine = box.entry("counts", static_cast<std::size_t>(copy));
      if (mine != (m == 1 ? json() : json(m - 1))) {
        ++faults;
        std::fprintf(stderr, "copy %d, update %d: read %s\n", copy, m, mine.dump().c_str());
      }
      box.setEntry("counts", static_cast<std::size_t>(copy), m);
      if (!box.save()) {
        ++faults;
        std::fprintf(stderr, "copy %d, update %d: not saved\n", copy, m);
      }
    }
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
  platform::Store next(dir);
  EXPECT_EQ(next.read(kBox).get("counts"), json(std::vector<int>(kProcesses, kUpdates)));
  ASSERT_TRUE(next.change(kBox).save());
  EXPECT_EQ(stored()["counts"], json(std::vector<int>(kProcesses, kUpdates)));
  EXPECT_TRUE(keptAside().empty());
}

/// Raises this copy's entry of "counts" to 1 and saves; the exit code says whether it saved.
[[noreturn]] void countOnce(const fs::path& dir, int copy) {
  bool saved = false;
  {
    platform::Store store(dir);
    platform::BoxChange box = store.change(kBox);
    box.setEntry("counts", static_cast<std::size_t>(copy), 1);
    saved = box.save();
  }
  ::_exit(saved ? 0 : 1);
}

/// A copy stopped while it holds the lock, after its fresh read, while the others save and end:
/// they keep their changes aside, which a reading shows at once; when the stopped copy goes on,
/// its save writes over none of them, and the next holder folds them all into the box.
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
      countOnce(dir, copy);
    }
    others.push_back(child);
  }
  for (const pid_t child : others) {
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy that went on saved";
  }
  EXPECT_EQ(platform::Store(dir).read(kBox).get("counts"), json::parse("[null,1,1,1,1,1,1]"));
  EXPECT_EQ(keptAside().size(), std::size_t{kOthers});
  ::kill(holder, SIGCONT);
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stopped copy saved";
  EXPECT_EQ(stored()["counts"], json::parse("[1]")) << "its save folded nothing in";
  ASSERT_TRUE(platform::Store(dir).change(kBox).save());
  EXPECT_EQ(stored()["counts"], json(std::vector<int>(kOthers + 1, 1)));
  EXPECT_TRUE(keptAside().empty());
}

/// While another copy keeps the folder, every change is kept aside in a file of its own, made
/// anew each time, and shown by every reading; what may be that copy's save in progress is left
/// alone. The next holder folds them into the box, in the order they were made, and removes them
/// and what a killed save left; nothing is said, since nothing went wrong.
TEST_F(LockTest, ChangesKeptAsideWhileTheFolderIsHeldAreFoldedInByTheNextHolder) {
  const fs::path inProgress = dir / (std::string(kBox) + ".json.tmp-Ab12Cd");
  std::ofstream(inProgress) << R"({"half": )";
  std::ofstream(dir / (std::string(kBox) + ".json")) << R"({"k": 0, "gone": true})";
  platform::Store mine(dir), another(dir);
  testing::internal::CaptureStderr();
  {
    const OtherCopy other(dir);
    for (int m = 1; m <= 3; ++m) {
      platform::BoxChange box = (m % 2 == 0 ? another : mine).change(kBox);
      box.set("k", m);
      box.setEntry("list", static_cast<std::size_t>(m), m);
      if (m == 2) {
        box.erase("gone");
      }
      EXPECT_TRUE(box.save());
      EXPECT_EQ(platform::Store(dir).read(kBox).get("k"), m);
    }
    EXPECT_EQ(keptAside().size(), 3u);
    EXPECT_EQ(stored(), json::parse(R"({"k": 0, "gone": true})"));
    EXPECT_EQ(mine.read(kBox).data(), json::parse(R"({"k": 3, "list": [null, 1, 2, 3]})"));
  }
  EXPECT_TRUE(fs::exists(inProgress)) << "another copy's save may be writing it";
  ASSERT_TRUE(another.change(kBox).save());
  EXPECT_EQ(stored(), json::parse(R"({"k": 3, "list": [null, 1, 2, 3]})"));
  EXPECT_TRUE(keptAside().empty());
  EXPECT_FALSE(fs::exists(inProgress)) << "under the lock it can only be a killed save's";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

/// A store that ends folds in what it kept aside as soon as the folder is free, within a moment.
TEST_F(LockTest, AStoreThatEndsFoldsInWhatItKeptAside) {
  auto other = std::make_unique<OtherCopy>(dir);
  {
    platform::Store store(dir);
    platform::BoxChange box = store.change(kBox);
    box.set("k", 1);
    ASSERT_TRUE(box.save());
    other.reset();
  }
  EXPECT_EQ(stored(), json::parse(R"({"k": 1})"));
  EXPECT_TRUE(keptAside().empty());
}

/// Two stores of one process on one folder share its lock: one operation inside another is the
/// caller's fault, refused in debug builds; in others, the inner one is kept aside, in silence.
TEST_F(LockTest, AnOperationInsideAnotherIsRefusedNotWaitedFor) {
  platform::Store first(dir), second(dir);
  const auto nested = [&] {
    platform::BoxChange outer = first.change(kBox);
    outer.set("outer", 1);
    platform::BoxChange inner = second.change(kBox);
    inner.set("inner", 2);
    EXPECT_TRUE(inner.save());
    EXPECT_TRUE(outer.save());
  };
#ifndef NDEBUG
  EXPECT_DEATH(nested(), "inside another");
#else
  testing::internal::CaptureStderr();
  nested();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(first.change(kBox).save());
  EXPECT_EQ(stored(), json::parse(R"({"outer": 1, "inner": 2})"));
#endif
}

}  // namespace
