// Contacts: the engine reports them during the step; pre-collisions are answered at once (a
// contact can only be disabled then), collisions wait until the step is over.

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/physics/body.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/world.hpp"

namespace platform {

using physics::BodyImpl;

namespace {

BodyImpl* bodyOf(b2Fixture* f) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer, not a pointer
  return reinterpret_cast<BodyImpl*>(f->GetBody()->GetUserData().pointer);
}

}  // namespace

void Physics::World::countContact(b2Contact* contact, int change) {
  BodyImpl* a = bodyOf(contact->GetFixtureA());
  BodyImpl* b = bodyOf(contact->GetFixtureB());
  if (!a || !b) {
    return;
  }
  // Keyed by the bodies' order of making, so that nothing depends on where they lie in memory.
  const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a->serial(), b->serial());
  int& n = touching[key];
  n += change;
  if (n == 1 && change > 0) {
    collisions.push_back({CollisionEvent::Phase::Began, a, b});
  }
  if (n <= 0) {
    if (n == 0) {
      collisions.push_back({CollisionEvent::Phase::Ended, a, b});
    }
    touching.erase(key);
  }
}

void Physics::World::BeginContact(b2Contact* contact) { countContact(contact, +1); }
void Physics::World::EndContact(b2Contact* contact) { countContact(contact, -1); }

void Physics::World::PreSolve(b2Contact* contact, const b2Manifold*) {
  BodyImpl* a = bodyOf(contact->GetFixtureA());
  BodyImpl* b = bodyOf(contact->GetFixtureB());
  if (!a || !b || a->hasEnded() || b->hasEnded() || !a->object() || !b->object()) {
    contact->SetEnabled(false);  // an ended body is already out of the world for its users
    return;
  }
  PreCollisionEvent forA{a->objectRef(), b->objectRef()};
  a->notifyPreCollision(forA);
  PreCollisionEvent forB{b->objectRef(), a->objectRef()};
  if (!b->hasEnded()) {
    b->notifyPreCollision(forB);
  }
  if (forA.disabled || forB.disabled || a->hasEnded() || b->hasEnded()) {
    contact->SetEnabled(false);
  }
}

/// Each side hears of the collision while both objects are there; a side whose body has ended
/// hears nothing more, and a collision with an object already removed is not reported.
void Physics::World::deliverCollisions() {
  auto pending = std::move(collisions);
  collisions.clear();
  for (const physics::PendingCollision& c : pending) {
    for (int side = 0; side < 2; ++side) {
      BodyImpl* self = side == 0 ? c.a : c.b;
      BodyImpl* other = side == 0 ? c.b : c.a;
      if (self->hasEnded() || !self->object() || !other->object()) {
        continue;
      }
      if (c.phase == CollisionEvent::Phase::Began && other->hasEnded()) {
        continue;
      }
      self->notifyCollision({c.phase, self->objectRef(), other->objectRef()});
    }
  }
}

void Physics::World::SayGoodbye(b2Joint* joint) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): as in bodyOf
  auto* impl = reinterpret_cast<physics::JointImpl*>(joint->GetUserData().pointer);
  if (impl) {
    impl->forget();
  }
}

}  // namespace platform
