// Bodies piled on one another are refused across the whole level, whichever entries they come
// from, before anything is built; bodies side by side, and objects without a body, are not. What
// one object brings to the physics, and what a level's bodies bring, is bounded as well.
#include "lib/reader/stacking.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>

#include "lib/reader/level_file.hpp"
#include "lib/reader/read_assets.hpp"

namespace {

using nlohmann::json;

const lib::AssetTable& catalog() {
  static const auto table = lib::readAssetCatalog("assets/levels/assets.json", "assets.json");
  return table;
}

constexpr const char* kAmong = "an entry";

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

/// The refusal of a pile, naming the entry of the body that lies on too many; the entry of one
/// that it lies on is any of them.
std::string piled(const char* layer, int entry, const char* kind) {
  return std::string("levels/t.json: ") + layer + " entry " + std::to_string(entry) + " (" + kind +
         "): a piece of its body would lie on more than 24 others (" + kAmong +
         " among them): too many bodies on one spot";
}

/// Reads the level and expects `fault`, or no fault when it is "".
void expectRead(const json& level, const std::string& fault) {
  try {
    lib::readLevelJson(level, "levels/t.json", catalog());
    EXPECT_EQ(fault, "") << "read without fault";
  } catch (const lib::LevelError& e) {
    const std::string got =
        std::regex_replace(e.what(), std::regex("\\((game|move) entry [0-9]+ among them\\)"),
                           std::string("(") + kAmong + " among them)");
    EXPECT_EQ(got, fault);
  }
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
      {"26 pills on one spot", json::array(), copies(kPill, 26), piled("move", 1, "pills")},
      {"26 floors on one spot", json::array(), copies(kFloor, 26), piled("move", 1, "floor")},
      {"12 nurses on one spot, two pieces each", json::array(), copies(kNurse, 12), ""},
      {"13 nurses on one spot", json::array(), copies(kNurse, 13), piled("move", 1, "nurse")},
      {"26 full descriptions with bodies", json::array(), copies(kBox, 26),
       piled("move", 1, "object")},
      {"bodies wider than their pictures", json::array(), copies(kWideBody, 26, 10),
       piled("move", 1, "object")},
      {"a grid's pieces and separate pills",
       joined(
           {json::array({json::parse(
                R"({"kind": "pills", "id": 1, "x": 600, "y": 300, "pitchX": 0, "rows": ["oooooooo"]})")}),
            copies(kPill, 18)}),
       json::array(), piled("game", 1, "pills")},
      {"the two layers share one world", copies(kBox, 13), copies(kPill, 13),
       piled("game", 1, "object")},
      {"crossing floors", json::array(), crossed, piled("move", 26, "floor")},
      // What is no pile reads.
      {"objects without a body", copies(kTiles, 30), copies(kPicture, 30), ""},
      {"floors edge to edge", json::array(), copies(kFloor, 100, 200), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectRead({{"name", "t"}, {"game", c.game}, {"move", c.move}}, c.fault);
  }
}

namespace {

/// A full description of a static or dynamic rectangle, 20 x 20 at `x`, `y`, with these shapes.
json bodyOf(int id, double x, double y, json shapes, const char* type = "static") {
  return {{"kind", "object"},
          {"description",
           {{"name", "b" + std::to_string(id)},
            {"objType", "VXObjectRectangle"},
            {"x", x},
            {"y", y},
            {"width", 20},
            {"height", 20},
            {"physics", {{"isEnabled", true}, {"bodyType", type}, {"shapes", shapes}}}}}};
}

/// `count` squares of 10, side by side along x from the body's position; `filter` is added to
/// each.
json squares(int count, const json& filter = json::object()) {
  json out = json::array();
  for (int i = 0; i < count; ++i) {
    const double l = 20.0 * i;
    json square = {{"shape", {l, 0, l + 10, 0, l + 10, 10, l, 10}}};
    square.update(filter);
    out.push_back(square);
  }
  return out;
}

const json kFeet = {{"categoryBits", 8}, {"maskBits", 2}};
const json kNever = {{"categoryBits", 1}, {"maskBits", 0xFFFF}, {"groupIndex", -1}};
constexpr const char* kDynamic = R"({"kind": "object", "description": {"objType":
  "VXObjectRectangle", "x": 600, "y": -300, "width": 40, "height": 40, "physics": {"isEnabled":
  true, "bodyType": "dynamic", "shapes": [{"bodyShape": "Rectangle"}]}}})";

json outline(std::vector<double> points) { return json::array({{{"shape", points}}}); }

