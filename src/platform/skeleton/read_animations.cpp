/*
 * Turns the JSON of an animation into bone and slot timelines, checking it on the way. animation()
 * resolves the bone and slot names, so the skeleton data must already hold both, and passes each
 * value to boneTimeline() or slotTimeline(). These read their key lists through forEachKey(),
 * which hands on times that are in order and not negative, as the binary search at playback needs.
 * A path such as "animations.run.bones" is passed down so that fail() can name the place.
 */
#include <algorithm>

#include "platform/skeleton/skeleton_reader.hpp"

namespace platform::skeleton::reading {

Curve Reader::curve(const json& key, const std::string& where) const {
  // The curve is optional and describes the way from this key to the next.
  if (!key.contains("curve")) {
    return Curve::linear;
  }
  const std::string name = text(key["curve"], where + ".curve");
  if (name == "linear") {
    return Curve::linear;
  }
  if (name == "stepped") {
    return Curve::stepped;
  }
  // No value is returned after this, so the code relies on fail() not returning; the checks below
  // do the same before they use an empty optional.
  fail(where + ".curve", "unknown curve \"" + name + "\"");
}

// A missing time counts as 0, which suits a first key but is out of order after a later one. Equal
// times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.3 fails at the third key.
float Reader::keyTime(const json& key, float previous, const std::string& where) const {
  const float time = number(key, "time", 0, where);
  if (time < 0) {
    fail(where + ".time", "negative time");
  }
  if (time < previous) {
    fail(where + ".time", "keys out of order");
  }
  return time;
}

template <typename Fn>
void Reader::forEachKey(const json& keys, const std::string& where, Fn fn) const {
  array(keys, where);
  float previous = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string keyWhere = at(where, i);
    const json& key = object(keys[i], keyWhere);
    previous = keyTime(key, previous, keyWhere);
    fn(key, previous, keyWhere);
  }
}

BoneTimeline Reader::boneTimeline(int bone, const json& value, const std::string& where) const {
  object(value, where);
  BoneTimeline timeline;
  timeline.bone = bone;
  const std::string prefix = where + ".";
  for (const auto& item : value.items()) {
    const std::string& kind = item.key();
    const json& keys = item.value();
    const std::string listWhere = prefix + kind;
    if (kind != "rotate" && kind != "translate" && kind != "scale") {
      fail(listWhere, "unknown timeline");
    }
    forEachKey(keys, listWhere, [&](const json& key, float time, const std::string& keyWhere) {
      if (kind == "rotate") {
        timeline.rotate.push_back({time, number(key, "angle", 0, keyWhere), curve(key, keyWhere)});
      } else if (kind == "translate") {
        timeline.translate.push_back({time, length(key, "x", 0, keyWhere),
                                      length(key, "y", 0, keyWhere), curve(key, keyWhere)});
      } else {
        // A missing scale part is 1 because playback multiplies by it; the angle and offsets above
        // are added, so theirs is 0.
        timeline.scale.push_back({time, number(key, "x", 1, keyWhere),
                                  number(key, "y", 1, keyWhere), curve(key, keyWhere)});
      }
    });
  }
  return timeline;
}

SlotTimeline Reader::slotTimeline(int slot, const NameIndex& attachments, const json& value,
                                  const std::string& where) const {
  object(value, where);
  SlotTimeline timeline;
  timeline.slot = slot;
  const std::string prefix = where + ".";
  for (const auto& item : value.items()) {
    const std::string& kind = item.key();
    const json& keys = item.value();
    const std::string listWhere = prefix + kind;
    if (kind != "attachment") {
      fail(listWhere, "unknown timeline");
    }
    forEachKey(keys, listWhere, [&](const json& key, float time, const std::string& keyWhere) {
      AttachmentKey entry;
      entry.time = time;
      const json& name = member(key, "name", keyWhere);
      // A null name leaves the attachment empty, and playback hands that on to the slot; a name
      // not in the index is refused.
      if (!name.is_null()) {
        const std::string wanted = text(name, keyWhere + ".name");
        entry.attachment = attachments.find(wanted);
        if (!entry.attachment) {
          fail(keyWhere + ".name", "unknown attachment \"" + wanted + "\"");
        }
      }
      timeline.attachment.push_back(entry);
    });
  }
  return timeline;
}

template <typename Keys>
float lastTime(const Keys& keys) {
  // The keys are already in time order, so the last has the greatest time.
  return keys.empty() ? 0.0f : keys.back().time;
}

Animation Reader::animation(const std::string& name, const json& value, const SkeletonData& data,
                            const std::vector<NameIndex>& attachments) const {
  const std::string where = "animations." + name;
  object(value, where);
  Animation result;
  result.name = name;
  float end = 0;
  if (value.contains("bones")) {
    const std::string bonePrefix = where + ".bones.";
    for (const auto& [boneName, timeline] : object(value["bones"], where + ".bones").items()) {
      const std::string boneWhere = bonePrefix + boneName;
      auto bone = data.findBone(boneName);
      if (!bone) {
        fail(boneWhere, "unknown bone");
      }
      result.bones.push_back(boneTimeline(*bone, timeline, boneWhere));
      const BoneTimeline& made = result.bones.back();
      // With the last rotate key at 0.8 and the last translate key at 1.2, `end` becomes 1.2
      // unless it was already later.
      end = std::max({end, lastTime(made.rotate), lastTime(made.translate), lastTime(made.scale)});
    }
  }
  if (value.contains("slots")) {
    const std::string slotPrefix = where + ".slots.";
    for (const auto& [slotName, timeline] : object(value["slots"], where + ".slots").items()) {
      const std::string slotWhere = slotPrefix + slotName;
      auto slot = data.findSlot(slotName);
      if (!slot) {
        fail(slotWhere, "unknown slot");
      }
      // Indexed by the slot's place, so `attachments` must hold one index for each slot, in the
      // same order.
      result.slots.push_back(slotTimeline(*slot, attachments[*slot], timeline, slotWhere));
      end = std::max(end, lastTime(result.slots.back().attachment));
    }
  }
  // A stated duration wins over the last key, even when shorter: with 1 stated and keys up to 1.5,
  // playback doesn't sample past 1. With neither keys nor a duration the result is 0.
  result.duration = number(value, "duration", end, where);
  if (result.duration < 0) {
    fail(where + ".duration", "negative duration");
  }
  return result;
}

}  // namespace platform::skeleton::reading
