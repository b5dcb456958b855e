// levelinfo FILE...: what each level file holds and which conventions it breaks. Exits with 1
// when a file does not read or breaks a convention; what a level departs from by design is a
// note and passes, and so does a key of a full description that nothing reads, a warning.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "lib/reader/read_assets.hpp"
#include "lib/reader/unread_keys.hpp"
#include "summary.hpp"

namespace {

std::string number(double v) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", v);
  return text.data();
}

void print(const std::string& file, const levelinfo::Summary& s) {
  auto kind = [&](const char* k) { return s.kinds.count(k) ? s.kinds.at(k) : 0; };
  std::cout << file << ": " << s.game + s.move << " objects, game " << s.game << ", move " << s.move
            << "\n  tile pieces " << kind("tile piece") << ", buildings " << kind("building")
            << ", posters " << kind("poster") << ", floors " << kind("floor") << ", pills "
            << kind("pill") << ", nurses " << kind("nurse") << " (";
  const std::array nurses = {"nurseboy010001.png", "nurseboy020001.png", "nursegirl010001.png",
                             "nursegirl020001.png"};
  for (int i = 0; i < 4; ++i) {
    std::cout << (i ? ", " : "") << (s.nurses.count(nurses[i]) ? s.nurses.at(nurses[i]) : 0);
  }
  std::cout << ")\n  floor tops " << number(s.topHighest) << " to " << number(s.topLowest)
            << "\n  floor gaps " << s.gaps.size();
  if (!s.gaps.empty()) {
    auto [lo, hi] = std::minmax_element(s.gaps.begin(), s.gaps.end(),
                                        [](auto& a, auto& b) { return a.width < b.width; });
    std::cout << ", " << number(lo->width) << " to " << number(hi->width) << " (";
    for (std::size_t i = 0; i < s.gaps.size(); ++i) {
      std::cout << (i ? " " : "") << number(s.gaps[i].width);
    }
    std::cout << ")";
  }
  std::cout << "\n";
  for (const auto& n : s.notes) {
    std::cout << "  note: " << n << "\n";
  }
  for (const auto& p : s.problems) {
    std::cout << "  ! " << p << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Prints what each level file holds (objects by kind and nurse, floor tops, floor gaps) and\n"
      "which conventions it breaks. Exits with 1 when a file does not read or breaks one."};
  std::vector<std::filesystem::path> files;
  cli.add_option("LEVEL", files,
                 "level files, such as assets/levels/level3.json; assets.json is "
                 "read from the same folder")
      ->required();
  CLI11_PARSE(cli, argc, argv);
  int status = 0;
  for (const std::filesystem::path& file : files) {
    try {
      const auto catalog = lib::readAssetCatalog(file.parent_path() / "assets.json",
                                                 (file.parent_path() / "assets.json").string());
      const auto summary = levelinfo::summarise(lib::readLevelFile(file, file.string(), catalog));
      print(file.string(), summary);
      // A key that nothing reads is passed over by the game; its writer may have misspelt it.
      for (const auto& key : lib::unreadKeys(lib::readJsonFile(file, file.string()))) {
        std::cout << "  warning: " << key << " is read by nothing\n";
      }
      if (!summary.problems.empty()) {
        status = 1;
      }
    } catch (const std::exception& e) {
      std::cout << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
