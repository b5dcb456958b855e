#pragma once
// Rigid-body physics in content units. One world serves every scene. A body belongs to one
// display object and follows it: the physics step writes the object's position and rotation,
// and moving the object moves the body. Bodies are placed by the object's position in its
// parent's coordinates (groups that hold bodies are not moved relative to one another).
//
// Nothing a listener does can break the step: removing an object, changing a body's type,
// sensor flag or filter, or making a body or a joint, inside a collision or pre-collision
// listener, is applied right after the step. Pre-collisions are heard during the step (it is the
// only moment a contact can be disabled); collisions are heard once the step is over and the
// objects have their new positions. A removed object's body hears nothing more from that moment,
// and a body of several elements begins and ends one collision with another body, not one for
// each pair of elements.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/object.hpp"

namespace platform {

enum class BodyType { Static, Dynamic, Kinematic };

/// Two elements meet when each one's category shares a bit with the other's mask; elements of
/// one positive group always meet, of one negative group never.
struct CollisionFilter {
  std::uint16_t categoryBits = 1;
  std::uint16_t maskBits = 0xFFFF;
  std::int16_t groupIndex = 0;

  /// Whether elements of these two filters meet, as the physics pairs them.
  [[nodiscard]] bool meets(const CollisionFilter& other) const {
    if (groupIndex == other.groupIndex && groupIndex != 0) {
      return groupIndex > 0;
    }
    return (maskBits & other.categoryBits) != 0 && (other.maskBits & categoryBits) != 0;
  }
  friend auto operator<=>(const CollisionFilter&, const CollisionFilter&) = default;
};

/// One element of a body, placed around the object's position (its anchor point). A Box with no
/// size covers the object as drawn when the body is made (its own box under its own scale); a
/// Circle of radius 0 has half the object's width. Radii and outlines are taken as given. A
/// Polygon may be concave or flat: it is cut into pieces the engine accepts (a flat one becomes
/// an edge).
struct ElementDef {
  enum class Kind { Box, Circle, Polygon, Edge };
  Kind kind = Kind::Box;
  double density = 1;
  double friction = 0.3;
  double bounce = 0;
  std::optional<CollisionFilter> filter;  ///< absent: the engine's default
  bool isSensor = false;
  double radius = 0;            ///< Circle
  std::optional<Vec2> boxSize;  ///< Box of another size than the object's
  Vec2 boxOffset;               ///< Box centred away from the object's position
  std::vector<Vec2> outline;    ///< Polygon (any winding, cleaned) or Edge chain
};

struct CollisionEvent {
  enum class Phase { Began, Ended };
  Phase phase = Phase::Began;
  Ref<DisplayObject> self;
  Ref<DisplayObject> other;
};

struct PreCollisionEvent {
  Ref<DisplayObject> self;
  Ref<DisplayObject> other;
  /// Disables the contact for this step only; a one-way contact is disabled in every step.
  void disableContact() { disabled = true; }
  bool disabled = false;
};

/// A body is reached through its object (DisplayObject::body()). Holding the object's Ref is the
/// way to refer to a body later: calling a Body pointer kept past the body's end is the caller's
/// error, which a debug build stops at; a release build lets the call do nothing for a while.
/// Velocities are in content units and degrees a second; impulses and forces are in the engine's
/// own units (kilograms, metres, seconds).
class Body {
 public:
  virtual ~Body() = default;
  [[nodiscard]] virtual BodyType type() const = 0;
  virtual void setType(BodyType type) = 0;
  virtual void setSensor(bool sensor) = 0;
  [[nodiscard]] virtual bool isSensor() const = 0;
  /// The filter of every element.
  virtual void setFilter(const CollisionFilter& filter) = 0;
  virtual void setFixedRotation(bool fixed) = 0;
  virtual void setSleepingAllowed(bool allowed) = 0;
  virtual void setBullet(bool bullet) = 0;
  virtual void setGravityScale(double scale) = 0;
  virtual void setLinearDamping(double d) = 0;
  virtual void setAngularDamping(double d) = 0;
  [[nodiscard]] virtual Vec2 linearVelocity() const = 0;  ///< content units a second
  virtual void setLinearVelocity(Vec2 v) = 0;
  [[nodiscard]] virtual double angularVelocity() const = 0;  ///< degrees a second
  virtual void setAngularVelocity(double degreesPerSecond) = 0;
  /// Point in the objects' parent coordinates, as the object's position is.
  virtual void applyLinearImpulse(Vec2 impulse, Vec2 point) = 0;
  virtual void applyAngularImpulse(double impulse) = 0;
  [[nodiscard]] virtual bool isAwake() const = 0;
  virtual void setAwake(bool awake) = 0;
  [[nodiscard]] virtual bool isActive() const = 0;

