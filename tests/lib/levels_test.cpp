// Levels 1 and 2 as built, against what they are known to hold; and the nurses' bodies at work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "level_kinds.hpp"
#include "lib/reader/read_assets.hpp"
#include "runtime_fixture.hpp"

namespace {

// Loads levels 1 and 2 from the real assets and holds what was built against tables of known
// numbers. count() sorts the objects by kind and collects the bounds of the floors, and a Row
// states what those counts and bounds must be. The other tests look up names shared between
// layers, switch sprite sequences, let the nurses fall onto their floors, and measure where the
// nurses stand. Each level is removed before the next is loaded, and it takes its view group with
// it, so a second load needs a new group first.
struct Row {
  const char* level;
  std::size_t game, move, tiles, buildings, posters, floors, pills;
  std::map<std::string, int> nurses;
  double highestTop, lowestTop;
  std::size_t gaps;
  double narrowest, widest;
};

struct Counted {
  std::map<std::string, int> kinds, nurses;
  std::vector<platform::Bounds> floors;
};

// Rectangles that are not floors are counted under their own names, which is how "shake_box" and
// "boxFin" become keys. A kind that never occurs has no entry, so reading it with at() throws and
// does not give 0.
Counted count(const lib::Level& level) {
  Counted c;
  for (const auto& o : level.getAllObjects()) {
    const auto kind = lib_test::kindOf(*o);
    ++c.kinds[kind];
    if (kind == "nurse") {
      ++c.nurses[o->assetName];
    }
    if (kind == "floor") {
      c.floors.push_back(o->view->contentBounds());
    }
  }
  return c;
}

class LevelsTest : public lib_test::RuntimeTest {
 protected:
  LevelsTest() : RuntimeTest("assets") {}
};

}  // namespace

TEST_F(LevelsTest, BuildWithTheirRowsOfTheTable) {
  // The numbers of a row depend on one another. For level1, 178 and 100 objects make 278, as do
  // 165 tiles, 8 buildings, 4 posters, 15 floors, 79 pills, 4 nurses and the 3 named objects. Its
  // 15 floors leave 13 gaps and not 14, because one floor begins no further right than the floors
  // before it reach.
  const Row rows[] = {
      {"level1",
       178,
       100,
       165,
       8,
       4,
       15,
       79,
       {{"nurseboy010001.png", 1},
        {"nurseboy020001.png", 1},
        {"nursegirl010001.png", 1},
        {"nursegirl020001.png", 1}},
       280,
       480,
       13,
       128,
       232},
      {"level2",
       200,
       103,
       187,
       8,
       4,
       17,
       79,
       {{"nurseboy010001.png", 1},
        {"nurseboy020001.png", 2},
        {"nursegirl010001.png", 1},
        {"nursegirl020001.png", 1}},
       320,
       528,
       14,
       48,
       240},
  };
  // The baseline is taken before any view group is made, since each round both creates a group and
  // loses it with its level.
  const auto empty = leftovers();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    settings.viewGroup = display.newGroup(display.stage());
    auto level = lib::VX_Loader::loadLevel(runtime, row.level);
    EXPECT_EQ(level->layerObjects("game").size(), row.game);
    EXPECT_EQ(level->layerObjects("move").size(), row.move);
    for (const auto& o : level->getAllObjects()) {
      EXPECT_TRUE(o->view) << o->name << " has no view";
    }
    const auto c = count(*level);
    EXPECT_EQ(c.kinds.at("tile"), int(row.tiles));
    EXPECT_EQ(c.kinds.at("building"), int(row.buildings));
    EXPECT_EQ(c.kinds.at("poster"), int(row.posters));
    EXPECT_EQ(c.kinds.at("floor"), int(row.floors));
    EXPECT_EQ(c.kinds.at("pill"), int(row.pills));
    EXPECT_EQ(c.nurses, row.nurses);
    for (const char* one : {"heli", "shake_box", "boxFin"}) {
      EXPECT_EQ(c.kinds.at(one), 1) << one;
    }
    auto tops = std::minmax_element(c.floors.begin(), c.floors.end(),
                                    [](auto& a, auto& b) { return a.yMin < b.yMin; });
    // y grows downwards, so the smallest yMin belongs to the highest floor.
    EXPECT_EQ(tops.first->yMin, row.highestTop);
    EXPECT_EQ(tops.second->yMin, row.lowestTop);
    const auto g = lib_test::gapsBetween(c.floors);
    EXPECT_EQ(g.size(), row.gaps);
    EXPECT_EQ(*std::min_element(g.begin(), g.end()), row.narrowest);
    EXPECT_EQ(*std::max_element(g.begin(), g.end()), row.widest);
    const auto move = level->layerObjects("move");
    // The order within the layer is part of the check: a floor comes first and the shake box
    // second.
    EXPECT_EQ(move[0]->className, "floor");
    EXPECT_EQ(move[1]->name, "shake_box");
    level->removeLevel();
  }
  EXPECT_EQ(leftovers(), empty);
}

