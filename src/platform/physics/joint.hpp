#pragma once
// A joint between two bodies. Its settings are kept here and handed to the engine's joint once
// it exists (a joint made during a step is created right after it), and whenever they change.
// When either body ends, the engine drops the joint and this one becomes invalid.

#include <box2d/b2_joint.h>

#include <utility>

#include "platform/physics/world.hpp"

namespace platform::physics {

class JointImpl final : public Joint {
 public:
  JointImpl(Physics::World& world, JointDef def) : world_(world), def_(std::move(def)) {}

  /// Makes the engine's joint (queued during a step).
  void create();
  /// The engine's joint is gone (its body was destroyed, or the world is closing).
  void forget();

  [[nodiscard]] JointType type() const override { return def_.type; }
  void setMotorEnabled(bool on) override;
  void setMotorSpeed(double speed) override;
  void setMaxMotorForce(double force) override;
  void setLimitsEnabled(bool on) override;
  void setLimits(double lower, double upper) override;
  void setMaxForce(double force) override;
  void setMaxTorque(double torque) override;
  void setLength(double length) override;
  void setFrequency(double hz) override;
  void setDampingRatio(double ratio) override;
  [[nodiscard]] bool isValid() const override { return state_ != State::Gone; }
  void remove() override;

 private:
  enum class State { Pending, Live, Gone };
  struct Settings {
    bool motor = false;
    double motorSpeed = 0;
    double maxMotorForce = 1000;
    bool limits = false;
    double lower = 0, upper = 0;
    double maxForce = 0, maxTorque = 0;
    double length = -1;  ///< negative: the distance at creation
    double frequency = 0, dampingRatio = 0;
  };
  b2Joint* makeEngineJoint(b2Body& a, b2Body& b);
  /// Hands the settings to the engine's joint, when there is one.
  void apply();
  void applySpring();

  Physics::World& world_;
  JointDef def_;
  Settings s_;
  State state_ = State::Pending;
  b2Joint* joint_ = nullptr;
};

}  // namespace platform::physics
