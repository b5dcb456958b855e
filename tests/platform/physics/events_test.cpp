// Collision and pre-collision events, and listeners that change the world while it steps.

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

/// A hero who rises through floors from below and lands on them from above.
TEST_F(PhysicsTest, AOneWayFloorLetsTheHeroUpAndHoldsHerFromAbove) {
  // Each side's second number contains the other's first as a bit: 9 is 8 + 1 and 50 is 32 + 16 +
  // 2, so hero and floor meet.
  auto floor = box(200, 300, 400, 20, BodyType::Static, filtered(2, 9));
  floor->className = "floor";
  auto hero = box(200, 400, 40, 100, BodyType::Dynamic, filtered(1, 50));
  Body* body = hero->body();
  body->setFixedRotation(true);
  int began = 0, preCollisions = 0;
  body->addPreCollisionListener([&](PreCollisionEvent& e) {
    ++preCollisions;
    // y grows downwards and her feet are at y + 50. Rising from 400, 440 > 300 turns the contact
    // off; standing at 240, 280 < 300 leaves it on. The 10 units of slack keep a hero who sinks
    // slightly into the floor from falling through.
    if (e.other->is("floor") && hero->y() + 40 > e.other->y()) {
      e.disableContact();
    }
  });
  body->addCollisionListener([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began && e.self.sameAs(hero)) {
      ++began;
    }
  });
  // Gravity is 80 m/s2 at 30 units a metre, 2400 units/s2, so she rises about 1000 * 1000 / 4800 =
  // 208 units, from 400 to about 192. That is only just above the 200 checked below, so a weaker
  // start would fail the test.
  body->setLinearVelocity({0, -1000});
  double highest = hero->y();
  for (int i = 0; i < 240; ++i) {
    run(1);
    highest = std::min(highest, hero->y());
  }
  EXPECT_LT(highest, 200);           // went up through the floor
  EXPECT_NEAR(hero->y(), 240, 0.5);  // and stands on it: 300 - 10 - 50
  EXPECT_GT(preCollisions, 0);
  EXPECT_EQ(began, 2);  // passing through, then landing
}

TEST_F(PhysicsTest, ListenersMayChangeAnythingDuringTheStep) {
  // A pill on a floor, a nurse, a sensor ceiling, each touched by falling crates whose
  // listeners remove, retype, make solid, join and drop bodies during the step.
  auto floor = box(500, 400, 1000, 20, BodyType::Static);
  auto pill = box(100, 380, 20, 20, BodyType::Static);
  auto nurse = box(300, 370, 20, 40, BodyType::Dynamic);
  auto ceiling = box(600, 300, 100, 4, BodyType::Static);
  ceiling->body()->setSensor(true);
  auto a = box(100, 300, 20, 20, BodyType::Dynamic);
  auto b = box(300, 300, 20, 20, BodyType::Dynamic);
  auto c = box(600, 200, 20, 20, BodyType::Dynamic);
  auto d = box(800, 300, 20, 20, BodyType::Dynamic);
  std::vector<std::string> log;
  Joint* joint = nullptr;

  // Removes the pill while the contact is still being prepared. The collision listener below would
  // log "pill touched" if that contact were reported all the same, and the final log shows it is
  // not.
  a->body()->addPreCollisionListener([&](PreCollisionEvent& e) {
    if (e.other.sameAs(pill)) {
      pill->removeSelf();
    }
  });
  a->body()->addCollisionListener([&](const CollisionEvent& e) {
    if (e.other.sameAs(pill)) {
      log.push_back("pill touched");
    }
  });
  b->body()->addCollisionListener([&](const CollisionEvent& e) {
    // The phase is checked because removing the nurse's body can itself bring an ended event for
    // her, which must not run the changes a second time.
    if (!e.other.sameAs(nurse) || e.phase != CollisionEvent::Phase::Began) {
      return;
    }
    // Only the body goes. The nurse stays on the stage, so her body() can still be asked for after
    // the run, unlike the pill, whose object is removed.
    physics.removeBody(*nurse.get());
    b->body()->setType(BodyType::Static);
    // Made in the same callback that has just turned b static, and joined to a floor that is
    // static too; the joint must still come out valid and be counted.
    joint = physics.newJoint(jointOf(JointType::Pivot, b, floor, {300, 330}));
    log.push_back("nurse hit");
  });
  c->body()->addCollisionListener([&](const CollisionEvent& e) {
    if (e.other.sameAs(ceiling) && e.phase == CollisionEvent::Phase::Began) {
      ceiling->body()->setSensor(false);  // turned solid while touched
      log.push_back("ceiling");
    }
  });
  d->body()->addPreCollisionListener([&](PreCollisionEvent& e) {
    if (e.other.sameAs(floor)) {
      d->removeSelf();  // removes itself
    }
  });
  run(120);

  // A Ref turns false once its object has been removed, even though the test still holds the Ref.
  EXPECT_FALSE(pill);
  EXPECT_FALSE(d);
  EXPECT_EQ(nurse->body(), nullptr);
  ASSERT_NE(b->body(), nullptr);
  EXPECT_EQ(b->body()->type(), BodyType::Static);
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->isValid());
  EXPECT_FALSE(ceiling->body()->isSensor());
  // The order follows from the falls: b has 40 units to go to the nurse's top (310 to 350), c has
  // 88 to the ceiling's (210 to 298).
  EXPECT_EQ(log, (std::vector<std::string>{"nurse hit", "ceiling"}));  // pill gone before
  EXPECT_EQ(physics.counts().bodies, 5U);  // floor, ceiling, a, b, c; and the joint
  EXPECT_EQ(physics.counts().joints, 1U);
}

