// The levels as built, against the table of what each holds and the conventions that
// play relies on: the named objects in their places, a view on everything that play moves, names
// unique within a layer, pills and nurses over their floors, and nurses that stay on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "levelselect/settings.hpp"
#include "lib/level_kinds.hpp"
#include "lib/reader/level_file.hpp"
#include "lib/runtime_fixture.hpp"

namespace {

struct Row {
  int level;
  std::size_t objects, game, move, tiles, buildings, posters, floors, pills;
  std::array<int, 4> nurses;  // boy 1, boy 2, girl 1, girl 2
  double highestTop, lowestTop;
  std::size_t gaps;
  double narrowest, widest;
};

// clang-format off
constexpr Row kRows[] = {
  { 1, 278, 178, 100, 165,  8, 4, 15,  79, {1, 1, 1, 1}, 280, 480, 13, 128, 232},
  { 2, 303, 200, 103, 187,  8, 4, 17,  79, {1, 2, 1, 1}, 320, 528, 14,  48, 240},
  { 3, 330, 216, 114, 200, 10, 5, 19,  84, {1, 2, 2, 4}, 232, 520, 11, 104, 256},
  { 4, 328, 197, 131, 182,  8, 6, 18, 101, {4, 4, 2, 0}, 224, 464, 14, 103.5, 240.5},
  { 5, 326, 211, 115, 197,  8, 5, 20,  85, {3, 2, 2, 1}, 256, 512, 14, 112, 232},
  { 6, 328, 207, 121, 193,  8, 5, 20,  89, {4, 1, 4, 1}, 240, 520, 13,  80, 216},
  { 7, 404, 219, 185, 208,  7, 3, 21, 151, {3, 3, 3, 2}, 232, 520, 13, 152, 256},
  { 8, 474, 288, 186, 274,  8, 5, 22, 149, {5, 3, 2, 3}, 168, 488, 13,   8, 256},
  { 9, 392, 244, 148, 231,  8, 4, 19, 117, {3, 2, 3, 2}, 168, 528, 12, 112, 280},
  {10, 416, 278, 138, 270,  6, 1, 19, 105, {3, 2, 3, 4}, 216, 456, 15, 128, 248},
  {11, 454, 288, 166, 279,  7, 1, 21, 128, {5, 3, 4, 3}, 200, 472, 13,  88, 256},
  {12, 419, 263, 156, 254,  7, 1, 19, 119, {3, 5, 3, 5}, 216, 456, 13,  88, 272},
  {13, 431, 269, 162, 257,  8, 3, 22, 122, {4, 3, 6, 3}, 152, 448, 11, 152, 304},
  {14, 409, 267, 142, 255,  6, 5, 20, 105, {2, 4, 4, 5}, 232, 584, 15,  96, 272},
  {15, 351, 231, 120, 218,  7, 5, 17,  82, {4, 3, 7, 5}, 184, 432, 13, 144, 288},
  {16, 406, 211, 195, 200,  7, 3, 21, 149, {6, 6, 5, 6}, 232, 520, 13, 152, 264},
  {17, 436, 257, 179, 245,  7, 4, 21, 131, {7, 3, 9, 6}, 200, 472, 13,  88, 264},
  {18, 277, 118, 159, 104,  9, 4, 16, 116, {4, 8, 7, 6}, 224, 472, 12, 144, 280},
};
// clang-format on

const char* const kNurseAssets[] = {"nurseboy010001.png", "nurseboy020001.png",
                                    "nursegirl010001.png", "nursegirl020001.png"};

std::vector<platform::Bounds> floorsOf(const lib::Level& level) {
  std::vector<platform::Bounds> floors;
  for (const auto& f : level.layerObjectsWithClass("move", "floor")) {
    floors.push_back(f->view->contentBounds());
  }
  return floors;
}

/// How far above the top of the floor under x a bottom edge lies; nothing over a gap. The floor
/// under a point is the highest of those whose span holds x and whose top is at or below it.
std::optional<double> heightOverFloor(const std::vector<platform::Bounds>& floors, double x,
                                      double bottom) {
  std::optional<double> top;
  for (const auto& f : floors) {
    if (x < f.xMin || x > f.xMax || f.yMin < bottom) {
      continue;
    }
    if (!top || f.yMin < *top) {
      top = f.yMin;
    }
  }
  if (!top) {
    return std::nullopt;
  }
  return *top - bottom;
}

class LevelsTable : public lib_test::RuntimeTest {
 protected:
  LevelsTable() : RuntimeTest("assets") {}

