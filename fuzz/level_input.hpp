#pragma once
// The two files of a level input: the asset table and the level, separated by a line that holds
// only `kLevelSeparator`. An input without that line is a level read against an empty table.

#include <string>
#include <string_view>

#include "entries.hpp"

namespace fuzz {

struct LevelInput {
  std::string_view assets;
  std::string_view level;
};

inline LevelInput splitLevelInput(std::string_view bytes) {
  const std::string marker = "\n" + std::string(kLevelSeparator) + "\n";
  const auto at = bytes.find(marker);
  if (at == std::string_view::npos) {
    return {"{}", bytes};
  }
  return {bytes.substr(0, at), bytes.substr(at + marker.size())};
}

}  // namespace fuzz
