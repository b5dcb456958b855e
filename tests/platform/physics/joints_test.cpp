// Each of the six joints holds its bodies the way it should, and outlives its bodies safely.

#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

double distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Vec2 at(const Ref<Rect>& r) { return {r->x(), r->y()}; }

// A static anchor and a dynamic bob 100 units to its right at the same height, made anew for each
// test. Tests without gravity switch it off before making their joint.
class JointTest : public PhysicsTest {
 protected:
  Ref<Rect> anchor = box(300, 100, 20, 20, BodyType::Static);
  Ref<Rect> bob = box(400, 100, 20, 20, BodyType::Dynamic);
};

TEST_F(JointTest, APivotSwingsTheBodyAroundItsAnchor) {
  Joint* j = physics.newJoint(jointOf(JointType::Pivot, anchor, bob, {300, 100}));
  ASSERT_NE(j, nullptr);
  run(60);
  EXPECT_NEAR(distance(at(bob), {300, 100}), 100, 1);
  EXPECT_GT(bob->y(), 150);  // it swung down
}

TEST_F(JointTest, APivotMotorTurnsTheBodyUpToItsLimit) {
  physics.setGravity({0, 0});
  // The pivot is at the bob's own centre, so the motor turns it on the spot. At 90 degrees a
  // second, 30 steps of 1/60 s give 45 degrees.
  Joint* j = physics.newJoint(jointOf(JointType::Pivot, anchor, bob, {400, 100}));
  j->setMotorSpeed(90);
  j->setMaxMotorForce(1000);
  j->setMotorEnabled(true);
  run(30);
  EXPECT_NEAR(bob->rotation(), 45, 2);
  EXPECT_NEAR(bob->x(), 400, 0.5);
  j->setLimits(60, 0);  // given the wrong way round: taken as 0 to 60
  j->setLimitsEnabled(true);
  // Only 15 degrees remain to the limit, about 10 steps, so the bob spends the rest of the second
  // pressed against it.
  run(60);
  EXPECT_NEAR(bob->rotation(), 60, 2);
  j->setLimitsEnabled(false);  // sleeping against its limit: must wake and go on
  // 20 steps at 90 degrees a second add 30, from 60 to 90.
  run(20);
  EXPECT_NEAR(bob->rotation(), 90, 2);
}

TEST_F(JointTest, ADistanceJointKeepsItsLengthAndASpringStretches) {
  // The distance between the two given points, 100, becomes the joint's length.
  physics.newJoint(jointOf(JointType::Distance, anchor, bob, {300, 100}, {400, 100}));
  run(90);
  EXPECT_NEAR(distance(at(bob), at(anchor)), 100, 1);

  auto spring = box(600, 200, 20, 20, BodyType::Dynamic);
  auto top = box(600, 100, 20, 20, BodyType::Static);
  Joint* s = physics.newJoint(jointOf(JointType::Distance, top, spring, {600, 100}, {600, 200}));
  // A frequency of 2 makes the joint springy: under 2400 units/s2 it sags about 2400 / (4 * pi)^2
  // = 15 units past its length of 100 even at rest, hence the lower bound of 110.
  s->setFrequency(2);
  s->setDampingRatio(0.5);
  double longest = 0;
  for (int i = 0; i < 120; ++i) {
    run(1);
    longest = std::max(longest, distance(at(spring), at(top)));
  }
  EXPECT_GT(longest, 110);
  EXPECT_LT(longest, 400);
}

TEST_F(JointTest, ARopeOnlyStopsTheBodiesFromParting) {
  Joint* rope = physics.newJoint(jointOf(JointType::Rope, anchor, bob, {300, 100}, {400, 100}));
  rope->setLength(150);
  // Four steps at 600 units a second bring the bob about 40 units closer, which a rigid joint
  // would prevent.
  bob->body()->setLinearVelocity({-600, 0});  // thrown towards the anchor: the rope goes slack
  run(4);
  EXPECT_LT(distance(at(bob), at(anchor)), 95);
  run(120);
  EXPECT_NEAR(distance(at(bob), at(anchor)), 150, 2);
}

TEST_F(JointTest, APistonSlidesOnlyAlongItsAxisWithinItsLimits) {
  Joint* p = physics.newJoint(jointOf(JointType::Piston, anchor, bob, {400, 100}, {}, {0, 1}));
  // Limits count from where the bodies were joined: along the axis (0, 1), gravity takes the bob
  // from y 100 to 150 and no further.
  p->setLimits(0, 50);
  p->setLimitsEnabled(true);
  bob->body()->setLinearVelocity({300, 0});
  run(60);
  EXPECT_NEAR(bob->x(), 400, 0.5);
  EXPECT_NEAR(bob->y(), 150, 1);
  EXPECT_NEAR(bob->rotation(), 0, 0.5);
}

TEST_F(JointTest, AWheelTurnsFreelyOnItsAxle) {
  physics.setGravity({0, 0});
  Joint* w = physics.newJoint(jointOf(JointType::Wheel, anchor, bob, {400, 100}, {}, {0, 1}));
  // 180 degrees a second for 30 steps is 90 degrees.
  w->setMotorSpeed(180);
  w->setMaxMotorForce(1000);
  w->setMotorEnabled(true);
  bob->body()->setLinearVelocity({300, 0});  // across the axis: held
  run(30);
  EXPECT_NEAR(bob->rotation(), 90, 5);
  EXPECT_NEAR(bob->x(), 400, 0.5);
}

TEST_F(JointTest, AFrictionJointSlowsTheBody) {
  physics.setGravity({0, 0});
  // The same speed without a joint, for comparison: with gravity off it keeps its 300, so the
  // bob's loss comes from the joint.
  auto free = box(400, 300, 20, 20, BodyType::Dynamic);
  Joint* f = physics.newJoint(jointOf(JointType::Friction, anchor, bob, {400, 100}));
  f->setMaxForce(20);
  bob->body()->setLinearVelocity({300, 0});
  free->body()->setLinearVelocity({300, 0});
  run(30);
  EXPECT_LT(bob->body()->linearVelocity().x, 150);
  EXPECT_NEAR(free->body()->linearVelocity().x, 300, 1);
}

TEST_F(JointTest, AJointWhoseBodyWentIsInvalidAndSafeToRemove) {
  Joint* j = physics.newJoint(jointOf(JointType::Pivot, anchor, bob, {300, 100}));
  EXPECT_EQ(physics.counts().joints, 1U);
  bob->removeSelf();
  EXPECT_FALSE(j->isValid());
  EXPECT_EQ(physics.counts().joints, 0U);
  // The pointer is still usable after the joint has ended; a setter and repeated removal must do
  // nothing.
  j->setMotorSpeed(10);
  j->remove();
  j->remove();
  run(2);

  auto other = box(500, 100, 20, 20, BodyType::Dynamic);
  Joint* k = physics.newJoint(jointOf(JointType::Rope, anchor, other, {300, 100}, {500, 100}));
  k->remove();
  k->remove();
  EXPECT_FALSE(k->isValid());
  run(60);
  EXPECT_GT(other->y(), 200);  // no longer held

  Ref<Rect> bodiless = display.newRect(stage(), 0, 0, 5, 5);
  // A joint needs a body on both sides, so an object without one gives null.
  EXPECT_EQ(physics.newJoint(jointOf(JointType::Pivot, anchor, bodiless, {0, 0})), nullptr);
}

}  // namespace
}  // namespace physics_test