  std::unique_ptr<lib::Level> load(int n) {
    settings.viewGroup = display.newGroup(display.stage());
    return lib::VX_Loader::loadLevel(runtime, "level" + std::to_string(n));
  }
};

void expectCounts(const lib::Level& level, const Row& row) {
  std::map<std::string, int> kinds;
  std::array<int, 4> nurses{};
  for (const auto& o : level.getAllObjects()) {
    ++kinds[lib_test::kindOf(*o)];
    for (std::size_t i = 0; i < 4; ++i) {
      nurses[i] += o->assetName == kNurseAssets[i] ? 1 : 0;
    }
  }
  EXPECT_EQ(level.layerObjects("game").size() + level.layerObjects("move").size(), row.objects);
  EXPECT_EQ(level.layerObjects("game").size(), row.game);
  EXPECT_EQ(level.layerObjects("move").size(), row.move);
  EXPECT_EQ(kinds["tile"], int(row.tiles));
  EXPECT_EQ(kinds["building"], int(row.buildings));
  EXPECT_EQ(kinds["poster"], int(row.posters));
  EXPECT_EQ(kinds["floor"], int(row.floors));
  EXPECT_EQ(kinds["pill"], int(row.pills));
  EXPECT_EQ(nurses, row.nurses);
  for (const char* one : {"heli", "shake_box", "boxFin"}) {
    EXPECT_EQ(kinds[one], 1) << one;
  }
}

void expectFloors(const lib::Level& level, const Row& row) {
  const auto floors = floorsOf(level);
  const auto [highest, lowest] = std::minmax_element(
      floors.begin(), floors.end(), [](auto& a, auto& b) { return a.yMin < b.yMin; });
  EXPECT_EQ(highest->yMin, row.highestTop);
  EXPECT_EQ(lowest->yMin, row.lowestTop);
  const auto gaps = lib_test::gapsBetween(floors);
  ASSERT_EQ(gaps.size(), row.gaps);
  EXPECT_EQ(*std::min_element(gaps.begin(), gaps.end()), row.narrowest);
  EXPECT_EQ(*std::max_element(gaps.begin(), gaps.end()), row.widest);
}

void expectNamedObjects(const lib::Level& level, int n) {
  const auto centre = [&](const char* layer, const char* name) {
    const auto b = level.getLayerObject(layer, name)->view->contentBounds();
    return std::array{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, b.width(), b.height()};
  };
  EXPECT_EQ(centre("game", "heli"), (std::array{9339.0, 330.0, 333.0, 200.0}));
  EXPECT_EQ(centre("move", "shake_box"), (std::array{276.0, 396.0, 288.0, 32.0}));
  const bool other = n == 13 || n == 15;
  EXPECT_EQ(centre("move", "boxFin"), other ? (std::array{9400.0, 216.0, 272.0, 416.0})
                                            : (std::array{9435.0, 214.0, 270.0, 415.0}));
  const auto move = level.layerObjects("move");
  EXPECT_EQ(move[0]->className, "floor");
  EXPECT_EQ(move[1]->name, "shake_box");
}

void expectPlayConventions(const lib::Level& level) {
  for (const char* layer : {"game", "move"}) {
    std::set<std::string> names;
    for (const auto& o : level.layerObjects(layer)) {
      EXPECT_TRUE(names.insert(o->name).second) << layer << " repeats " << o->name;
      EXPECT_TRUE(o->view) << o->name << " has no view";
    }
  }
  for (const auto& pill : level.layerObjectsWithClass("move", "collectable")) {
    EXPECT_EQ(pill->view->field("isCollected"), "false") << pill->name;
  }
  for (const auto& nurse : level.layerObjectsWithClass("move", "ennemy")) {
    EXPECT_EQ(nurse->view->field("isDead"), "false") << nurse->name;
    EXPECT_EQ(nurse->view->field("hitNumber"), "0") << nurse->name;
    EXPECT_LT(nurse->view->xScale(), 0) << nurse->name << " is not mirrored";
  }
}

/// Every pill lies 8 to 200 above the floor under it; nurses stand 4 to 40 above theirs, apart
/// from the few placed over no floor or high above one. Returns the names of those nurses.
std::set<std::string> expectOverFloors(const lib::Level& level) {
  const auto floors = floorsOf(level);
  for (const auto& pill : level.layerObjectsWithClass("move", "collectable")) {
    const auto b = pill->view->contentBounds();
    const auto h = heightOverFloor(floors, pill->view->x(), b.yMax);
    EXPECT_TRUE(h && *h >= 8 && *h <= 200) << pill->name << " lies " << h.value_or(-1);
  }
  std::set<std::string> placedOtherwise;
  for (const auto& nurse : level.layerObjectsWithClass("move", "ennemy")) {
    const auto b = nurse->view->contentBounds();
    const auto h = heightOverFloor(floors, nurse->view->x(), b.yMax);
    if (!h || *h < 4 || *h > 40) {
      placedOtherwise.insert(nurse->name);
    }
  }
  return placedOtherwise;
}

/// The nurses whose entries in the level file say that the level places them off a floor.
std::set<std::string> markedOffAFloor(int n) {
  std::set<std::string> marked;
  for (const auto& p : lib::readLevel("assets", "levels", "level" + std::to_string(n)).move) {
    if (p.offFloor) {
      marked.insert(p.description.name.value_or(""));
    }
  }
  return marked;
}

}  // namespace