TEST_F(LevelsTest, SharedNamesAreFoundWithinTheirLayer) {
  auto level = lib::VX_Loader::loadLevel(runtime, "level1");
  EXPECT_EQ(level->getLayerObject("game", "img_384")->assetName, "bottom_building02_png");
  EXPECT_EQ(level->getLayerObject("move", "img_384")->className, "collectable");
  // Looked up without a layer, the shared name gives the object of the "move" layer. Code that
  // wants the building has to name "game".
  EXPECT_EQ(level->getObject("img_384"), level->getLayerObject("move", "img_384"));
  level->removeLayerObject("move", "img_384");
  EXPECT_TRUE(level->getLayerObject("game", "img_384")->view);
  level->removeLevel();

  settings.viewGroup = display.newGroup(display.stage());
  level = lib::VX_Loader::loadLevel(runtime, "level2");
  const auto pill = level->getLayerObject("move", "img_481");
  EXPECT_EQ((std::pair{pill->view->x(), pill->view->y()}), (std::pair{1568.0, 376.0}));
  EXPECT_EQ(level->getLayerObject("game", "img_481")->assetName, "bottom_building01_png");
  level->removeLevel();
}

TEST_F(LevelsTest, TheNamedSpritesHaveTheSequencesThatPlayNeeds) {
  auto level = lib::VX_Loader::loadLevel(runtime, "level2");
  auto* heli = dynamic_cast<platform::Sprite*>(level->getLayerObject("game", "heli")->view.get());
  ASSERT_NE(heli, nullptr);
  EXPECT_EQ((std::pair{heli->width(), heli->height()}), (std::pair{333.0, 200.0}));
  heli->setSequence("plein");
  EXPECT_EQ(heli->sequence(), "plein");
  for (const auto& nurse : level->layerObjectsWithClass("move", "ennemy")) {
    auto* sprite = dynamic_cast<platform::Sprite*>(nurse->view.get());
    ASSERT_NE(sprite, nullptr);
    // The nurses are mirrored, and "walk" is the sequence they have from the start.
    EXPECT_EQ(sprite->xScale(), -1);
    EXPECT_EQ(sprite->sequence(), "walk");
    sprite->setSequence("die");
    EXPECT_EQ(sprite->sequence(), "die");
  }
  level->removeLevel();
}

TEST_F(LevelsTest, NursesSettleOnTheirFloorsAndPassThroughOneAnother) {
  auto level = lib::VX_Loader::loadLevel(runtime, "level1");
  // Two more nurses overlapping at a floor's very end, feet 40 above it.
  auto& move = *level->getLayer("move");
  const auto floor = level->getLayerObject("move", "rect_73")->view->contentBounds();
  // The two stand 26 units apart, close enough to overlap, and the first has its centre just 4
  // units from the floor's edge.
  for (double x : {floor.xMax - 4, floor.xMax - 30}) {
    auto view = helper().createObjectFromAsset(*move.view.get(), "nurseboy010001.png",
                                               *level->assets, x, floor.yMin - 100, -1, 1);
    helper().addObject(move, view);
  }
  physics.start();
  step(120);
  for (const auto& nurse : level->layerObjectsWithClass("move", "ennemy")) {
    SCOPED_TRACE(nurse->name);
    const auto bounds = nurse->view->contentBounds();
    bool standing = false;
    for (const auto& f : level->layerObjectsWithClass("move", "floor")) {
      const auto fb = f->view->contentBounds();
      const double x = nurse->view->x();
      // One fitting floor is enough. The centre may be up to 20 past either end, and the feet must
      // be less than 3 from the floor's top.
      standing |= x >= fb.xMin - 20 && x <= fb.xMax + 20 && std::abs(bounds.yMax - fb.yMin) < 3;
    }
    EXPECT_TRUE(standing) << "feet at " << bounds.yMax;
    // Bodies that collided with each other would be pushed sideways, away from markX, and one
    // tipping over the edge would turn.
    EXPECT_NEAR(nurse->view->x(), nurse->markX, 1);
    EXPECT_EQ(nurse->view->rotation(), 0);
  }
  level->removeLevel();
}

