// The level file with its asset table, read from their files as the loader reads them, then the
// native size of every asset that the level's objects name.

#include <string>

#include "entries.hpp"
#include "level_input.hpp"
#include "lib/reader/level_file.hpp"
#include "lib/reader/read_assets.hpp"
#include "scratch.hpp"

namespace fuzz {
namespace {

void measureAssets(const lib::LevelData& level) {
  for (const auto& [name, entry] : level.assets.entries) {
    (void)lib::nativeSize(level.assets, name);
  }
  for (const auto* layer : {&level.game, &level.move}) {
    for (const auto& placed : *layer) {
      if (placed.description.assetName) {
        (void)lib::nativeSize(level.assets, *placed.description.assetName);
      }
    }
  }
}

}  // namespace

void feedLevel(std::string_view bytes) {
  static const ScratchFolder assets("level");
  const auto& root = writeLevelInput(assets, bytes);
  try {
    measureAssets(lib::readLevel(root, "levels", "level1"));
  } catch (const lib::LevelError&) {
    // A damaged level is reported by name and entry; the game goes on without it.
  }
}

}  // namespace fuzz