TEST_F(PhysicsTest, EndingABodyReportsEndedContactsToTheOtherSide) {
  auto floor = box(200, 300, 400, 20, BodyType::Static);
  auto crate = box(200, 280, 20, 20, BodyType::Dynamic);
  auto watcher = box(600, 280, 20, 20, BodyType::Static);
  std::vector<std::string> log;
  floor->body()->addCollisionListener([&](const CollisionEvent& e) {
    log.push_back(e.phase == CollisionEvent::Phase::Began ? "began" : "ended");
    // Removing another object from inside the ended event, itself caused by a removal.
    if (e.phase == CollisionEvent::Phase::Ended) {
      watcher->removeSelf();
    }
  });
  // Logs in either phase, so the check after the removal also shows that the crate's side does not
  // hear the end of its own body.
  crate->body()->addCollisionListener([&](const CollisionEvent&) { log.push_back("crate"); });
  run(10);
  // Which side hears the beginning first is left open.
  ASSERT_THAT(log, testing::UnorderedElementsAre("began", "crate"));
  log.clear();
  physics.removeBody(*crate.get());  // the crate stays, its body goes
  // No step runs between the removal and this check, so the ended event must be delivered before
  // removeBody returns.
  EXPECT_EQ(log, std::vector<std::string>{"ended"});
  EXPECT_FALSE(watcher);
  run(10);
  EXPECT_EQ(physics.counts().bodies, 1U);
}

TEST_F(PhysicsTest, AnObjectsOwnListenersHearWhateverBodyItHasAfterTheBodysOwn) {
  auto floor = box(200, 300, 400, 20, BodyType::Static);
  Ref<Rect> crate = display.newRect(stage(), 200, 280, 20, 20);
  std::vector<std::string> log;
  // Added and taken off while the crate has no body, so an "x" in the log would mean the removal
  // was lost when the body was made.
  const int gone = crate->addCollisionListener([&](const CollisionEvent&) { log.push_back("x"); });
  crate->removeListener(gone);
  crate->addPreCollisionListener([&](PreCollisionEvent&) { log.push_back("pre"); });
  crate->addCollisionListener([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began) {
      log.push_back("object");
    }
  });
  physics.addBody(*crate.get(), BodyType::Dynamic, {ElementDef{}});  // made after them
  // Added after the object's listeners and yet heard before them: the order goes by body first,
  // then object, not by time of adding.
  crate->body()->addCollisionListener([&](const CollisionEvent&) { log.push_back("body"); });
  run(10);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "pre");
  // Pre-collisions may come in any number of steps, so they are dropped before the exact
  // comparison.
  std::erase(log, "pre");
  EXPECT_EQ(log, (std::vector<std::string>{"body", "object"}));
  log.clear();
  physics.removeBody(*crate.get());  // the object's listeners outlive its body
  physics.addBody(*crate.get(), BodyType::Dynamic, {ElementDef{}});
  run(2);
  std::erase(log, "pre");
  // The "body" listener belonged to the first body and went with it; the new body brings back only
  // what was added to the object.
  EXPECT_EQ(log, (std::vector<std::string>{"object"}));
}

