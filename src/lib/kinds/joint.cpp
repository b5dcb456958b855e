// Joints between the bodies of two objects already built in the same layer. A joint whose
// objects are missing or have no bodies is an empty group without a joint.
#include <cstdio>

#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {
namespace {

std::optional<platform::JointType> jointType(const std::optional<std::string>& name) {
  if (name == "pivot") {
    return platform::JointType::Pivot;
  }
  if (name == "friction") {
    return platform::JointType::Friction;
  }
  if (name == "distance") {
    return platform::JointType::Distance;
  }
  if (name == "rope") {
    return platform::JointType::Rope;
  }
  if (name == "piston") {
    return platform::JointType::Piston;
  }
  if (name == "wheel") {
    return platform::JointType::Wheel;
  }
  return std::nullopt;
}

platform::Ref<platform::DisplayObject> viewNamed(const Layer& layer, const std::string& name) {
  for (const auto& o : layer.objects) {
    if (o->name == name) {
      return o->view;
    }
  }
  return {};
}

void configure(platform::Joint& joint, const JointDescription& j) {
  joint.setMotorSpeed(j.motorSpeed);
  joint.setLimitsEnabled(j.limitsEnabled);
  joint.setMotorEnabled(j.motorEnabled);
  if (j.limitsEnabled && j.limit1 && j.limit2) {
    joint.setLimits(*j.limit1, *j.limit2);
  }
}

}  // namespace

KindBuild buildJoint(const KindArgs& a) {
  if (!a.description.jointProps) {
    return {{}, false, false};
  }
  const auto& j = *a.description.jointProps;
  auto src = viewNamed(a.layer, j.srcObjectName);
  auto dst = viewNamed(a.layer, j.dstObjectName);
  if (a.helper.debug) {
    std::printf("%s joint \t%s\t%s\n", j.jointType.value_or("").c_str(),
                src ? src->name.c_str() : "", dst ? dst->name.c_str() : "");
  }
  // The group only holds the joint: it is neither placed nor drawn in the layer's group.
  auto& display = a.helper.services().display;
  auto group = display.newGroup(display.stage());
  const auto type = jointType(j.jointType);
  if (!type || !src || !dst) {
    return {group, false, false};
  }
  platform::JointDef def;
  def.type = *type;
  def.a = src;
  def.b = dst;
  def.anchorA = j.anchorA;
  def.anchorB = j.anchorB;
  if (j.paramA || j.paramB) {
    def.axis = {j.paramA.value_or(0), j.paramB.value_or(0)};
  }
  platform::Joint* joint = a.helper.services().physics.newJoint(def);
  if (!joint) {
    return {group, false, false};
  }
  configure(*joint, j);
  a.object.joint = joint;
  a.object.onRemove = [joint] { joint->remove(); };
  return {group, false, false};
}

}  // namespace lib
