/*
 * Loads skeleton data from a file or from JSON in memory. `readSkeletonData` checks the file and
 * its size before handing the text to `parseSkeletonData`, which reads bones, then slots, then
 * animations, as each stage resolves names against the earlier ones. The finished object carries
 * name indices for lookup.
 */
#include "platform/skeleton/skeleton_data.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/files.hpp"
#include "platform/skeleton/skeleton_reader.hpp"

namespace platform::skeleton {

using nlohmann::json;

// The indices are built from the members, not from the parameters, which have been moved from by
// then. This relies on the vectors being declared before the indices in the class.
SkeletonData::SkeletonData(std::vector<BoneData> bones, std::vector<SlotData> slots,
                           std::vector<Animation> animations)
    : bones_(std::move(bones)),
      slots_(std::move(slots)),
      animations_(std::move(animations)),
      boneIndex_(bones_),
      slotIndex_(slots_),
      animationIndex_(animations_) {}

std::optional<int> SkeletonData::findBone(std::string_view name) const {
  return boneIndex_.find(name);
}

std::optional<int> SkeletonData::findSlot(std::string_view name) const {
  return slotIndex_.find(name);
}

// The pointer leads into this object's own vector, so it must not outlive the data; an unknown
// name gives null.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  const std::optional<int> found = animationIndex_.find(name);
  return found ? &animations_[static_cast<std::size_t>(*found)] : nullptr;
}

SkeletonData parseSkeletonData(std::string_view text, float scale, std::string_view source) {
  const reading::Reader reader(source, scale);
  // The reader is made before this check so that `fail` can name the source. Infinity and NaN are
  // refused along with zero and negative scales.
  if (!std::isfinite(scale) || scale <= 0) {
    reader.fail("", "scale must be positive");
  }
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& error) {
    // Parser exceptions are rethrown as `SkeletonError`, so callers meet one type for malformed
    // text and bad content.
    reader.fail("", std::string("not valid JSON (") + error.what() + ")");
  }
  reader.object(root, "");
  std::vector<BoneData> bones = reader.bones(root);
  std::vector<SlotData> slots = reader.slots(root, bones);
  // Animations are read against the bones and slots, so they are added in a second step.
  SkeletonData shape(bones, slots, {});
  // One index for each slot, in slot order, so a slot's number also selects the names of its
  // attachments.
  std::vector<NameIndex> attachments;
  attachments.reserve(slots.size());
  for (const SlotData& slot : slots) {
    attachments.emplace_back(slot.attachments);
  }
  std::vector<Animation> animations;
  if (root.contains("animations")) {
    for (const auto& [name, value] : reader.object(root["animations"], "animations").items()) {
      animations.push_back(reader.animation(name, value, shape, attachments));
    }
  }
  // The vectors can be moved only now: `shape` was built from copies, and the animations were read
  // against it.
  return {std::move(bones), std::move(slots), std::move(animations)};
}

SkeletonData readSkeletonData(const std::filesystem::path& file, float scale) {
  const std::string source = file.string();
  // A pipe or a folder is named as every other reader names it, before its size is asked for.
  if (const std::string fault = notAFile(file); !fault.empty()) {
    throw SkeletonError(source + ": cannot read (" + fault + ")");
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    throw SkeletonError(source + ": cannot read (" + error.message() + ")");
  }
  // The limit itself is allowed: 4194304 bytes pass, one more is refused.
  if (size > kMaxSkeletonFileBytes) {
    throw SkeletonError(source + ": too large (" + std::to_string(size) + " bytes)");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw SkeletonError(source + ": cannot open");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSkeletonData(text.str(), scale, source);
}

}  // namespace platform::skeleton
