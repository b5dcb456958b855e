// A joint's motor, limits, forces and spring, kept and handed to the engine's joint.

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <algorithm>
#include <numbers>

#include "platform/physics/joint.hpp"

namespace platform::physics {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

float f(double v) { return static_cast<float>(v); }

}  // namespace

void JointImpl::setMotorEnabled(bool on) { s_.motor = on, apply(); }
void JointImpl::setMotorSpeed(double speed) { s_.motorSpeed = speed, apply(); }
void JointImpl::setMaxMotorForce(double force) { s_.maxMotorForce = force, apply(); }
void JointImpl::setLimitsEnabled(bool on) { s_.limits = on, apply(); }
void JointImpl::setMaxForce(double force) { s_.maxForce = force, apply(); }
void JointImpl::setMaxTorque(double torque) { s_.maxTorque = torque, apply(); }
void JointImpl::setLength(double length) { s_.length = std::max(length, 0.0), apply(); }
void JointImpl::setFrequency(double hz) { s_.frequency = std::max(hz, 0.0), apply(); }
void JointImpl::setDampingRatio(double ratio) { s_.dampingRatio = std::max(ratio, 0.0), apply(); }

void JointImpl::setLimits(double lower, double upper) {
  s_.lower = std::min(lower, upper);  // the engine aborts on a lower limit above the upper
  s_.upper = std::max(lower, upper);
  apply();
}

// Every setter here only stores values and wakes the bodies, which the engine allows at any
// moment, so the joint is changed at once even during a step.
void JointImpl::apply() {
  if (state_ != State::Live || !joint_) {
    return;
  }
  const double metres = 1 / world_.scale;
  switch (def_.type) {
    case JointType::Pivot: {
      auto* j = static_cast<b2RevoluteJoint*>(joint_);
      j->EnableMotor(s_.motor);
      j->SetMotorSpeed(f(s_.motorSpeed * kRadiansPerDegree));
      j->SetMaxMotorTorque(f(s_.maxMotorForce));
      j->EnableLimit(s_.limits);
      j->SetLimits(f(s_.lower * kRadiansPerDegree), f(s_.upper * kRadiansPerDegree));
      break;
    }
    case JointType::Piston: {
      auto* j = static_cast<b2PrismaticJoint*>(joint_);
      j->EnableMotor(s_.motor);
      j->SetMotorSpeed(f(s_.motorSpeed * metres));
      j->SetMaxMotorForce(f(s_.maxMotorForce));
      j->EnableLimit(s_.limits);
      j->SetLimits(f(s_.lower * metres), f(s_.upper * metres));
      break;
    }
    case JointType::Wheel: {
      auto* j = static_cast<b2WheelJoint*>(joint_);
      j->EnableMotor(s_.motor);
      j->SetMotorSpeed(f(s_.motorSpeed * kRadiansPerDegree));
      j->SetMaxMotorTorque(f(s_.maxMotorForce));
      j->EnableLimit(s_.limits);
      j->SetLimits(f(s_.lower * metres), f(s_.upper * metres));
      applySpring();
      break;
    }
    case JointType::Friction: {
      auto* j = static_cast<b2FrictionJoint*>(joint_);
      j->SetMaxForce(f(s_.maxForce));
      j->SetMaxTorque(f(s_.maxTorque));
      break;
    }
    case JointType::Distance:
    case JointType::Rope: {
      auto* j = static_cast<b2DistanceJoint*>(joint_);
      const float length = f(std::max(s_.length * metres, double(b2_linearSlop)));
      const bool spring = def_.type == JointType::Distance && s_.frequency > 0;
      j->SetLength(length);
      // A rope only keeps the bodies from parting further; a spring may stretch both ways.
      // The engine clamps each bound to the other, so the upper one is opened first.
      j->SetMaxLength(1e6F);
      j->SetMinLength(def_.type == JointType::Rope || spring ? 0 : length);
      j->SetMaxLength(spring ? 1e6F : length);
      applySpring();
      break;
    }
  }
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void JointImpl::applySpring() {
  float stiffness = 0, damping = 0;
  if (def_.type != JointType::Rope && s_.frequency > 0) {
    b2LinearStiffness(stiffness, damping, f(s_.frequency), f(s_.dampingRatio), joint_->GetBodyA(),
                      joint_->GetBodyB());
  }
  if (def_.type == JointType::Wheel) {
    auto* j = static_cast<b2WheelJoint*>(joint_);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  } else {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  }
}

}  // namespace platform::physics