/// Level 1 alone keeps every edge but those of its three named objects on the 8-unit grid, and
/// its four nurses stand 9.2, 3.5 and 5.2 s of running apart (at 240 units a second), each near
/// the far end of its roof.
TEST_F(LevelsTest, LevelOneKeepsItsGridAndItsNursesStandTheirDistancesApart) {
  auto level = lib::VX_Loader::loadLevel(runtime, "level1");
  // std::remainder measures to the nearest multiple of 8, so an edge a hair below the grid gives a
  // tiny negative value, where fmod would give nearly 8.
  const auto onGrid = [](double edge) { return std::abs(std::remainder(edge, 8.0)) < 1e-6; };
  for (const auto& o : level->getAllObjects()) {
    if (o->name == "heli" || o->name == "shake_box" || o->name == "boxFin") {
      continue;
    }
    const auto b = o->view->contentBounds();
    EXPECT_TRUE(onGrid(b.xMin) && onGrid(b.xMax) && onGrid(b.yMin) && onGrid(b.yMax))
        << o->name << " (" << o->assetName << ") at " << b.xMin << ", " << b.yMin << " to "
        << b.xMax << ", " << b.yMax;
  }
  auto nurses = level->layerObjectsWithClass("move", "ennemy");
  // The distances below are taken between neighbours, so the nurses have to be in order of x
  // first.
  std::sort(nurses.begin(), nurses.end(),
            [](const auto& a, const auto& b) { return a->view->x() < b->view->x(); });
  ASSERT_EQ(nurses.size(), 4u);
  const std::string order[] = {"nursegirl010001.png", "nurseboy010001.png", "nurseboy020001.png",
                               "nursegirl020001.png"};
  const double tenthsApart[] = {92, 35, 52};
  const double above[] = {16, 16, 8, 8};
  std::vector<platform::Bounds> floors;
  for (const auto& f : level->layerObjectsWithClass("move", "floor")) {
    floors.push_back(f->view->contentBounds());
  }
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(nurses[i]->name);
    EXPECT_EQ(nurses[i]->assetName, order[i]);
    if (i > 0) {
      const double run = nurses[i]->view->x() - nurses[i - 1]->view->x();
      // At 240 units a second, 24 units are a tenth of a second. The 92 thus stands for a run of
      // about 2208 units, with rounding allowing some 12 either way.
      EXPECT_EQ(std::round(run / 24), tenthsApart[i - 1]) << run << " units from the one before";
    }
    const auto b = nurses[i]->view->contentBounds();
    const platform::Bounds* roof = nullptr;  // the highest floor beneath the whole image
    for (const auto& f : floors) {
      // A floor counts when it spans the whole image from side to side and its top is level with
      // the feet or lower; the smallest yMin among those is the nearest one below.
      const bool beneath = b.xMin >= f.xMin && b.xMax <= f.xMax && f.yMin >= b.yMax;
      if (beneath && (roof == nullptr || f.yMin < roof->yMin)) {
        roof = &f;
      }
    }
    ASSERT_NE(roof, nullptr);
    // No step has run, so these are the heights as built: the first two nurses hang 16 above their
    // roofs and the last two 8.
    EXPECT_EQ(roof->yMin - b.yMax, above[i]);
    EXPECT_GE(roof->xMax - b.xMax, 56);
    EXPECT_LE(roof->xMax - b.xMax, 104);
  }
  level->removeLevel();
}

/// Level 2's five nurses are made from left to right, the first at x 1864 and the last at
/// 7076, and met 6.6, 13.2, 19.7, 25.5 and 28.3 s after the drop at x 288 (at 240 units a
/// second).
TEST_F(LevelsTest, LevelTwosNursesStandWhereItsCourseMeetsThem) {
  auto level = lib::VX_Loader::loadLevel(runtime, "level2");
  const auto nurses = level->layerObjectsWithClass("move", "ennemy");
  // This has to stop the test on failure, as the loop below indexes a table of five by the number
  // of nurses.
  ASSERT_EQ(nurses.size(), 5u);
  EXPECT_EQ(nurses.front()->view->x(), 1864);
  EXPECT_EQ(nurses.back()->view->x(), 7076);
  const double tenthsAfterDrop[] = {66, 132, 197, 255, 283};
  for (std::size_t i = 0; i < nurses.size(); ++i) {
    // The nurses are read in creation order without sorting. For the first, (1864 - 288) / 24 is
    // 65.7, which rounds to 66; for the last, (7076 - 288) / 24 is 282.8, which rounds to 283.
    EXPECT_EQ(std::round((nurses[i]->view->x() - 288) / 24), tenthsAfterDrop[i]) << nurses[i]->name;
  }
  level->removeLevel();
}
