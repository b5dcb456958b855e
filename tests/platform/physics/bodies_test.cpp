// Bodies and their display objects: each follows the other, boxes take the object's own box,
// filters decide who meets whom, and removal ends the body.

#include <functional>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ABodyMovesItsObjectAndAMovedObjectMovesItsBody) {
  auto crate = box(100, 100, 20, 20, BodyType::Dynamic);
  run(30);  // half a second at 80 m/s2: about 10 m, 300 units
  EXPECT_NEAR(crate->y(), 100 + 0.5 * 80 * 0.5 * 0.5 * 30, 15);
  EXPECT_NEAR(crate->x(), 100, 1e-3);

  crate->setPosition(500, 50);  // from outside: the body is placed there before the next step
  const Vec2 v = crate->body()->linearVelocity();
  run(1);
  EXPECT_NEAR(crate->x(), 500, 1e-3);
  EXPECT_NEAR(crate->y(), 50 + v.y / 60 + 80.0 * 30 / 3600, 0.5);

  crate->body()->setAngularVelocity(90);
  run(60);
  EXPECT_NEAR(crate->rotation(), 90, 1);
}

TEST_F(PhysicsTest, APausedWorldDoesNotMove) {
  auto crate = box(100, 100, 20, 20, BodyType::Dynamic);
  physics.pause();
  run(10);
  EXPECT_DOUBLE_EQ(crate->y(), 100);
  physics.start();
  run(10);
  EXPECT_GT(crate->y(), 100);
}

TEST_F(PhysicsTest, ABoxCoversTheObjectAsDrawnAroundItsAnchor) {
  // A floor 200 x 20 placed by its top-left corner at (100, 100) and drawn twice as wide:
  // its body spans x 100 to 500.
  Ref<Rect> floor = display.newRect(stage(), 100, 100, 200, 20);
  floor->setAnchor(0, 0);
  floor->setXScale(2);
  physics.addBody(*floor.get(), BodyType::Static, {ElementDef{}});
  auto onIt = box(450, 50, 10, 10, BodyType::Dynamic);
  auto pastIt = box(550, 50, 10, 10, BodyType::Dynamic);
  auto before = box(90, 50, 10, 10, BodyType::Dynamic);
  run(120);
  EXPECT_NEAR(onIt->y(), 95, 0.5);
  EXPECT_GT(pastIt->y(), 200);
  EXPECT_GT(before->y(), 200);

  ElementDef offset;
  offset.boxSize = Vec2{20, 20};
  offset.boxOffset = {0, -100};  // a box 100 units above the object's position
  auto high = box(200, 150, 4, 4, BodyType::Dynamic, offset);  // would start inside the floor
  run(120);
  EXPECT_NEAR(high->y(), 100 - 10 + 100, 0.5);
}

TEST_F(PhysicsTest, AMovedStaticBodyWakesWhatSleepsOnIt) {
  auto floor = box(200, 300, 400, 20, BodyType::Static);
  auto crate = box(200, 270, 20, 20, BodyType::Dynamic);
  for (int i = 0; i < 600 && crate->body()->isAwake(); ++i) {
    run(1);
  }
  ASSERT_FALSE(crate->body()->isAwake());
  floor->translate(-1000, 0);  // the floor goes; the crate must notice
  run(30);
  EXPECT_GT(crate->y(), 300);
}

TEST_F(PhysicsTest, FiltersDecideWhichElementsMeet) {
  struct Case {
    const char* what;
    CollisionFilter falling, floor;
    bool meet;
  };
  const Case cases[] = {
      {"hero on a floor", {1, 50, 0}, {2, 9, 0}, true},
      {"bullet through a floor", {4, 8, 0}, {2, 9, 0}, false},
      {"one side's mask only", {1, 2, 0}, {2, 4, 0}, false},
      {"same positive group, masks closed", {1, 0, 3}, {2, 0, 3}, true},
      {"same negative group, masks open", {1, 0xFFFF, -3}, {1, 0xFFFF, -3}, false},
  };
  for (const Case& c : cases) {
    ElementDef f, g;
    f.filter = c.falling, g.filter = c.floor;
    auto floor = box(100, 200, 200, 20, BodyType::Static, g);
    auto crate = box(100, 150, 20, 20, BodyType::Dynamic, f);
    run(60);
    EXPECT_EQ(crate->y() < 200, c.meet) << c.what << ": y " << crate->y();
    floor->removeSelf();
    crate->removeSelf();
  }
}

TEST_F(PhysicsTest, AFilterAndATypeCanChangeOnALiveBody) {
  auto floor = box(100, 200, 200, 20, BodyType::Static, filtered(2, 9));
  auto crate = box(100, 150, 20, 20, BodyType::Dynamic, filtered(1, 50));
  run(60);
  ASSERT_LT(crate->y(), 200);
  crate->body()->setFilter({4, 8, 0});
  run(30);
  EXPECT_GT(crate->y(), 220);

  floor->body()->setType(BodyType::Dynamic);
  EXPECT_EQ(floor->body()->type(), BodyType::Dynamic);
  run(30);
  EXPECT_GT(floor->y(), 250);
}

TEST_F(PhysicsTest, RemovingTheObjectOrItsGroupEndsTheBody) {
  Ref<Group> layer = display.newGroup(stage());
  Ref<Rect> inLayer = display.newRect(*layer.get(), 0, 0, 10, 10);
  physics.addBody(*inLayer.get(), BodyType::Dynamic, {ElementDef{}});
  auto alone = box(100, 100, 10, 10, BodyType::Static);
  auto kept = box(200, 100, 10, 10, BodyType::Static);
  EXPECT_EQ(physics.addBody(*kept.get(), BodyType::Static, {ElementDef{}}), nullptr);
  EXPECT_EQ(physics.counts().bodies, 3U);

  layer->removeSelf();
  alone->removeSelf();
  EXPECT_EQ(physics.counts().bodies, 1U);
  physics.removeBody(*kept.get());
  EXPECT_EQ(kept->body(), nullptr);
  EXPECT_EQ(physics.counts().bodies, 0U);
  run(2);
  kept->setX(10);  // no body follows any more
  run(1);
  EXPECT_DOUBLE_EQ(kept->x(), 10);
}

using PhysicsDeathTest = PhysicsTest;

/// A Body kept past its end is the caller's error: a debug build stops at the call, a release
/// build lets it do nothing. Taking a listener off is cleaning up, no error.
TEST_F(PhysicsDeathTest, AStaleBodyPointerStopsADebugBuildAndDoesNothingInARelease) {
  auto crate = box(100, 100, 10, 10, BodyType::Dynamic);
  Body* body = crate->body();
  body->setLinearVelocity({10, 0});  // alive: no stop
  crate->removeSelf();
  run(2);
  const std::function<void()> calls[] = {
      [&] {
        body->setLinearVelocity({10, 0});
      },
      [&] { body->setType(BodyType::Static); },
      [&] { body->setSensor(true); },
      [&] { body->setBullet(true); },
      [&] { EXPECT_EQ(body->linearVelocity().x, 0); },
      [&] { EXPECT_FALSE(body->isActive()); },
      [&] { EXPECT_EQ(body->addCollisionListener([](const CollisionEvent&) {}), 0); },
  };
  for (const auto& call : calls) {
    EXPECT_DEBUG_DEATH(call(), "a Body used after its end");
  }
  body->removeListener(1);
}

}  // namespace
}  // namespace physics_test
