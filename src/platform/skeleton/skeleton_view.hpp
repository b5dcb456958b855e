#pragma once

/// Shows a skeleton on the display: a group of its own holding one display object for each
/// region attachment, in slot order, which `updateWorldTransform` places from the pose. The
/// objects come from an image-creation hook, given the attachment; the view sizes each to its
/// attachment, so the hook may make it at any size. By default the hook loads the image file
/// named after the attachment followed by ".png" from the display's assets.
///
/// The group's origin is the skeleton's: move, scroll or give a body to the group, not to the
/// images. Once the group is removed the view does nothing.

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display.hpp"
#include "platform/skeleton/skeleton.hpp"

namespace platform::skeleton {

class SkeletonView {
 public:
  using ImageHook = std::function<Ref<DisplayObject>(const RegionAttachment&)>;

  /// Makes the view's group in `parent`.
  SkeletonView(Group& parent, std::shared_ptr<const SkeletonData> data);

  [[nodiscard]] Ref<Group> group() const { return group_; }
  [[nodiscard]] Skeleton& skeleton() { return skeleton_; }
  [[nodiscard]] const Skeleton& skeleton() const { return skeleton_; }

  /// Replaces the hook; images made by the earlier one are removed and made again when needed.
  void setImageHook(ImageHook hook);

  /// Recomputes the skeleton's world transform and places the images.
  void updateWorldTransform();

 private:
  struct SlotImages {
    std::vector<Ref<DisplayObject>> byAttachment;  ///< empty Ref where the hook made none
  };

  void makeImages();
  void place(DisplayObject& object, const Placement& placement) const;

  Ref<Group> group_;
  Skeleton skeleton_;
  ImageHook hook_;
  std::vector<SlotImages> slots_;
  bool made_ = false;
};

}  // namespace platform::skeleton
