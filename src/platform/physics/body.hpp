#pragma once
// A body of the engine bound to one display object. Reading works at any moment; a change that
// the engine forbids during a step is queued by the world and applied right after it. Once the
// body has ended (its object removed, or the body removed) every call does nothing.

#include <box2d/b2_body.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/world.hpp"

namespace platform::physics {

class BodyImpl final : public Body {
 public:
  BodyImpl(Physics::World& world, DisplayObject& object, BodyType type, std::uint64_t serial);
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  /// Makes the engine's body and its elements (queued when the engine is stepping).
  void create(const std::vector<ElementDef>& elements);
  void destroyEngineBody();
  [[nodiscard]] b2Body* engineBody() const { return body_; }
  [[nodiscard]] bool hasEnded() const { return ended_; }
  void markEnded();
  /// The object, or null once it is removed or freed.
  [[nodiscard]] DisplayObject* object() const;
  [[nodiscard]] Ref<DisplayObject> objectRef() const { return {object_.lock()}; }
  void markMoved() { moved_ = true; }
  /// Moves the engine's body to its object when the object was moved. The sleeping bodies it
  /// now overlaps are woken; they are looked for only when `someAsleep`.
  void syncFromObject(const DisplayObject& object, bool someAsleep);
  void writeToObject();

  void notifyCollision(const CollisionEvent& event);
  void notifyPreCollision(PreCollisionEvent& event);

  // Body
  [[nodiscard]] BodyType type() const override { return type_; }
  void setType(BodyType type) override;
  void setSensor(bool sensor) override;
  [[nodiscard]] bool isSensor() const override { return sensor_; }
  void setFilter(const CollisionFilter& filter) override;
  void setFixedRotation(bool fixed) override;
  void setSleepingAllowed(bool allowed) override;
  void setBullet(bool bullet) override;
  void setGravityScale(double scale) override;
  void setLinearDamping(double d) override;
  void setAngularDamping(double d) override;
  [[nodiscard]] Vec2 linearVelocity() const override;
  void setLinearVelocity(Vec2 v) override;
  [[nodiscard]] double angularVelocity() const override;
  void setAngularVelocity(double degreesPerSecond) override;
  void applyLinearImpulse(Vec2 impulse, Vec2 point) override;
  void applyAngularImpulse(double impulse) override;
  [[nodiscard]] bool isAwake() const override;
  void setAwake(bool awake) override;
  [[nodiscard]] bool isActive() const override;
  int addCollisionListener(std::function<void(const CollisionEvent&)> fn) override;
  int addPreCollisionListener(std::function<void(PreCollisionEvent&)> fn) override;
  void removeListener(int id) override;

 private:
  struct Listener {
    int id;
    std::function<void(const CollisionEvent&)> collision;
    std::function<void(PreCollisionEvent&)> preCollision;
  };
  /// Stops a debug build at a call through Body after the body's end: the caller kept the
  /// pointer where it should have kept the object's Ref.
  void expectAlive() const;
  /// Applies fn to the engine's body now, or once it exists (it may still be queued).
  void now(std::function<void(b2Body&)> fn);
  /// Applies fn when the engine allows changes: now, or right after the step.
  void later(std::function<void(b2Body&)> fn);
  void wakeNeighbours(bool someAsleep);
  /// A copy of the listeners to go through, so that listeners may come and go meanwhile; its
  /// storage is kept between hearings, so that a step with contacts allocates nothing.
  std::vector<Listener> takeListeners();
  void giveBack(std::vector<Listener>&& copy);
  /// The body's listeners of an event, those that `member` holds, then the object's own.
  template <class Fn, class Event>
  void hears(Fn Listener::*member, Fn DisplayObject::Listener::*objectMember, Event& event);
  /// The object's own listeners of the event, those that `member` holds.
  template <class Fn, class Event>
  void objectHears(Fn DisplayObject::Listener::*member, Event& event);

  Physics::World& world_;
  std::uint64_t serial_;
  std::weak_ptr<DisplayObject> object_;
  b2Body* body_ = nullptr;
  BodyType type_;
  bool sensor_ = false;
  bool ended_ = false;
  bool moved_ = false;
  std::vector<Listener> listeners_;
  std::vector<Listener> spare_;
  int nextListener_ = 1;
};

/// The engine's body type for ours.
b2BodyType engineType(BodyType type);

/// Adds the fixtures of one element to the engine's body.
void addElement(Physics::World& world, b2Body& body, const DisplayObject& object,
                const ElementDef& element, bool sensor);

}  // namespace platform::physics
