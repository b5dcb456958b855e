/*
 * Turns local bone poses into world transforms, and those into the placement of each slot's
 * attachment. The pose and the shown attachments start from the shared data and may then be
 * changed freely. World transforms are cached: after a pose change `placement` gives old positions
 * until `updateWorldTransform` runs, whereas a changed attachment counts at the next `placement`
 * call.
 */
#include "platform/skeleton/skeleton.hpp"

#include <cmath>
#include <numbers>

namespace platform::skeleton {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Affine Affine::of(const BonePose& pose) {
  const float cos = std::cos(pose.rotation * kRadians);
  const float sin = std::sin(pose.rotation * kRadians);
  // Scale acts before rotation. With rotation 90, scaleX 2 and scaleY 1, (1, 0) goes to (0, 2),
  // which is clockwise because y grows downward.
  return {
      cos * pose.scaleX, -sin * pose.scaleY, sin * pose.scaleX, cos * pose.scaleY, pose.x, pose.y};
}

// The right-hand map is applied first, so parent * local takes a point from the child's frame to
// the parent's parent frame.
Affine Affine::operator*(const Affine& local) const {
  return {a * local.a + b * local.c, a * local.b + b * local.d,     c * local.a + d * local.c,
          c * local.b + d * local.d, a * local.x + b * local.y + x, c * local.x + d * local.y + y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      pose_(data_->bones().size()),
      world_(data_->bones().size()),
      attachments_(data_->slots().size()) {
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

BonePose Skeleton::setupPose(int bone) const {
  const BoneData& setup = data_->bones()[bone];
  return {setup.x, setup.y, setup.rotation, setup.scaleX, setup.scaleY};
}

void Skeleton::setBonesToSetupPose() {
  for (std::size_t i = 0; i < pose_.size(); ++i) {
    pose_[i] = setupPose(static_cast<int>(i));
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < attachments_.size(); ++i) {
    attachments_[i] = data_->slots()[i].setupAttachment;
  }
}

// The index is stored unchecked; it must lie within this slot's attachments, because `placement`
// subscripts them with it.
void Skeleton::setSlotAttachment(int slot, std::optional<int> attachment) {
  attachments_[slot] = attachment;
}

void Skeleton::updateWorldTransform() {
  // Parents precede their children in the data, so one pass in order suffices.
  const auto& bones = data_->bones();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Affine local = Affine::of(pose_[i]);
    world_[i] = bones[i].parent ? world_[*bones[i].parent] * local : local;
  }
}

Placement Skeleton::placement(int slot) const {
  const SlotData& data = data_->slots()[slot];
  Placement result;
  if (!attachments_[slot]) {
    return result;
  }
  const RegionAttachment& region = data.attachments[*attachments_[slot]];
  // A region has no scale of its own, hence the two ones; its offset and rotation are taken in the
  // bone's frame.
  const Affine m = world_[data.bone] * Affine::of({region.x, region.y, region.rotation, 1, 1});
  result.attachment = &region;
  result.x = m.x;
  result.y = m.y;
  result.rotation = std::atan2(m.c, m.a) / kRadians;
  result.scaleX = std::hypot(m.a, m.c);
  // The determinant over scaleX keeps the sign of a mirror: a = 2, d = -3, b = c = 0 gives scaleX
  // 2 and scaleY -3. A zero scaleX would divide by zero, so scaleY is then 0.
  result.scaleY = result.scaleX > 0 ? (m.a * m.d - m.b * m.c) / result.scaleX : 0;
  return result;
}

}  // namespace platform::skeleton
