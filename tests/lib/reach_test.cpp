// What the physics holds of a level's bodies: a shape too far from its body's origin is refused,
// naming the entry, and whatever reads is built and steps; the fixtures that the reader counts
// are the fixtures that the world makes, so that a level within the bounds is within them built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <variant>

#include "lib/reader/level_file.hpp"
#include "lib/reader/read_assets.hpp"
#include "lib/reader/stacking.hpp"
#include "runtime_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A full description of a rectangle `width` x 20 at `x`, 300 with one body of these shapes.
json body(int id, const json& shapes, const char* type, double x = 600, double width = 20,
          double anchorX = 0.5) {
  return {{"kind", "object"},
          {"description",
           {{"name", "b" + std::to_string(id)},
            {"objType", "VXObjectRectangle"},
            {"x", x},
            {"y", 300},
            {"width", width},
            {"height", 20},
            {"anchorX", anchorX},
            {"physics", {{"isEnabled", true}, {"bodyType", type}, {"shapes", shapes}}}}}};
}

json polygon(const std::vector<double>& points) { return json::array({{{"shape", points}}}); }

/// A square of `side` with its corner `at` units along x and y from the body's origin.
std::vector<double> square(double at, double side) {
  return {at, at, at + side, at, at + side, at + side, at, at + side};
}

/// Levels written to a folder of their own beside the shipped assets.json, loaded and stepped
/// in the fixture's world.
class ReachTest : public lib_test::RuntimeTest {
 protected:
  ReachTest() : RuntimeTest("assets") {
    fs::create_directories(folder_);
    fs::copy_file("assets/levels/assets.json", folder_ / "assets.json",
                  fs::copy_options::overwrite_existing);
    settings.levelsSubFolder = folder_.string();
    physics.start();
  }
  ~ReachTest() override { fs::remove_all(folder_); }

  /// The fixtures that the reader counts of a level of these entries, or its refusal.
  static std::variant<int, std::string> counted(const json& level) {
    try {
      const auto catalog = lib::readAssetCatalog("assets/levels/assets.json", "assets.json");
      const auto data = lib::readLevelJson(level, "levels/level1.json", catalog);
      return lib::requireBodiesSpread(lib::Fields(level, "levels/level1.json"), data);
    } catch (const lib::LevelError& e) {
      return std::string(e.what());
    }
  }

  /// Builds the level, steps it a second and returns the fixtures that its world holds.
  std::size_t built(const json& level) {
    std::ofstream(folder_ / "level1.json") << level.dump();
    auto loaded = lib::VX_Loader::loadLevel(runtime, "level1");
    const std::size_t fixtures = physics.counts().fixtures;
    tick(60);
    loaded->removeLevel();
    leftovers();
    return fixtures;
  }

  static json levelOf(const json& move) {
    return {{"name", "level1"}, {"game", json::array()}, {"move", move}};
  }

