// Outlines the engine would abort on are cleaned and cut; concave ones keep their notches.

#include <cmath>
#include <numbers>
#include <random>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

ElementDef polygon(std::vector<Vec2> outline) {
  ElementDef e;
  e.kind = ElementDef::Kind::Polygon;
  e.outline = std::move(outline);
  return e;
}

TEST_F(PhysicsTest, AwkwardOutlinesMakeBodiesWithoutAborting) {
  std::vector<Vec2> circle;  // 24 points: more than the engine takes at once
  for (int i = 0; i < 24; ++i) {
    circle.push_back(
        {50 * std::cos(i * std::numbers::pi / 12), 50 * std::sin(i * std::numbers::pi / 12)});
  }
  const std::vector<std::vector<Vec2>> outlines = {
      {{-40, -60}, {40, -60}, {40, 50}, {-40, 50}},                    // the hero's, clockwise
      {{-40, 50}, {40, 50}, {40, -60}, {-40, -60}},                    // the other way round
      {{0, 0}, {0, 0}, {10, 0}, {10, 0.0001}, {10, 10}, {0, 10}},      // repeated points
      {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}},  // collinear points
      circle,
      {{0, 0}, {10, 0}, {20, 0}},            // flat: an edge
      {{0, 0}, {0, 0}, {0, 0}},              // a point: nothing
      {{0, 0}, {10, 10}, {10, 0}, {0, 10}},  // crossing itself
      {{0, 0}, {0.001, 0}, {0, 0.001}},      // far below the engine's tolerance
  };
  for (const auto& outline : outlines) {
    Ref<Rect> r = display.newRect(stage(), 500, 100, 10, 10);
    ASSERT_NE(physics.addBody(*r.get(), BodyType::Dynamic, {polygon(outline)}), nullptr);
  }
  run(5);
  EXPECT_EQ(physics.counts().bodies, outlines.size());
}

TEST_F(PhysicsTest, RandomOutlinesNeverReachAnEngineAssertion) {
  // Points on a coarse grid, so that repeats, collinear runs, crossings and slivers are common.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> count(1, 14), grid(-3, 3), scale(0, 3);
  auto floor = box(5000, 600, 10000, 20, BodyType::Static);
  for (int i = 0; i < 400; ++i) {
    const double unit = std::pow(10.0, scale(random) - 2);  // 0.01 to 10 units a step
    std::vector<Vec2> outline;
    for (int n = count(random); n > 0; --n) {
      outline.push_back({grid(random) * unit, grid(random) * unit});
    }
    Ref<Rect> r = display.newRect(stage(), 20.0 * i, 100, 10, 10);
    ElementDef e = polygon(outline);
    if (i % 2) {
      e.kind = ElementDef::Kind::Edge;
    }
    physics.addBody(*r.get(), i % 3 ? BodyType::Dynamic : BodyType::Static, {e});
  }
  run(60);
  EXPECT_EQ(physics.counts().bodies, 401U);
}

TEST_F(PhysicsTest, SmallJaggedOutlinesFarFromTheirBodyMakeBodiesWithoutAborting) {
  // Far from the origin a float keeps few digits of a small outline, and slivers that seem to
  // have an area there have none to the engine, which reckons from a piece's first point.
  // Jagged outlines: teeth of random heights on a grid over a straight back, so that many of
  // their points are in line and a cut into triangles meets slivers.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> size(2, 10);
  std::uniform_int_distribution<int> teeth(2, 5), height(-2, 2);
  int bodies = 0;
  for (double offset = 1000; offset <= 1e6; offset *= 2) {
    for (int i = 0; i < 200; ++i, ++bodies) {
      const int n = teeth(random);
      const double step = size(random) / n;
      const Vec2 at{offset, offset / 3};
      std::vector<Vec2> outline;
      for (int k = 0; k < n; ++k) {
        outline.push_back(at + Vec2{k * step, 0});
        outline.push_back(at + Vec2{(k + 0.5) * step, step * height(random) / 2});
      }
      outline.push_back(at + Vec2{n * step, 0});
      outline.push_back(at + Vec2{n * step, step});
      outline.push_back(at + Vec2{0, step});
      Ref<Rect> r = display.newRect(stage(), 10.0 * i, 100, 10, 10);
      ASSERT_NE(physics.addBody(*r.get(), BodyType::Static, {polygon(outline)}), nullptr);
    }
  }
  run(2);
  EXPECT_EQ(physics.counts().bodies, std::size_t(bodies));
}

TEST_F(PhysicsTest, AConcaveOutlineKeepsItsNotch) {
  // A U-shaped cup from x 0 to 300: walls 20 wide, bottom at y 200; a crate dropped in the
  // middle lands on the bottom, not on the hull's top.
  const std::vector<Vec2> cup = {{0, 0},   {20, 0},  {20, 180},  {280, 180},
                                 {280, 0}, {300, 0}, {300, 200}, {0, 200}};
  Ref<Rect> holder = display.newRect(stage(), 100, 100, 1, 1);
  physics.addBody(*holder.get(), BodyType::Static, {polygon(cup)});
  auto crate = box(250, 0, 20, 20, BodyType::Dynamic);
  run(120);
  EXPECT_NEAR(crate->y(), 100 + 180 - 10, 0.5);
}

TEST_F(PhysicsTest, AFlatOutlineIsAnEdgeThatHolds) {
  ElementDef edge = polygon({{-100, 0}, {0, 0}, {100, 0}});
  Ref<Rect> ground = display.newRect(stage(), 200, 300, 1, 1);
  physics.addBody(*ground.get(), BodyType::Static, {edge});
  ElementDef chain;
  chain.kind = ElementDef::Kind::Edge;
  chain.outline = {{-100, 0}, {-100, 0}, {0, 50}, {100, 0}};
  Ref<Rect> valley = display.newRect(stage(), 600, 300, 1, 1);
  physics.addBody(*valley.get(), BodyType::Static, {chain});
  auto onEdge = box(200, 200, 20, 20, BodyType::Dynamic);
  auto inValley = box(600, 200, 10, 10, BodyType::Dynamic);
  run(180);
  EXPECT_NEAR(onEdge->y(), 290, 0.5);
  EXPECT_GT(inValley->y(), 320);
  EXPECT_LT(inValley->y(), 350);
}

TEST_F(PhysicsTest, CirclesTakeTheirRadiusOrHalfTheObjectsWidth) {
  auto floor = box(300, 400, 600, 20, BodyType::Static);
  ElementDef given;
  given.kind = ElementDef::Kind::Circle;
  given.radius = 15;
  ElementDef fromObject;
  fromObject.kind = ElementDef::Kind::Circle;
  Ref<Circle> ball = display.newCircle(stage(), 400, 300, 25);
  physics.addBody(*ball.get(), BodyType::Dynamic, {fromObject});
  auto small = box(200, 300, 4, 4, BodyType::Dynamic, given);
  run(120);
  EXPECT_NEAR(small->y(), 390 - 15, 0.5);
  EXPECT_NEAR(ball->y(), 390 - 25, 0.5);
}

}  // namespace
}  // namespace physics_test