TEST_F(PhysicsTest, ARemovedObjectStopsAtOnceWithinTheSameStep) {
  // Two crates land on the floor in the same step; the first listener removes the other crate,
  // whose own listener must then hear nothing.
  auto floor = box(200, 300, 400, 20, BodyType::Static);
  auto first = box(100, 280, 20, 20, BodyType::Dynamic);
  auto second = box(300, 280, 20, 20, BodyType::Dynamic);
  int heardByFirst = 0, heardBySecond = 0, heardByFloor = 0;
  // The order in which the two landings are reported is not fixed, so the listener removes
  // whichever crate it has not been told about.
  floor->body()->addCollisionListener([&](const CollisionEvent& e) {
    ++heardByFloor;
    if (e.other.sameAs(first)) {
      second->removeSelf();
    }
    if (e.other.sameAs(second)) {
      first->removeSelf();
    }
  });
  first->body()->addCollisionListener([&](const CollisionEvent&) { ++heardByFirst; });
  second->body()->addCollisionListener([&](const CollisionEvent&) { ++heardBySecond; });
  run(5);
  // The removed crate's landing is dropped altogether: the floor hears neither its beginning nor
  // an end for it.
  EXPECT_EQ(heardByFloor, 1);
  ASSERT_NE(static_cast<bool>(first), static_cast<bool>(second));
  // If first survived, second was the one removed, and the other way round; the count of the
  // removed one must be 0.
  EXPECT_EQ(first ? heardBySecond : heardByFirst, 0);
  EXPECT_EQ(physics.counts().bodies, 2U);
}

