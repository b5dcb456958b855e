/*
 * Puts the public physics calls on top of one World, which holds the engine's world, the bodies,
 * the joints and the settings. Setters mostly store values that step() reads later. Each step()
 * first tidies up bodies and takes in moved objects, then advances the engine by a fixed time and
 * writes positions back, and flushes last.
 */
#include "platform/physics/physics.hpp"

#include <box2d/b2_fixture.h>

#include "platform/physics/body.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/world.hpp"
#include "platform/tick.hpp"

namespace platform {

using physics::BodyImpl;

namespace {
constexpr float kStepSeconds = 1.0F / kTicksPerSecond;
}  // namespace

Physics::Physics() : world_(std::make_unique<World>()) {}
// Defined where World is a complete type, as unique_ptr needs to delete it.
Physics::~Physics() = default;

void Physics::start() { world_->running = true; }
void Physics::pause() { world_->running = false; }
bool Physics::isRunning() const { return world_->running; }

void Physics::setGravity(Vec2 g) {
  // Gravity goes to the engine unchanged, in metres per second squared; the scale does not apply.
  world_->world.SetGravity(b2Vec2(static_cast<float>(g.x), static_cast<float>(g.y)));
}

Vec2 Physics::gravity() const {
  const b2Vec2 g = world_->world.GetGravity();
  return {g.x, g.y};
}

void Physics::setScale(double unitsPerMetre) {
  // The scale is a divisor, so zero and negative values are ignored and the old one stays.
  if (unitsPerMetre > 0) {
    world_->scale = unitsPerMetre;
  }
}

double Physics::scale() const { return world_->scale; }

void Physics::setIterations(int position, int velocity) {
  world_->positionIterations = std::max(position, 1);
  world_->velocityIterations = std::max(velocity, 1);
}

void Physics::setDrawMode(const std::string& mode) { world_->drawMode = mode; }
const std::string& Physics::drawMode() const { return world_->drawMode; }

Body* Physics::addBody(DisplayObject& object, BodyType type,
                       const std::vector<ElementDef>& elements) {
  if (object.body() || object.isRemoved() || elements.empty()) {
    return nullptr;
  }
  return world_->makeBody(object, type, elements);
}

void Physics::removeBody(DisplayObject& object) {
  if (auto* body = dynamic_cast<BodyImpl*>(object.body())) {
    world_->endBody(*body);
  }
}

Joint* Physics::newJoint(const JointDef& def) {
  const DisplayObject* a = def.a.get();
  const DisplayObject* b = def.b.get();
  if (!a || !b || !a->body() || !b->body() || a == b) {
    return nullptr;
  }
  auto joint = std::make_unique<physics::JointImpl>(*world_, def);
  physics::JointImpl* j = joint.get();
  // The world's list owns the joint before create() queues a call holding its address; the caller
  // gets a plain pointer.
  world_->joints.push_back(std::move(joint));
  j->create();
  return j;
}

void Physics::step() {
  World& w = *world_;
  w.freeOldBodies();
  w.syncMovedObjects();
  // A paused world still frees old bodies and syncs moved objects, but counts no step.
  if (!w.running) {
    return;
  }
  ++w.steps;
  // The engine takes velocity iterations first, the reverse of setIterations.
  w.world.Step(kStepSeconds, w.velocityIterations, w.positionIterations);
  w.writeBackPositions();
  w.flush();
}

PhysicsCounts Physics::counts() const {
  PhysicsCounts c;
  for (const auto& b : world_->bodies) {
    c.bodies += b->hasEnded() ? 0 : 1;
    // An ended body can still be in the list, and a body may have no engine body, so both are
    // checked.
    if (const b2Body* engine = b->engineBody(); engine && !b->hasEnded()) {
      for (const b2Fixture* f = engine->GetFixtureList(); f; f = f->GetNext()) {
        ++c.fixtures;
      }
    }
  }
  for (const auto& j : world_->joints) {
    c.joints += j->isValid() ? 1 : 0;
  }
  return c;
}

}  // namespace platform
