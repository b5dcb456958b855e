/*
 * Builds a LevelData from JSON, throwing a LevelError that says where the fault lies. readLevel
 * checks the name, reads the folder's catalog and passes it to readLevelFile, which parses the
 * file, has readLevelJson expand it and then compares the level's name with the file's. In
 * readLevelJson the order matters: the asset table comes first because both layers are expanded
 * against it, then game, then move, and last the check on bodies, which takes the finished level.
 */
#include "lib/reader/level_file.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/read_assets.hpp"
#include "lib/reader/stacking.hpp"

namespace lib {
namespace {

/// The level's own table: the listed entries, the sheets they name, and the two nurse sheets
/// that every level holds.
AssetTable levelTable(const Fields& top, const AssetTable& catalog) {
  auto listed = top.texts("assets");
  // A level without the key gets the whole catalog, while an empty list leaves no entries, just
  // the sheets below.
  if (!listed) {
    return catalog;
  }
  AssetTable table;
  for (const char* sheet : {"nb1_xml", "nb2_xml"}) {
    if (auto it = catalog.spriteSheetData.find(sheet); it != catalog.spriteSheetData.end()) {
      table.spriteSheetData.insert(*it);
    }
  }
  for (const auto& name : *listed) {
    const auto* entry = catalog.find(name);
    if (!entry) {
      top.fail(R"("assets": ")" + name + R"(" is not an asset of assets.json)");
    }
    table.entries[name] = *entry;
    // An entry of frame 0 may name a sheet that the catalog lacks, since checkSheetFrames passes
    // it by; at() would throw std::out_of_range for it.
    if (entry->spriteSheetName && catalog.spriteSheetData.contains(*entry->spriteSheetName)) {
      table.spriteSheetData[*entry->spriteSheetName] =
          catalog.spriteSheetData.at(*entry->spriteSheetName);
    }
  }
  return table;
}

// Expands one layer's entries in file order. `earlier` is the number of descriptions that the
// layers before it made: 0 for game, game's size for move.
std::vector<PlacedDescription> readLayer(const Fields& top, const char* layer,
                                         const AssetTable& table, const AssetTable& catalog,
                                         std::size_t earlier) {
  if (!top.has(layer)) {
    top.fail(std::string("needs \"") + layer + "\", a list of entries");
  }
  const auto& entries = top.json()[layer];
  // Without this check nlohmann would iterate over an object's values, or over a lone number as a
  // list of one.
  if (!entries.is_array()) {
    top.fail(std::string("\"") + layer + "\" must be a list of entries");
  }
  std::vector<PlacedDescription> out;
  EntryContext ctx{table, catalog, out, 0, earlier};
  for (const auto& entry : entries) {
    // Raised before the entry is expanded, so that messages count from 1. One entry may append
    // many descriptions to `out`, as a tile block does, and they share its number.
    ++ctx.entry;
    expandEntry(Fields(entry, top.where() + ": " + entryPlace(layer, ctx.entry, &entry)), ctx);
  }
  return out;
}

// The keys under "layers" are free names, kept as they are; an absent setting takes the same
// default as in the structs.
ParallaxSettings readParallax(const Fields& f) {
  f.onlyKeys({"infinite", "damping", "layers"});
  ParallaxSettings p;
  p.infinite = f.flag("infinite").value_or(false);
  p.damping = f.number("damping").value_or(1);
  if (auto layers = f.object("layers")) {
    for (const auto& [name, value] : layers->json().items()) {
      Fields layer(value, layers->where() + ": " + name);
      layer.onlyKeys({"speed", "repeated", "cullingMethod"});
      ParallaxLayerSettings s;
      if (auto speed = layer.object("speed")) {
        s.speed = {speed->number("x").value_or(0), speed->number("y").value_or(0)};
      }
      s.repeated = layer.flag("repeated").value_or(false);
      s.cullingMethod = layer.whole("cullingMethod").value_or(0);
      p.layers[name] = s;
    }
  }
  return p;
}

}  // namespace

bool isSafeLevelName(const std::string& name) {
  if (name.empty() || name.size() > 64) {
    return false;
  }
  // Neither '/' nor '.' passes, so the name stays a single path part once ".json" is added. The
  // lambda takes an unsigned char because std::isalnum is undefined for the negative values that a
  // plain char may hold.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

LevelData readLevelJson(const nlohmann::json& json, const std::string& shown,
                        const AssetTable& catalog) {
  Fields top(json, shown);
  top.onlyKeys({"name", "assets", "parallax", layer::kGame, layer::kMove});
  LevelData level;
  level.name = top.requireText("name");
  if (auto parallax = top.object("parallax")) {
    level.parallax = readParallax(*parallax);
  }
  level.assets = levelTable(top, catalog);
  level.game = readLayer(top, layer::kGame, level.assets, catalog, 0);
  level.move = readLayer(top, layer::kMove, level.assets, catalog, level.game.size());
  requireBodiesSpread(top, level);
  return level;
}

LevelData readLevelFile(const std::filesystem::path& file, const std::string& shown,
                        const AssetTable& catalog) {
  auto level = readLevelJson(readJsonFile(file, shown), shown, catalog);
  // The game asks for a level by its file's name, so a name that differs is a copied file
  // whose name was not changed with it.
  const std::string stem = file.stem().string();
  if (level.name != stem) {
    throw LevelError(shown + R"(: "name" is ")" + level.name + R"(", not ")" + stem + '"');
  }
  return level;
}

LevelData readLevel(const std::filesystem::path& assetsRoot,
                    const std::optional<std::string>& folder, const std::string& name) {
  // For folder "levels" and name "level3", messages say levels/level3.json; without a folder, just
  // level3.json.
  const std::string prefix = folder ? *folder + "/" : "";
  if (!isSafeLevelName(name)) {
    throw LevelError(prefix + name + ": not a level name (\"level\" and its number)");
  }
  const auto dir = folder ? assetsRoot / *folder : assetsRoot;
  const auto catalog = readAssetCatalog(dir / "assets.json", prefix + "assets.json");
  return readLevelFile(dir / (name + ".json"), prefix + name + ".json", catalog);
}

}  // namespace lib