TEST_F(LevelsTable, EveryLevelHoldsItsRowAndThePlayConventions) {
  const auto empty = leftovers();
  for (const Row& row : kRows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    auto level = load(row.level);
    expectCounts(*level, row);
    expectFloors(*level, row);
    expectNamedObjects(*level, row.level);
    expectPlayConventions(*level);
    EXPECT_EQ(expectOverFloors(*level), markedOffAFloor(row.level))
        << "the nurses off a floor are those that the level file marks so";
    level->removeLevel();
  }
  EXPECT_EQ(leftovers(), empty);
}

/// The grid offers one tile for each level file, numbered from 1 on without a gap, so that a
/// level is added by its file, its route and the count in the settings.
TEST(Levels, TheGridCountsOneLevelForEachLevelFile) {
  std::set<int> numbers;
  for (const auto& entry : std::filesystem::directory_iterator("assets/levels")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && stem.starts_with("level") && stem.size() > 5 &&
        stem.find_first_not_of("0123456789", 5) == std::string::npos) {
      numbers.insert(std::stoi(stem.substr(5)));
    }
  }
  const int total = levelselect::LevelSelectSettings{}.totalLevels;
  const std::string count =
      " (the count is totalLevels in src/levelselect/settings.hpp, " + std::to_string(total) + ")";
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(total))
      << numbers.size() << " level files in assets/levels against " << total << " levels" << count;
  EXPECT_EQ(*numbers.begin(), 1) << "the level files are numbered from 1";
  EXPECT_EQ(*numbers.rbegin(), total)
      << "the last level file is level" << *numbers.rbegin() << ".json" << count;
}

/// A nurse that starts over a floor, her feet at most 40 above it, still stands on it when the
/// hero arrives, and keeps her place and her upright stance.
TEST_F(LevelsTable, NursesSettleOnTheirFloors) {
  for (const Row& row : kRows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    auto level = load(row.level);
    const auto floors = floorsOf(*level);
    std::vector<std::shared_ptr<lib::LevelObject>> onFloors;
    for (const auto& nurse : level->layerObjectsWithClass("move", "ennemy")) {
      const auto b = nurse->view->contentBounds();
      const auto h = heightOverFloor(floors, nurse->view->x(), b.yMax);
      if (h && *h >= 0 && *h <= 40) {
        onFloors.push_back(nurse);
      }
    }
    physics.start();
    step(90);
    physics.pause();
    for (const auto& nurse : onFloors) {
      const auto b = nurse->view->contentBounds();
      const auto h = heightOverFloor(floors, nurse->view->x(), b.yMax - 3);
      EXPECT_TRUE(h && std::abs(*h - 3) < 3) << nurse->name << " fell to " << b.yMax;
      EXPECT_EQ(nurse->view->rotation(), 0) << nurse->name;
    }
    level->removeLevel();
  }
}

/// Levels 5 to 7 are built from one asset table: the 19 assets that their objects use between
/// them, whichever of those a single level leaves unused.
TEST_F(LevelsTable, LevelsFiveToSevenShareOneAssetTable) {
  const std::set<std::string> shared{
      "top_left_png",          "top_center_png",      "top_right_png",      "bottom_left_png",
      "center_center_png",     "bottom_center_png",   "bottom_right_png",   "bottom_building01_png",
      "bottom_building02_png", "affiche01_png",       "affiche02_png",      "affiche03_png",
      "affiche04_png",         "helicopter0001.png",  "antibio_png",        "nurseboy010001.png",
      "nurseboy020001.png",    "nursegirl010001.png", "nursegirl020001.png"};
  std::optional<std::set<std::string>> firstSheets;
  for (int n : {5, 6, 7}) {
    SCOPED_TRACE("level " + std::to_string(n));
    auto level = load(n);
    ASSERT_TRUE(level->assets);
    std::set<std::string> names, sheets;
    for (const auto& [name, entry] : level->assets->entries) {
      names.insert(name);
    }
    for (const auto& [name, sheet] : level->assets->spriteSheetData) {
      sheets.insert(name);
    }
    EXPECT_EQ(names, shared);
    EXPECT_TRUE(sheets.contains("nb1_xml") && sheets.contains("nb2_xml"));
    if (!firstSheets) {
      firstSheets = sheets;
    }
    EXPECT_EQ(sheets, *firstSheets);
    level->removeLevel();
  }
}
