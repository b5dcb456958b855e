#pragma once
// What a level holds, in the terms in which levels are described: objects by kind and by nurse,
// floor tops and the gaps between floors, and the conventions that the level breaks.

#include <map>
#include <string>
#include <vector>

#include "gaps.hpp"
#include "lib/reader/level_file.hpp"

namespace levelinfo {

struct Summary {
  std::size_t game = 0, move = 0;
  /// "tile piece", "building", "poster", "pill", "nurse", ... by the entry that made them, but
  /// "floor" counts what plays as a floor (its class), a full description's as well.
  std::map<std::string, int> kinds;
  std::map<std::string, int> nurses;  ///< by asset
  double topHighest = 0, topLowest = 0;
  std::vector<Gap> gaps;  ///< along x, in order
  std::vector<std::string> problems;
  /// What departs from the conventions on purpose, as the level is designed: shown, not failed.
  std::vector<std::string> notes;
};

Summary summarise(const lib::LevelData& level);

}  // namespace levelinfo
