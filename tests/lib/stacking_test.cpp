// Bodies piled on one another are refused across the whole level, whichever entries they come
// from, before anything is built; bodies side by side, and objects without a body, are not.
#include "lib/reader/stacking.hpp"

#include <gtest/gtest.h>

#include "lib/reader/level_file.hpp"
#include "lib/reader/read_assets.hpp"

namespace {

using nlohmann::json;

const lib::AssetTable& catalog() {
  static const auto table = lib::readAssetCatalog("assets/levels/assets.json", "assets.json");
  return table;
}

/// `count` copies of an entry, each with an id of its own; `step` moves each along x.
json copies(const char* entry, int count, double step = 0) {
  json out = json::array();
  for (int i = 0; i < count; ++i) {
    json e = json::parse(entry);
    if (e["kind"] != "object") {
      e["id"] = 1000 + i;
    } else {
      e["description"]["name"] = "o" + std::to_string(i);
    }
    const char* across = e.contains("left") ? "left" : "x";
    if (e["kind"] == "object") {
      e["description"]["x"] = e["description"]["x"].get<double>() + i * step;
    } else {
      e[across] = e[across].get<double>() + i * step;
    }
    out.push_back(e);
  }
  return out;
}

json joined(std::initializer_list<json> parts) {
  json out = json::array();
  for (const auto& part : parts) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

constexpr const char* kPill = R"({"kind": "pills", "x": 600, "y": 300, "rows": ["o"]})";
constexpr const char* kFloor =
    R"({"kind": "floor", "x": 600, "y": 300, "width": 200, "height": 32})";
constexpr const char* kNurse =
    R"({"kind": "nurse", "asset": "nurseboy010001.png", "x": 600, "bottom": 300})";
constexpr const char* kTiles = R"({"kind": "tiles", "left": 600, "top": 300, "rows": ["[-]"]})";
constexpr const char* kBox = R"({"kind": "object", "description": {"objType": "VXObjectRectangle",
  "x": 600, "y": 300, "width": 40, "height": 40, "physics": {"isEnabled": true,
  "shapes": [{"bodyShape": "Rectangle"}]}}})";
constexpr const char* kPicture = R"({"kind": "object", "description": {"objType":
  "VXObjectRectangle", "x": 600, "y": 300, "width": 40, "height": 40}})";
/// A body far wider than its picture of 1 x 1: its outline reaches 500 either way.
constexpr const char* kWideBody = R"({"kind": "object", "description": {"objType":
  "VXObjectRectangle", "x": 600, "y": 300, "width": 1, "height": 1, "physics": {"isEnabled": true,
  "shapes": [{"bodyShape": "Polygon", "shape": [-500, -5, 500, -5, 500, 5, -500, 5]}]}}})";

std::string piled(const char* layer, int entry, const char* kind, const char* other) {
  return std::string("levels/t.json: ") + layer + " entry " + std::to_string(entry) + " (" + kind +
         "): its body would lie on more than 24 others (" + other +
         " among them): too many bodies on one spot";
}

}  // namespace

TEST(Stacking, BodiesPiledFromSeparateEntriesAreRefused) {
  // One tall floor crossed by 25 wide ones: no spot holds more than two, yet the tall one lies
  // on all of them, and each such pair costs the physics as much as a pile does.
  json crossed = json::array();
  for (int i = 0; i < 25; ++i) {
    crossed.push_back({{"kind", "floor"},
                       {"id", i},
                       {"left", 0},
                       {"top", i * 20},
                       {"width", 1000},
                       {"height", 10}});
  }
  crossed.push_back(
      {{"kind", "floor"}, {"id", 99}, {"x", 500}, {"top", 0}, {"width", 10}, {"height", 1000}});
  const struct {
    const char* what;
    json game, move;
    std::string fault;  ///< "" when the level reads
  } cases[] = {
      {"25 pills on one spot, each on 24 others", json::array(), copies(kPill, 25), ""},
      {"26 pills on one spot", json::array(), copies(kPill, 26),
       piled("move", 1, "pills", "move entry 26")},
      {"26 floors on one spot", json::array(), copies(kFloor, 26),
       piled("move", 1, "floor", "move entry 26")},
      {"26 nurses on one spot", json::array(), copies(kNurse, 26),
       piled("move", 1, "nurse", "move entry 26")},
      {"26 full descriptions with bodies", json::array(), copies(kBox, 26),
       piled("move", 1, "object", "move entry 26")},
      {"bodies wider than their pictures", json::array(), copies(kWideBody, 26, 10),
       piled("move", 1, "object", "move entry 26")},
      {"a grid's pieces and separate pills",
       joined(
           {json::array({json::parse(
                R"({"kind": "pills", "id": 1, "x": 600, "y": 300, "pitchX": 0, "rows": ["oooooooo"]})")}),
            copies(kPill, 18)}),
       json::array(), piled("game", 1, "pills", "game entry 19")},
      {"the two layers share one world", copies(kBox, 13), copies(kPill, 13),
       piled("game", 1, "object", "game entry 13")},
      {"crossing floors", json::array(), crossed, piled("move", 26, "floor", "move entry 25")},
      // What is no pile reads.
      {"objects without a body", copies(kTiles, 30), copies(kPicture, 30), ""},
      {"floors edge to edge", json::array(), copies(kFloor, 100, 200), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const json level = {{"name", "t"}, {"game", c.game}, {"move", c.move}};
    if (c.fault.empty()) {
      EXPECT_NO_THROW(lib::readLevelJson(level, "levels/t.json", catalog()));
      continue;
    }
    try {
      lib::readLevelJson(level, "levels/t.json", catalog());
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.fault);
    }
  }
}