  /// Listeners live as long as the body; the id removes one earlier.
  virtual int addCollisionListener(std::function<void(const CollisionEvent&)> fn) = 0;
  virtual int addPreCollisionListener(std::function<void(PreCollisionEvent&)> fn) = 0;
  /// Also after the body's end, when it does nothing: what listened may be cleaned up at any time.
  virtual void removeListener(int id) = 0;
};

enum class JointType { Pivot, Friction, Distance, Rope, Piston, Wheel };

/// A joint between the bodies of two objects. Anchors and axes are in the objects' common
/// parent coordinates, as the objects' positions are.
struct JointDef {
  JointType type = JointType::Pivot;
  Ref<DisplayObject> a;
  Ref<DisplayObject> b;
  Vec2 anchorA;     ///< pivot, friction, piston, wheel: the one anchor; distance, rope: A's
  Vec2 anchorB;     ///< distance, rope: B's anchor
  Vec2 axis{1, 0};  ///< piston, wheel
  bool collideConnected = false;
};

class Joint {
 public:
  virtual ~Joint() = default;
  [[nodiscard]] virtual JointType type() const = 0;
  virtual void setMotorEnabled(bool on) = 0;
  virtual void setMotorSpeed(double speed) = 0;  ///< degrees or content units a second
  virtual void setMaxMotorForce(double force) = 0;
  virtual void setLimitsEnabled(bool on) = 0;
  /// Rotation limits in degrees (pivot) or translation limits in content units (piston, wheel).
  virtual void setLimits(double lower, double upper) = 0;
  virtual void setMaxForce(double force) = 0;  ///< friction joints
  virtual void setMaxTorque(double torque) = 0;
  virtual void setLength(double length) = 0;  ///< distance, rope
  virtual void setFrequency(double hz) = 0;   ///< distance
  virtual void setDampingRatio(double ratio) = 0;
  [[nodiscard]] virtual bool isValid() const = 0;  ///< false once either body is gone
  /// Removing a joint twice, or after one of its bodies went, does nothing.
  virtual void remove() = 0;
};

struct PhysicsCounts {
  std::size_t bodies = 0;
  std::size_t joints = 0;
  std::size_t fixtures = 0;  ///< the pieces that the engine holds of the bodies
};

class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  void start();
  void pause();
  [[nodiscard]] bool isRunning() const;
  void setGravity(Vec2 g);  ///< metres a second squared
  [[nodiscard]] Vec2 gravity() const;
  /// Set before making bodies: a body keeps the size it was made at.
  void setScale(double unitsPerMetre);
  [[nodiscard]] double scale() const;
  void setIterations(int position, int velocity);
  void setDrawMode(const std::string& mode);  ///< "normal", "debug", "hybrid"
  [[nodiscard]] const std::string& drawMode() const;

  /// Gives the object a body of the given elements (at least one). An object that has a body
  /// gets no second one; the result is then null.
  Body* addBody(DisplayObject& object, BodyType type, const std::vector<ElementDef>& elements);
  /// Removes the object's body (also done when the object is removed).
  void removeBody(DisplayObject& object);
  /// A joint between two objects' bodies, or null when either has none.
  Joint* newJoint(const JointDef& def);

  /// One step of 1/60 s when running: syncs bodies from moved objects, steps, writes positions
  /// back, delivers collisions, then applies what listeners asked for.
  void step();
  [[nodiscard]] PhysicsCounts counts() const;

  /// The engine's side, known only inside the physics folder.
  struct World;

 private:
  std::unique_ptr<World> world_;
};

}  // namespace platform
