// playtest and the monkey make a data folder of their own only when they are given none, and
// remove it when the run ends: thousands of runs leave nothing in the temporary folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;

/// Points the temporary folder of this process, and of the programs it starts, elsewhere.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const fs::path& folder) {
    if (const char* was = std::getenv("TMPDIR")) {
      was_ = was;
    }
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (was_) {
      ::setenv("TMPDIR", was_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::optional<std::string> was_;
};

TEST(ProgramData, AFolderOfItsOwnOnlyWithoutDataAndGoneWhenTheRunEnds) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    std::string script;
  } programs[] = {
      {ROOFTOP_PLAYTEST, {"--level", "1"}, "tick 10\nexpect run.level 1\n"},
      {ROOFTOP_MONKEY, {"--seed", "1", "--ticks", "600"}, ""},
  };
  for (const auto& p : programs) {
    TempFolder temporary, data;
    const TemporaryFolderAt redirected(temporary.path());
    for (const bool givenData : {false, true}) {
      SCOPED_TRACE(std::string(p.program) + (givenData ? " with --data" : " without --data"));
      std::vector<std::string> args = p.args;
      if (givenData) {
        args.insert(args.end(), {"--data", data.path().string()});
      }
      const Finished run = runProgram(p.program, args, p.script);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      EXPECT_TRUE(fs::is_empty(temporary.path()))
          << fs::directory_iterator(temporary.path())->path() << " is left behind";
    }
    EXPECT_TRUE(fs::exists(data.path() / "gameOptions.json")) << "the given folder holds the saves";
  }
}

}  // namespace
}  // namespace robustness