/// A comb: `teeth` teeth 10 wide and 100 high, 20 apart, on a back 10 high: 4 points a tooth.
std::vector<double> comb(int teeth) {
  std::vector<double> p;
  for (int i = 0; i < teeth; ++i) {
    const double l = 20.0 * i;
    p.insert(p.end(), {l, 0, l + 10, 0, l + 10, 100, l + 20, 100});
  }
  p.insert(p.end(), {20.0 * teeth, 110, 0, 110});
  return p;
}

std::vector<double> circle(int points) {
  std::vector<double> p;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * std::numbers::pi * i / points;
    p.insert(p.end(), {500 * std::cos(a), 500 * std::sin(a)});
  }
  return p;
}

}  // namespace

TEST(Stacking, WhatOneObjectBringsToThePhysicsIsBounded) {
  const auto many = [](int count, const json& each) {
    json out = json::array();
    for (int i = 0; i < count; ++i) {
      out.push_back(each);
    }
    return out;
  };
  const auto rows = [](int bodies, const json& shapes, const char* type, double pitchY) {
    json out = json::array();
    for (int i = 0; i < bodies; ++i) {
      out.push_back(bodyOf(i, 100, 100 + pitchY * i, shapes, type));
    }
    return out;
  };
  const json round = {{"bodyShape", "Round"}, {"radius", 5}};
  const std::string first = "levels/t.json: move entry 1 (object): description: physics: ";
  const struct {
    const char* what;
    json move;
    std::string fault;  ///< "" when the level reads
  } cases[] = {
      {"64 shapes side by side", json::array({bodyOf(1, 0, 0, squares(64))}), ""},
      {"30 000 round shapes of one body", json::array({bodyOf(1, 0, 0, many(30000, round))}),
       first + "\"shapes\" holds 30000 shapes (at most 64): too much for one body"},
      {"an outline of 257 points", json::array({bodyOf(1, 0, 0, outline(circle(257)))}),
       first + "shapes[0]: \"shape\" holds 257 points (at most 256): too many for one outline"},
      {"a path of 257 points",
       json::array({{{"kind", "object"},
                     {"description",
                      {{"objType", "VXObjectPath"},
                       {"pointProps",
                        {{"xPoints", std::vector<double>(257, 1)},
                         {"yPoints", std::vector<double>(257, 1)}}}}}}}),
       "levels/t.json: move entry 1 (object): description: pointProps: \"xPoints\" holds 257 "
       "points (at most 256): too many for one outline"},
      // Round shapes are centred on the object, so 25 of one body lie on one another; the 43
      // pieces of a convex outline of 256 points (a fan) all meet at its first point, and so do
      // most of the triangles of a long concave one.
      {"26 round shapes of one body", json::array({bodyOf(1, 0, 0, many(26, round))}),
       piled("move", 1, "object")},
      {"a convex outline of 256 points", json::array({bodyOf(1, 0, 0, outline(circle(256)))}),
       piled("move", 1, "object")},
      {"a concave outline of 256 points", json::array({bodyOf(1, 0, 0, outline(comb(63)))}),
       piled("move", 1, "object")},
      {"a concave outline of 6 teeth", json::array({bodyOf(1, 0, 0, outline(comb(6)))}), ""},
      {"3000 fixtures", rows(50, squares(60), "static", 20), ""},
      {"3001 fixtures", joined({rows(50, squares(60), "static", 20), copies(kBox, 1)}),
       "levels/t.json: move entry 51 (object): the level's bodies would make more than 3000 "
       "fixtures (this one 1)"},
      // Without a filter each meets every other; a nurse's feet meet the floors alone.
      {"50 dynamic fixtures that touch one another", rows(5, squares(10), "dynamic", 20), ""},
      {"51 of them", joined({rows(5, squares(10), "dynamic", 20), copies(kDynamic, 1)}),
       "levels/t.json: move entry 6 (object): the level's dynamic bodies that can touch one "
       "another would make more than 50 fixtures (this one 1)"},
      {"100 dynamic fixtures, 50 of them touching",
       joined({rows(5, squares(10), "dynamic", 20), rows(5, squares(10, kFeet), "dynamic", 20)}),
       ""},
      {"101 dynamic fixtures",
       joined({rows(10, squares(10, kFeet), "dynamic", 20), copies(kDynamic, 1)}),
       "levels/t.json: move entry 11 (object): the level's dynamic bodies would make more than "
       "100 fixtures (this one 1)"},
      {"two of a group that never meets", rows(51, squares(1, kNever), "dynamic", 20), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectRead({{"name", "t"}, {"game", json::array()}, {"move", c.move}}, c.fault);
  }
}
