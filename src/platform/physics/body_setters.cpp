// What a body's owner may change on it, and the readings it may take.

#include <box2d/b2_fixture.h>

#include <numbers>
#include <utility>

#include "platform/physics/body.hpp"

namespace platform::physics {

namespace {
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
}  // namespace

// Runs fn even during a step, so it is only for changes the engine accepts then; the others go
// through later().
void BodyImpl::now(std::function<void(b2Body&)> fn) {
  expectAlive();
  if (ended_) {
    return;
  }
  if (body_) {
    fn(*body_);
  } else {
    world_.defer([this, fn = std::move(fn)] {
      // Tested again because create() leaves body_ null when the object went away before its turn.
      if (body_) {
        fn(*body_);
      }
    });
  }
}

void BodyImpl::later(std::function<void(b2Body&)> fn) {
  expectAlive();
  if (ended_) {
    return;
  }
  world_.defer([this, fn = std::move(fn)] {
    // The body may end between the call and the moment the world runs this.
    if (body_ && !ended_) {
      fn(*body_);
    }
  });
}

void BodyImpl::setType(BodyType type) {
  expectAlive();
  if (ended_) {
    return;
  }
  // type() reports the new type at once, while the engine's body may keep the old one until the
  // step is over.
  type_ = type;
  // Box2D refuses SetType while the world is stepping.
  later([type](b2Body& b) { b.SetType(engineType(type)); });
}

void BodyImpl::setSensor(bool sensor) {
  expectAlive();
  if (ended_) {
    return;
  }
  sensor_ = sensor;
  later([sensor](b2Body& b) {
    // All fixtures get the same value, whatever each element asked for at creation: a body of one
    // solid and one sensor element becomes all sensor or all solid.
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      f->SetSensor(sensor);
    }
    // The engine updates contacts only where a body is awake, so a sleeping one would go on with
    // its old contacts.
    b.SetAwake(true);
  });
}

void BodyImpl::setFilter(const CollisionFilter& filter) {
  later([filter](b2Body& b) {
    b2Filter f;
    f.categoryBits = filter.categoryBits;
    f.maskBits = filter.maskBits;
    f.groupIndex = filter.groupIndex;
    for (b2Fixture* fx = b.GetFixtureList(); fx; fx = fx->GetNext()) {
      // SetFilterData also marks the fixture's existing contacts to be filtered again.
      fx->SetFilterData(f);
    }
  });
}

void BodyImpl::setFixedRotation(bool fixed) {
  later([fixed](b2Body& b) { b.SetFixedRotation(fixed); });
}

void BodyImpl::setSleepingAllowed(bool allowed) {
  // Forbidding sleep also wakes the body.
  now([allowed](b2Body& b) { b.SetSleepingAllowed(allowed); });
}

void BodyImpl::setBullet(bool bullet) {
  now([bullet](b2Body& b) { b.SetBullet(bullet); });
}

void BodyImpl::setGravityScale(double scale) {
  now([scale](b2Body& b) { b.SetGravityScale(static_cast<float>(scale)); });
}

void BodyImpl::setLinearDamping(double d) {
  now([d](b2Body& b) { b.SetLinearDamping(static_cast<float>(d)); });
}

void BodyImpl::setAngularDamping(double d) {
  now([d](b2Body& b) { b.SetAngularDamping(static_cast<float>(d)); });
}

Vec2 BodyImpl::linearVelocity() const {
  expectAlive();
  // Before the engine's body exists this reads zero, even if a velocity has been set and waits in
  // the queue.
  if (!body_ || ended_) {
    return {};
  }
  return world_.toUnits(body_->GetLinearVelocity());
}

void BodyImpl::setLinearVelocity(Vec2 v) {
  const b2Vec2 mv = world_.toMetres(v);
  now([mv](b2Body& b) { b.SetLinearVelocity(mv); });
}

double BodyImpl::angularVelocity() const {
  expectAlive();
  if (!body_ || ended_) {
    return 0;
  }
  // The engine counts in radians: pi per second reads as 180 degrees per second.
  return body_->GetAngularVelocity() * kDegreesPerRadian;
}

void BodyImpl::setAngularVelocity(double degreesPerSecond) {
  // The inverse of the reading above: 90 degrees per second becomes about 1.571 radians.
  const auto w = static_cast<float>(degreesPerSecond / kDegreesPerRadian);
  now([w](b2Body& b) { b.SetAngularVelocity(w); });
}

void BodyImpl::applyLinearImpulse(Vec2 impulse, Vec2 point) {
  // Only the point is converted to metres; the impulse reaches the engine unscaled, in the
  // engine's own units.
  const b2Vec2 i(static_cast<float>(impulse.x), static_cast<float>(impulse.y));
  const b2Vec2 p = world_.toMetres(point);
  // The last argument wakes the body; Box2D drops an impulse on a sleeping one otherwise.
  now([i, p](b2Body& b) { b.ApplyLinearImpulse(i, p, true); });
}

void BodyImpl::applyAngularImpulse(double impulse) {
  now([impulse](b2Body& b) { b.ApplyAngularImpulse(static_cast<float>(impulse), true); });
}

bool BodyImpl::isAwake() const {
  expectAlive();
  return body_ && !ended_ && body_->IsAwake();
}

void BodyImpl::setAwake(bool awake) {
  now([awake](b2Body& b) { b.SetAwake(awake); });
}

bool BodyImpl::isActive() const {
  expectAlive();
  // Active means enabled in the engine, so a sleeping body still counts; one not yet created does
  // not.
  return body_ && !ended_ && body_->IsEnabled();
}

}  // namespace platform::physics
