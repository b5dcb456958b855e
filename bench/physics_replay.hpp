#pragma once
// The game's physics, seen from the engine's side. While recording, every step of the engine
// that the game takes is noted: the bodies made and destroyed since the step before, the bodies
// the game moved, the velocities it set, type and sensor changes, and the contacts it disabled
// in that step. A bare world replays the notes: it is built from the same bodies and, tick by
// tick, moves and steps them in the same way, with no display, rules or listeners of the game.
//
// The hooks sit on the engine's entry points through the linker (see CMakeLists.txt), so the
// game runs unchanged.

#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

struct FixtureCopy {
  std::shared_ptr<b2Shape> shape;
  float friction = 0, restitution = 0, density = 0;
  bool sensor = false;
  b2Filter filter;
};

struct BodyCopy {
  int id = 0;
  b2BodyDef def;
  std::vector<FixtureCopy> fixtures;
};

struct BodyMotion {
  int id = 0;
  b2Vec2 velocity;
  float angularVelocity = 0;
};

struct BodyChange {
  int id = 0;
  b2BodyType type = b2_staticBody;
  bool sensor = false;
};

struct StepNotes {
  std::vector<BodyCopy> created;
  std::vector<int> destroyed;
  std::vector<std::pair<int, b2Transform>> moved;
  std::vector<BodyChange> changed;
  std::vector<BodyMotion> motions;            // every body that can move, before the step
  std::vector<std::pair<int, int>> disabled;  // body pairs, lower id first, sorted
  std::vector<std::pair<int, b2Vec2>> after;  // dynamic bodies' positions after the step
  int velocityIterations = 8, positionIterations = 3;
  float dt = 1.0F / 60;
};

struct Recording {
  std::vector<StepNotes> steps;
  b2Vec2 gravity;
};

/// Notes every step of the game's world until stopRecording; the world is the one that steps
/// first after this call.
void startRecording(Recording& into);
void stopRecording();

/// A world of the recorded bodies, replayed step by step.
class BareWorld final : public b2ContactListener {
 public:
  explicit BareWorld(const Recording& recording);
  /// Applies the next step's notes and steps; false once every step is replayed.
  bool step();
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  [[nodiscard]] int bodyCount() const { return world_.GetBodyCount(); }
  /// The position of a recorded body, to compare with the game's.
  [[nodiscard]] b2Vec2 position(int id) const;
  /// The farthest that a dynamic body of the last step replayed lies from where the game had it.
  [[nodiscard]] float drift() const;

 private:
  void create(const BodyCopy& copy);

  const Recording& recording_;
  b2World world_;
  std::vector<b2Body*> bodies_;  // by id
  std::size_t next_ = 0;
  const StepNotes* current_ = nullptr;
};

}  // namespace bench
