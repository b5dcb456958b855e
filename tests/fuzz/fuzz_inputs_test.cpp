// Every committed seed and regression input of the fuzz targets, fed to the entry function that
// its target calls: each once crashed a reader, or shows a damaged file of its format, and must
// now end in the reader's own report or in a clean read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "entries.hpp"

namespace fs = std::filesystem;

namespace {

struct Target {
  const char* name;
  void (*feed)(std::string_view);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const Target kTargets[] = {
    {"level", fuzz::feedLevel},       {"build", fuzz::feedBuild},
    {"picture", fuzz::feedPicture},   {"box", fuzz::feedBox},
    {"skeleton", fuzz::feedSkeleton}, {"settings", fuzz::feedSettings},
    {"script", fuzz::feedScript},     {"sound", fuzz::feedSound},
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EveryKeptInputEndsCleanly) {
  int fed = 0;
  for (const char* folder : {"fuzz/seeds", "fuzz/regressions"}) {
    const fs::path dir = fs::path(folder) / GetParam().name;
    if (!fs::is_directory(dir)) {
      continue;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      EXPECT_NO_THROW(GetParam().feed(bytesOf(entry.path())));
      ++fed;
    }
  }
  EXPECT_GT(fed, 0) << "no inputs kept for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
