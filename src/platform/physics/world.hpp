#pragma once
// The inside of Physics: the engine's world, its bodies and joints, and the queue that keeps
// listeners away from the engine's assertions. While the engine steps (or while collision events
// are being delivered) every change that the engine forbids at that moment is queued and applied
// right after; destroying a body makes the engine report ended contacts at once, which are
// delivered in the same way.

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/footprint.hpp"
#include "platform/physics/physics.hpp"

namespace platform::physics {

class BodyImpl;
class JointImpl;

/// A collision waiting to be delivered once the step is over.
struct PendingCollision {
  CollisionEvent::Phase phase;
  BodyImpl* a;
  BodyImpl* b;
};

}  // namespace platform::physics

namespace platform {

struct Physics::World final : b2ContactListener, b2DestructionListener {
  World();
  ~World() override;

  /// Runs fn now when the engine allows it, else right after the step or the delivery under way.
  void defer(std::function<void()> fn);
  /// Delivers waiting collisions and applies queued changes until neither is left.
  void flush();
  [[nodiscard]] bool canChangeNow() const { return busy == 0 && !world.IsLocked(); }

  [[nodiscard]] b2Vec2 toMetres(Vec2 p) const;
  [[nodiscard]] Vec2 toUnits(b2Vec2 p) const;

  physics::BodyImpl* makeBody(DisplayObject& object, BodyType type,
                              const std::vector<ElementDef>& elements);
  /// Ends a body: its events stop at once, the engine's body goes when the engine allows.
  void endBody(physics::BodyImpl& body);
  void syncMovedObjects();
  void writeBackPositions();
  void freeOldBodies();
  void deliverCollisions();
  void countContact(b2Contact* contact, int change);

  // The engine's callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  b2World world{b2Vec2(0, 9.8F)};
  double scale = physics::kUnitsPerMetre;  ///< content units a metre
  bool running = false;
  int positionIterations = 8;
  int velocityIterations = 3;
  std::string drawMode = "normal";
  std::int64_t steps = 0;
  int busy = 0;
  bool writingBack = false;

  std::vector<std::unique_ptr<physics::BodyImpl>> bodies;
  /// Ended bodies, kept a while so that a stale Body pointer still answers harmlessly.
  std::vector<std::pair<std::int64_t, std::unique_ptr<physics::BodyImpl>>> ended;
  std::vector<std::unique_ptr<physics::JointImpl>> joints;
  std::vector<std::function<void()>> queue;
  std::vector<physics::PendingCollision> collisions;
  /// Touching element pairs for each pair of bodies, so that a body of several elements
  /// begins and ends one collision with another body, not one per element.
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching;
  std::uint64_t nextSerial = 1;
};

}  // namespace platform