/// The play scene's frame: floors side by side slide left under a hero held in place, who
/// must keep standing on them, seam after seam.
TEST_F(PhysicsTest, AHeroHeldInPlaceStandsOnFloorsSlidingUnderHer) {
  std::vector<Ref<Rect>> floors;
  for (int i = 0; i < 8; ++i) {
    // Centres 600 apart and 600 wide, so the edges meet exactly and the row spans 0 to 4800. After
    // 600 frames of 4 units it still reaches x 2400, and four seams have passed under the hero at
    // 288.
    floors.push_back(box(300 + 600 * i, 456, 600, 48, BodyType::Static));
  }
  Ref<Group> hero = display.newGroup(stage());
  hero->setPosition(288, 300);
  ElementDef shape;
  shape.kind = ElementDef::Kind::Polygon;
  shape.friction = 0;
  shape.outline = {{-40, -60}, {40, -60}, {40, 50}, {-40, 50}};
  Body* body = physics.addBody(*hero.get(), BodyType::Dynamic, {shape});
  body->setFixedRotation(true);
  body->setSleepingAllowed(false);
  for (int frame = 0; frame < 600; ++frame) {
    hero->setX(288);
    for (auto& f : floors) {
      f->translate(-4, 0);
    }
    // Clears sideways speed only; the vertical part is kept, or gravity could not build up and
    // press her onto the floor.
    body->setLinearVelocity({0, body->linearVelocity().y});
    run(1);
    // Falling the 82 units from 300 to 382 takes about 16 frames, so 60 leave ample time to
    // settle. The floor's top is 456 - 24 = 432 and her feet are 50 below her position.
    if (frame > 60) {
      ASSERT_NEAR(hero->y(), 432 - 50, 1) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

/// Listeners doing anything at all, at random, inside pre-collisions (the engine locked) and
/// collisions (delivered after the step), including to bodies that are ending.
class ChaosTest : public PhysicsTest {
 protected:
  // Makes one random change to the two objects of a contact. Against the floor, the part of the
  // other object is played by self, so that the floor outlives the round and the crates keep
  // something to land on.
  void act(const Ref<DisplayObject>& self, const Ref<DisplayObject>& other) {
    DisplayObject* s = self.get();
    DisplayObject* o = other.sameAs(floor) ? s : other.get();  // the floor stays
    // An earlier action may have removed either object while this event was still on its way.
    if (!s || !o) {
      return;
    }
    ++actions;
    const JointType types[] = {JointType::Pivot, JointType::Friction, JointType::Distance,
                               JointType::Rope,  JointType::Piston,   JointType::Wheel};
    // 0 to 11 pick one change each; 12 to 15 fall to the default, so a quarter of the actions
    // throw the crate upwards and bring about new contacts.
    switch (std::uniform_int_distribution<int>(0, 15)(random)) {
      case 0:
        o->removeSelf();
        break;
      case 1:
        physics.removeBody(*o);
        break;
      case 2:
        // An object can outlive its body, since case 1 takes only the body, so each use of a body
        // checks for it first.
        if (s->body()) {
          s->body()->setType(static_cast<BodyType>(random() % 3));
        }
        break;
      case 3:
        if (o->body()) {
          o->body()->setSensor(!o->body()->isSensor());
        }
        break;
      case 4:
        if (s->body()) {
          s->body()->setFilter({static_cast<std::uint16_t>(random() % 4 + 1), 0xFFFF, 0});
        }
        break;
      case 5:
        // Takes self and other as they came, so crates are also joined to the floor. The result is
        // null when a side has no body, and only real joints are kept.
        if (Joint* j = physics.newJoint(
                jointOf(types[random() % 6], self, other, {s->x(), s->y()}, {o->x(), o->y()}))) {
          joints.push_back(j);
        }
        break;
      case 6:
        if (!joints.empty()) {
          // The list keeps joints that have already been removed or lost a body, so calls on ended
          // joints are part of what is tried here.
          joints[random() % joints.size()]->remove();
        }
        break;
      case 7: {
        Ref<Rect> extra = display.newRect(stage(), s->x(), s->y() - 30, 10, 10);
        physics.addBody(*extra.get(), BodyType::Dynamic, {ElementDef{}});
        objects.push_back(extra);
        break;
      }
      case 8:
        o->translate(5, -5);
        break;
      case 9:
        if (s->body()) {
          s->body()->applyLinearImpulse({1, -2}, {s->x(), s->y()});
        }
        break;
      case 10:
        if (!joints.empty()) {
          joints[random() % joints.size()]->setLimitsEnabled(true);
        }
        break;
      case 11:
        s->removeSelf();
        break;
      default:
        if (s->body()) {
          s->body()->setLinearVelocity({0, -300});
        }
        break;
    }
  }

  void addCrate(int i) {
    // Neighbours are 12 apart but 16 wide; the seven heights, 40 apart, keep them from overlapping
    // at the start.
    Ref<DisplayObject> crate = box(20 + 12 * i, 100 + (i % 7) * 40, 16, 16, BodyType::Dynamic);
    objects.push_back(crate);
    crate->body()->setSleepingAllowed(false);
    // The Ref is captured by value because the local one is gone when addCrate returns, long
    // before the listener runs.
    crate->body()->addPreCollisionListener([this, crate](PreCollisionEvent& e) {
      if (random() % 4 == 0) {
        act(crate, e.other);
      }
      // Drawn separately from the action, so a contact may be disabled after its bodies have been
      // changed or removed.
      if (random() % 8 == 0) {
        e.disableContact();
      }
    });
    crate->body()->addCollisionListener([this, crate](const CollisionEvent& e) {
      if (random() % 2) {
        act(crate, e.other);
      }
    });
  }

  std::mt19937 random;
  Ref<Rect> floor;
  std::vector<Ref<DisplayObject>> objects;
  std::vector<Joint*> joints;
  int actions = 0;
};

TEST_F(ChaosTest, RandomChangesFromListenersNeverReachAnEngineAssertion) {
  for (unsigned round = 0; round < 8; ++round) {
    // The same engine decides whether listeners act and what they do, so the round number as seed
    // lets a failing round be repeated.
    random.seed(round);
    floor = box(500, 600, 1000, 20, BodyType::Static);
    for (int i = 0; i < 80; ++i) {
      addCrate(i);
    }
    run(300);
    std::size_t alive = floor->body() ? 1 : 0;
    for (const auto& o : objects) {
      // Counts from the objects' side, extras from case 7 included, skipping removed objects and
      // those left without a body. The world's own count must agree.
      alive += o && o->body() ? 1 : 0;
    }
    EXPECT_EQ(physics.counts().bodies, alive) << "round " << round;

    for (const auto& o : objects) {
      if (o) {
        o->removeSelf();
      }
    }
    floor->removeSelf();
    objects.clear();
    joints.clear();
    run(1);
    EXPECT_EQ(physics.counts().bodies, 0U);
    EXPECT_EQ(physics.counts().joints, 0U);
  }
  // Guards against passing because the listeners hardly did anything.
  EXPECT_GT(actions, 1000);
}

}  // namespace
}  // namespace physics_test
