#pragma once
// A display and a world at 30 units a metre with the play scene's gravity, and small makers.

#include <gtest/gtest.h>

#include "platform/display/display.hpp"
#include "platform/physics/physics.hpp"

namespace physics_test {

using namespace platform;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    physics.setScale(30);
    physics.setGravity({0, 80});
    physics.start();
  }

  Group& stage() { return display.stage(); }
  /// A rectangle centred at (x, y) with one box element of its size.
  Ref<Rect> box(double x, double y, double w, double h, BodyType type, ElementDef e = {}) {
    Ref<Rect> r = display.newRect(stage(), x, y, w, h);
    physics.addBody(*r.get(), type, {e});
    return r;
  }
  static ElementDef filtered(std::uint16_t category, std::uint16_t mask, std::int16_t group = 0) {
    ElementDef e;
    e.filter = CollisionFilter{category, mask, group};
    return e;
  }
  static JointDef jointOf(JointType type, Ref<DisplayObject> a, Ref<DisplayObject> b, Vec2 anchorA,
                          Vec2 anchorB = {}, Vec2 axis = {1, 0}) {
    JointDef def;
    def.type = type, def.a = a, def.b = b;
    def.anchorA = anchorA, def.anchorB = anchorB, def.axis = axis;
    return def;
  }
  /// Runs n physics steps, freeing removed objects after each as the host's tick does.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      physics.step();
      display.tick(1000.0 / 60);
    }
  }

  Display display{"assets"};
  Physics physics;
};

}  // namespace physics_test
