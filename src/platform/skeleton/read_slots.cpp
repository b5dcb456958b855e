/*
 * Turns the "slots" array of a skeleton document into slot records, replacing names with indices
 * as it goes. `slots` walks the array once, finds each slot's bone in an index over the bones
 * already read, and passes each attachment object to `attachment`. A fault leaves through `fail`,
 * which throws, so a caller gets a whole list or none.
 */
#include <algorithm>

#include "platform/skeleton/skeleton_reader.hpp"

namespace platform::skeleton::reading {

RegionAttachment Reader::attachment(const std::string& name, const json& value,
                                    const std::string& where) const {
  // `length` applies the reader's scale and `number` does not, so rotation stays in degrees
  // whatever the scale: at scale 2 a width of 60 becomes 120.
  object(value, where);
  RegionAttachment region;
  region.name = name;
  region.x = length(value, "x", 0, where);
  region.y = length(value, "y", 0, where);
  region.rotation = number(value, "rotation", 0, where);
  region.width = length(value, "width", 0, where);
  region.height = length(value, "height", 0, where);
  // A missing width or height has fallen back to 0, so it is refused here as well.
  if (region.width <= 0 || region.height <= 0) {
    fail(where, "width and height must be positive");
  }
  return region;
}

std::vector<SlotData> Reader::slots(const json& root, const std::vector<BoneData>& bones) const {
  std::vector<SlotData> result;
  if (!root.contains("slots")) {
    return result;
  }
  const json& list = array(root["slots"], "slots");
  const NameIndex boneIndex(bones);
  NameIndex slotIndex;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = at("slots", i);
    const json& entry = object(list[i], where);
    SlotData slot;
    slot.name = text(member(entry, "name", where), where + ".name");
    // `add` returning false means the name is taken. Every entry is either pushed or ends the
    // read, so i is also the slot's position in the result.
    if (!slotIndex.add(slot.name, static_cast<int>(i))) {
      fail(where, "duplicate slot \"" + slot.name + "\"");
    }
    const std::string boneName = text(member(entry, "bone", where), where + ".bone");
    const std::optional<int> bone = boneIndex.find(boneName);
    if (!bone) {
      fail(where + ".bone", "unknown bone \"" + boneName + "\"");
    }
    slot.bone = *bone;
    if (entry.contains("attachments")) {
      const std::string listWhere = where + ".attachments";
      const std::string itemPrefix = listWhere + ".";
      // The JSON library keeps object members sorted by key, so attachment indices follow name
      // order, not the order in the file.
      for (const auto& [name, value] : object(entry["attachments"], listWhere).items()) {
        slot.attachments.push_back(attachment(name, value, itemPrefix + name));
      }
    }
    // Absent and null both leave `setupAttachment` empty, so the slot starts out showing nothing.
    if (entry.contains("attachment") && !entry["attachment"].is_null()) {
      const std::string name = text(entry["attachment"], where + ".attachment");
      // Looked for once for each slot, so a walk through the slot's attachments costs no more
      // than reading them.
      auto found = std::find_if(slot.attachments.begin(), slot.attachments.end(),
                                [&](const RegionAttachment& a) { return a.name == name; });
      if (found == slot.attachments.end()) {
        fail(where + ".attachment", "unknown attachment \"" + name + "\"");
      }
      slot.setupAttachment = static_cast<int>(found - slot.attachments.begin());
    }
    result.push_back(std::move(slot));
  }
  return result;
}

}  // namespace platform::skeleton::reading
