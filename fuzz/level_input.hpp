#pragma once
// The two files of a level input: the asset table and the level, separated by a line that holds
// only `kLevelSeparator`. An input without that line is a level read against an empty table.

#include <filesystem>
#include <string>
#include <string_view>

#include "entries.hpp"
#include "scratch.hpp"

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

/// Writes a level input into the emptied scratch folder as levels/assets.json and
/// levels/level1.json, and returns the folder.
inline const std::filesystem::path& writeLevelInput(const ScratchFolder& scratch,
                                                    std::string_view bytes) {
  const LevelInput parts = splitLevelInput(bytes);
  const auto& root = scratch.fresh();
  scratch.write("levels/assets.json", parts.assets);
  scratch.write("levels/level1.json", parts.level);
  return root;
}

}  // namespace fuzz
