/*
 * Makes and destroys the engine's joint behind a JointImpl, which moves from Pending to Live to
 * Gone, or straight to Gone when it can't be made. Both making and destroying go through the
 * world's defer, because the engine forbids them during a step. The queued calls therefore check
 * the state and pointer again when they run. Settings stored in the meantime reach the engine
 * through apply().
 */
#include "platform/physics/joint.hpp"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "platform/physics/body.hpp"

namespace platform::physics {

namespace {

b2Body* engineBodyOf(const Ref<DisplayObject>& ref) {
  DisplayObject* o = ref.get();
  auto* body = o ? dynamic_cast<BodyImpl*>(o->body()) : nullptr;
  return body && !body->hasEnded() ? body->engineBody() : nullptr;
}

// Normalize returns 0 for an axis too short to have a direction, which then becomes the x axis;
// (3, 4) becomes (0.6, 0.8).
b2Vec2 unitAxis(Vec2 axis) {
  b2Vec2 a(static_cast<float>(axis.x), static_cast<float>(axis.y));
  return a.Normalize() > 0 ? a : b2Vec2(1, 0);
}

template <class Def>
b2Joint* build(b2World& world, Def& def, bool collide) {
  def.collideConnected = collide;
  return world.CreateJoint(&def);
}

}  // namespace

void JointImpl::create() {
  if (def_.type == JointType::Wheel) {
    // Set before anything is queued, so that a caller's own spring settings, which come later,
    // win.
    s_.frequency = 2, s_.dampingRatio = 0.7;
  }
  world_.defer([this] {
    b2Body* a = engineBodyOf(def_.a);
    b2Body* b = engineBodyOf(def_.b);
    // By now remove() may have been called or a body may have ended; the engine also refuses to
    // join a body to itself.
    if (state_ != State::Pending || !a || !b || a == b) {
      state_ = State::Gone;
      return;
    }
    joint_ = makeEngineJoint(*a, *b);
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    state_ = State::Live;
    // Does nothing unless the state is Live and the pointer set, so it comes last.
    apply();
  });
}

b2Joint* JointImpl::makeEngineJoint(b2Body& a, b2Body& b) {
  b2World& w = world_.world;
  const b2Vec2 anchorA = world_.toMetres(def_.anchorA);
  const b2Vec2 anchorB = world_.toMetres(def_.anchorB);
  switch (def_.type) {
    case JointType::Pivot: {
      b2RevoluteJointDef d;
      d.Initialize(&a, &b, anchorA);
      return build(w, d, def_.collideConnected);
    }
    case JointType::Friction: {
      b2FrictionJointDef d;
      d.Initialize(&a, &b, anchorA);
      return build(w, d, def_.collideConnected);
    }
    case JointType::Distance:
    case JointType::Rope: {
      b2DistanceJointDef d;
      d.Initialize(&a, &b, anchorA, anchorB);
      // Stored in content units: anchors 2 m apart at a scale of 30 give 60. Left negative, the
      // length would be raised by apply() to the linear slop.
      if (s_.length < 0) {
        s_.length = d.length * world_.scale;
      }
      return build(w, d, def_.collideConnected);
    }
    case JointType::Piston: {
      b2PrismaticJointDef d;
      d.Initialize(&a, &b, anchorA, unitAxis(def_.axis));
      return build(w, d, def_.collideConnected);
    }
    case JointType::Wheel: {
      b2WheelJointDef d;
      d.Initialize(&a, &b, anchorA, unitAxis(def_.axis));
      return build(w, d, def_.collideConnected);
    }
  }
  return nullptr;
}

void JointImpl::forget() {
  joint_ = nullptr;
  state_ = State::Gone;
}

void JointImpl::remove() {
  if (state_ == State::Gone) {
    return;
  }
  // Marked at once, so a creation still queued gives up and a second call returns early.
  state_ = State::Gone;
  world_.defer([this] {
    // Empty if the joint was never made, or if forget() ran first because the engine had already
    // dropped it.
    if (!joint_) {
      return;
    }
    b2Joint* j = joint_;
    joint_ = nullptr;
    world_.world.DestroyJoint(j);
  });
}

}  // namespace platform::physics
