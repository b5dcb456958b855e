#pragma once
// A level file read and expanded, before anything is built: its name, its asset table and the
// full descriptions of its two layers. Reading needs no display, so tools use it alone.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/assets.hpp"
#include "lib/reader/entries.hpp"
#include "platform/display/geometry.hpp"

namespace lib {

/// A parallax level's settings: the camera's, and each layer's by name.
struct ParallaxLayerSettings {
  platform::Vec2 speed;
  bool repeated = false;
  int cullingMethod = 0;
};
struct ParallaxSettings {
  bool infinite = false;
  double damping = 1;
  std::map<std::string, ParallaxLayerSettings> layers;
};

struct LevelData {
  std::string name;
  std::optional<ParallaxSettings> parallax;
  AssetTable assets;
  std::vector<PlacedDescription> game;
  std::vector<PlacedDescription> move;
};

/// Whether a level name stays inside the levels folder: "level" and digits, or a plain file
/// name of letters, digits, '_' and '-'.
bool isSafeLevelName(const std::string& name);

/// Reads `<assetsRoot>/<folder>/<name>.json` against `<folder>/assets.json`. Throws a LevelError
/// naming the file (as "<folder>/<name>.json") and the entry.
LevelData readLevel(const std::filesystem::path& assetsRoot,
                    const std::optional<std::string>& folder, const std::string& name);

/// Reads one level file against an asset catalog already read; `shown` names it in messages.
/// Its `name` must be its file's name without ".json", as the game finds it.
LevelData readLevelFile(const std::filesystem::path& file, const std::string& shown,
                        const AssetTable& catalog);
LevelData readLevelJson(const nlohmann::json& json, const std::string& shown,
                        const AssetTable& catalog);

}  // namespace lib
