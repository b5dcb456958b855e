#pragma once

/// A skeleton is one posed instance of skeleton data: the current local pose of every bone, the
/// attachment each slot shows, and the world transforms computed from them. It draws nothing;
/// a view reads `placement` for each slot after `updateWorldTransform`.
///
/// World space is the skeleton's own: its origin is the skeleton's position, x grows to the
/// right and y downward, and rotations are in degrees, clockwise on screen.

#include <memory>
#include <optional>
#include <vector>

#include "platform/skeleton/skeleton_data.hpp"

namespace platform::skeleton {

/// A bone's local pose, relative to its parent, in the units of the data.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// An affine map: (px, py) goes to (a px + b py + x, c px + d py + y).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  static Affine of(const BonePose& pose);
  Affine operator*(const Affine& local) const;
};

/// Where a slot's attachment lies in the skeleton's space: its centre, its rotation and the
/// scale by which its width and height are drawn (a negative scaleY is a mirrored image).
struct Placement {
  const RegionAttachment* attachment = nullptr;  ///< none when the slot shows nothing
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  std::vector<BonePose>& pose() { return pose_; }
  const std::vector<BonePose>& pose() const { return pose_; }
  BonePose setupPose(int bone) const;

  std::optional<int> slotAttachment(int slot) const { return attachments_[slot]; }
  void setSlotAttachment(int slot, std::optional<int> attachment);

  /// Recomputes every bone's world transform from the current pose.
  void updateWorldTransform();
  const Affine& world(int bone) const { return world_[bone]; }
  Placement placement(int slot) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<BonePose> pose_;
  std::vector<Affine> world_;
  std::vector<std::optional<int>> attachments_;
};

}  // namespace platform::skeleton