 private:
  fs::path folder_ = fs::temp_directory_path() / ("reach-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(ReachTest, ShapesBeyondWhatThePhysicsHoldsAreRefusedAndTheRestBuild) {
  const std::string at = "levels/level1.json: move entry 1 (object): physics: ";
  const json round = json::array({{{"bodyShape", "Round"}, {"radius", 10}}});
  const struct {
    const char* what;
    json entry;
    std::string fault;  ///< "" when the level reads, and then builds
  } cases[] = {
      {"a dynamic square 100 000 units out", body(1, polygon(square(1e5, 20)), "dynamic"),
       at + "shapes[0]: a point lies 141421 units from the body's origin (at most 10000)"},
      {"a round shape on an object 200 000 wide anchored at 0",
       body(1, round, "dynamic", 0, 2e5, 0),
       at + "shapes[0]: its centre lies 100000 units from the body's origin (at most 10000)"},
      {"a dynamic square of 2 at 6000, too small to turn so far out",
       body(1, polygon(square(6000, 2)), "dynamic"),
       at + "its shapes lie too far from the body's origin for their size: the physics could "
            "not turn it"},
      {"the same square on a pill: its body is set moving when she takes it",
       [] {
         json e = body(1, polygon(square(6000, 2)), "static");
         e["description"]["class"] = "collectable";
         return e;
       }(),
       at + "its shapes lie too far from the body's origin for their size: the physics could "
            "not turn it"},
      {"the same square on a body that stands still", body(1, polygon(square(6000, 2)), "static"),
       ""},
      {"a square of 40 at 6000", body(1, polygon(square(6000, 40)), "dynamic"), ""},
      {"the same square on a body that never turns: the engine finds its inertia all the same",
       [] {
         json e = body(1, polygon(square(6000, 2)), "dynamic");
         e["description"]["physics"]["isFixedRotation"] = true;
         return e;
       }(),
       at + "its shapes lie too far from the body's origin for their size: the physics could "
            "not turn it"},
      {"a round shape on an object 9000 wide anchored at 0", body(1, round, "static", 0, 9000, 0),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const json level = levelOf(json::array({c.entry}));
    const auto count = counted(level);
    if (!c.fault.empty()) {
      EXPECT_EQ(std::get<std::string>(count), c.fault);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<int>(count)) << std::get<std::string>(count);
    EXPECT_EQ(built(level), std::size_t(std::get<int>(count)));
  }
}

TEST_F(ReachTest, RandomShapesAtGrowingOffsetsReadAndBuildAsCounted) {
  // Small jagged outlines and round shapes, static and dynamic, ever further from their bodies'
  // origins and past the reach; and outlines of 27 points on a circle, each pushed a hair in or
  // out, which turn one way or not by a float's last digits. Every level that reads must build
  // without a fault into exactly the fixtures that the reader counted.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> points(3, 10);
  int read = 0, refused = 0;
  for (double offset = 250; offset <= 32000; offset *= 2) {
    for (int i = 0; i < 12; ++i) {
      std::vector<double> outline;
      const double across = 2 + 8 * unit(random);
      const bool onCircle = i % 3 == 2;
      const int n = onCircle ? 27 : points(random);
      for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n, r = 50 * (1 + 1e-7 * (unit(random) - 0.5));
        outline.push_back(onCircle ? offset + r * std::cos(a) : offset + across * unit(random));
        outline.push_back(onCircle ? r * std::sin(a) : offset / 2 + across * unit(random));
      }
      json shapes = polygon(outline);
      if (i % 4 == 3) {
        shapes.push_back({{"bodyShape", "Round"}, {"radius", across}});
      }
      SCOPED_TRACE(testing::Message() << "offset " << offset << ", body " << i);
      const json level = levelOf(json::array(
          {body(i, shapes, i % 2 ? "dynamic" : "static", 600, i % 4 == 3 ? 2 * offset : 20, 0)}));
      const auto count = counted(level);
      if (std::holds_alternative<std::string>(count)) {
        ++refused;
        continue;
      }
      ++read;
      EXPECT_EQ(built(level), std::size_t(std::get<int>(count)));
    }
  }
  EXPECT_GT(read, 40);
  EXPECT_GT(refused, 20);
}

TEST_F(ReachTest, TheShippedLevelsMakeTheFixturesThatTheReaderCounts) {
  const auto catalog = lib::readAssetCatalog("assets/levels/assets.json", "assets.json");
  settings.levelsSubFolder = "levels";
  for (const auto& file : fs::directory_iterator("assets/levels")) {
    const std::string name = file.path().stem().string();
    if (name == "assets") {
      continue;
    }
    SCOPED_TRACE(name);
    std::ifstream in(file.path());
    const json level = json::parse(in);
    const auto data = lib::readLevelJson(level, "levels/" + name + ".json", catalog);
    const int count = lib::requireBodiesSpread(lib::Fields(level, "x"), data);
    auto loaded = lib::VX_Loader::loadLevel(runtime, name);
    EXPECT_EQ(physics.counts().fixtures, std::size_t(count));
    loaded->removeLevel();
    leftovers();
  }
}
