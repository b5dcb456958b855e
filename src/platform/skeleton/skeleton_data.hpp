#pragma once

/// Skeleton data: the bones, slots, region attachments and animations of one skeleton, read once
/// from a JSON file and shared, unchanged, by every skeleton and animation state made from it.
///
/// The file is one JSON object:
///
///     {"bones": [{"name": "root"},
///                {"name": "hip", "parent": "root", "x": 0, "y": 40, "rotation": 0,
///                 "scaleX": 1, "scaleY": 1, "length": 30}, ...],
///      "slots": [{"name": "torso", "bone": "hip", "attachment": "torso",
///                 "attachments": {"torso": {"x": 0, "y": -20, "rotation": 0,
///                                           "width": 60, "height": 90}}}, ...],
///      "animations": {"run": {"duration": 0.5,
///                             "bones": {"hip": {"rotate": [{"time": 0, "angle": 5}, ...],
///                                               "translate": [{"time": 0, "x": 0, "y": -4}],
///                                               "scale": [{"time": 0, "x": 1, "y": 1,
///                                                          "curve": "stepped"}]}},
///                             "slots": {"torso": {"attachment": [{"time": 0.1,
///                                                                 "name": "torso_hit"}]}}}}}
///
/// Coordinates are those of the content space: x grows to the right and y downward, so a positive
/// rotation turns clockwise on screen. Rotations are in degrees. A bone's x, y and rotation are
/// relative to its parent; its length runs along its own x axis. Bones may be listed in any order
/// (a bone without "parent" is a root); slots are listed in draw order, back to front. An
/// attachment's x and y give its centre in its bone's frame, and its width and height its size.
///
/// Animation keys are relative to the setup pose: a rotate key adds its angle to the bone's setup
/// rotation, a translate key adds to its setup position, a scale key multiplies its setup scale.
/// Each key interpolates linearly towards the next, unless its "curve" is "stepped", when it holds
/// until the next. An attachment key switches the slot to the named attachment, or hides it when
/// the name is null. An animation lasts "duration" seconds, by default until its last key.
///
/// Every position, length and size (bone x, y and length, attachment x, y, width and height,
/// translate keys) is multiplied by the scale at which the file is read. Anything the reader
/// cannot make sense of is a `SkeletonError` that names the file and the fault.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/name_index.hpp"

namespace platform::skeleton {

class SkeletonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BoneData {
  std::string name;
  std::optional<int> parent;  ///< index into `SkeletonData::bones`, always below this bone's own
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

/// A rectangular image fixed to a bone; the image file is named after the attachment.
struct RegionAttachment {
  std::string name;
  float x = 0, y = 0, rotation = 0, width = 0, height = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::vector<RegionAttachment> attachments;
  std::optional<int> setupAttachment;  ///< index into `attachments`; none shows nothing
};

enum class Curve { linear, stepped };

struct RotateKey {
  float time = 0, angle = 0;
  Curve curve = Curve::linear;
};

struct VectorKey {
  float time = 0, x = 0, y = 0;
  Curve curve = Curve::linear;
};

struct AttachmentKey {
  float time = 0;
  std::optional<int> attachment;  ///< index into the slot's attachments; none hides the slot
};

struct BoneTimeline {
  int bone = 0;
  std::vector<RotateKey> rotate;
  std::vector<VectorKey> translate, scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData {
 public:
  SkeletonData(std::vector<BoneData> bones, std::vector<SlotData> slots,
               std::vector<Animation> animations);

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Animation>& animations() const { return animations_; }

  std::optional<int> findBone(std::string_view name) const;
  std::optional<int> findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;

 private:
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Animation> animations_;
  NameIndex boneIndex_, slotIndex_, animationIndex_;
};

/// Files larger than this are refused before they are parsed.
inline constexpr std::uintmax_t kMaxSkeletonFileBytes = std::uintmax_t{4} * 1024 * 1024;

/// Reads a skeleton file, multiplying positions and sizes by `scale`.
SkeletonData readSkeletonData(const std::filesystem::path& file, float scale);

/// Parses skeleton JSON held in memory; `source` names it in errors.
SkeletonData parseSkeletonData(std::string_view text, float scale, std::string_view source);

}  // namespace platform::skeleton
