#include "platform/skeleton/skeleton_data.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "platform/files.hpp"

namespace platform::skeleton {
namespace {

using nlohmann::json;

/// Walks one document and turns every fault into an error that names the file and the place.
class Reader {
 public:
  Reader(std::string_view source, float scale) : source_(source), scale_(scale) {}

  [[noreturn]] void fail(const std::string& where, const std::string& fault) const {
    throw SkeletonError(source_ + ": " + (where.empty() ? "" : where + ": ") + fault);
  }

  const json& member(const json& object, const char* key, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) {
      fail(where, std::string("missing \"") + key + "\"");
    }
    return *it;
  }

  const json& object(const json& value, const std::string& where) const {
    if (!value.is_object()) {
      fail(where, "expected an object");
    }
    return value;
  }

  const json& array(const json& value, const std::string& where) const {
    if (!value.is_array()) {
      fail(where, "expected an array");
    }
    return value;
  }

  std::string text(const json& value, const std::string& where) const {
    if (!value.is_string()) {
      fail(where, "expected a string");
    }
    return value.get<std::string>();
  }

  float number(const json& object, const char* key, float fallback,
               const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) {
      return fallback;
    }
    if (!it->is_number()) {
      fail(where + "." + key, "expected a number");
    }
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::abs(value) > 1e7) {
      fail(where + "." + key, "out of range");
    }
    return static_cast<float>(value);
  }

  float length(const json& object, const char* key, float fallback,
               const std::string& where) const {
    return number(object, key, fallback, where) * scale_;
  }

  std::vector<BoneData> bones(const json& root) const;
  std::vector<SlotData> slots(const json& root, const std::vector<BoneData>& bones) const;
  Animation animation(const std::string& name, const json& value, const SkeletonData& data) const;

 private:
  Curve curve(const json& key, const std::string& where) const;
  float keyTime(const json& key, float previous, const std::string& where) const;
  /// Calls fn(key, time, where) for each key of a timeline's list, checking it is a list of
  /// objects whose times never go back.
  template <typename Fn>
  void forEachKey(const json& keys, const std::string& where, Fn fn) const;
  RegionAttachment attachment(const std::string& name, const json& value,
                              const std::string& where) const;
  BoneTimeline boneTimeline(int bone, const json& value, const std::string& where) const;
  SlotTimeline slotTimeline(int slot, const SlotData& slotData, const json& value,
                            const std::string& where) const;

  std::string source_;
  float scale_;
};

std::string at(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

/// The round in which each bone is placed when rounds go through the list in order, placing each
/// bone whose parent is placed: a bone comes in its parent's round when listed after it, else in
/// the next; a root in the first. Each bone is looked at once, so a long chain listed child first
/// costs no more than one listed parent first. kCyclic for a bone that is, or descends from, its
/// own ancestor.
constexpr long kCyclic = -1;
std::vector<long> placingRounds(const std::vector<std::optional<std::size_t>>& parentOf) {
  constexpr long kUnknown = -2, kVisiting = -3;
  std::vector<long> round(parentOf.size(), kUnknown);
  std::vector<std::size_t> chain;
  for (std::size_t i = 0; i < parentOf.size(); ++i) {
    // Up the chain of ancestors to one whose round is known, a root, or one met on the way.
    for (std::size_t b = i; round[b] == kUnknown; b = *parentOf[b]) {
      round[b] = kVisiting;
      chain.push_back(b);
      if (!parentOf[b]) {
        round[b] = 0;
        chain.pop_back();
        break;
      }
    }
    // Then down again, each bone from its parent.
    for (; !chain.empty(); chain.pop_back()) {
      const std::size_t b = chain.back(), parent = *parentOf[b];
      round[b] = round[parent] < 0 ? kCyclic : round[parent] + (parent > b ? 1 : 0);
    }
  }
  return round;
}

/// Orders bones so that each parent precedes its children, refusing unknown parents and cycles.
std::vector<BoneData> orderBones(const Reader& reader, const std::vector<BoneData>& listed,
                                 const std::vector<std::string>& parents) {
  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (!byName.emplace(listed[i].name, i).second) {
      reader.fail(at("bones", i), "duplicate bone \"" + listed[i].name + "\"");
    }
  }
  std::vector<std::optional<std::size_t>> parentOf(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (parents[i].empty()) {
      continue;
    }
    auto it = byName.find(parents[i]);
    if (it == byName.end()) {
      reader.fail(at("bones", i), "unknown parent \"" + parents[i] + "\"");
    }
    parentOf[i] = it->second;
  }
  const std::vector<long> round = placingRounds(parentOf);
  if (const auto stuck = std::find(round.begin(), round.end(), kCyclic); stuck != round.end()) {
    const auto i = static_cast<std::size_t>(stuck - round.begin());
    reader.fail(at("bones", i), "bone \"" + listed[i].name + "\" is its own ancestor");
  }
  std::vector<std::size_t> order(listed.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return round[a] < round[b]; });
  std::vector<int> newIndex(listed.size(), -1);
  std::vector<BoneData> ordered;
  for (const std::size_t i : order) {
    BoneData bone = listed[i];
    if (parentOf[i]) {
      bone.parent = newIndex[*parentOf[i]];
    }
    newIndex[i] = static_cast<int>(ordered.size());
    ordered.push_back(std::move(bone));
  }
  return ordered;
}

std::vector<BoneData> Reader::bones(const json& root) const {
  const json& list = array(member(root, "bones", ""), "bones");
  std::vector<BoneData> listed;
  std::vector<std::string> parents;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = at("bones", i);
    const json& entry = object(list[i], where);
    BoneData bone;
    bone.name = text(member(entry, "name", where), where + ".name");
    if (bone.name.empty()) {
      fail(where + ".name", "empty name");
    }
    parents.push_back(entry.contains("parent") ? text(entry["parent"], where + ".parent") : "");
    bone.x = length(entry, "x", 0, where);
    bone.y = length(entry, "y", 0, where);
    bone.rotation = number(entry, "rotation", 0, where);
    bone.scaleX = number(entry, "scaleX", 1, where);
    bone.scaleY = number(entry, "scaleY", 1, where);
    bone.length = length(entry, "length", 0, where);
    listed.push_back(std::move(bone));
  }
  return orderBones(*this, listed, parents);
}

RegionAttachment Reader::attachment(const std::string& name, const json& value,
                                    const std::string& where) const {
  object(value, where);
  RegionAttachment region;
  region.name = name;
  region.x = length(value, "x", 0, where);
  region.y = length(value, "y", 0, where);
  region.rotation = number(value, "rotation", 0, where);
  region.width = length(value, "width", 0, where);
  region.height = length(value, "height", 0, where);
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
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = at("slots", i);
    const json& entry = object(list[i], where);
    SlotData slot;
    slot.name = text(member(entry, "name", where), where + ".name");
    for (const SlotData& other : result) {
      if (other.name == slot.name) {
        fail(where, "duplicate slot \"" + slot.name + "\"");
      }
    }
    const std::string boneName = text(member(entry, "bone", where), where + ".bone");
    auto bone = std::find_if(bones.begin(), bones.end(),
                             [&](const BoneData& b) { return b.name == boneName; });
    if (bone == bones.end()) {
      fail(where + ".bone", "unknown bone \"" + boneName + "\"");
    }
    slot.bone = static_cast<int>(bone - bones.begin());
    if (entry.contains("attachments")) {
      const std::string listWhere = where + ".attachments";
      const std::string itemPrefix = listWhere + ".";
      for (const auto& [name, value] : object(entry["attachments"], listWhere).items()) {
        slot.attachments.push_back(attachment(name, value, itemPrefix + name));
      }
    }
    if (entry.contains("attachment") && !entry["attachment"].is_null()) {
      const std::string name = text(entry["attachment"], where + ".attachment");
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

Curve Reader::curve(const json& key, const std::string& where) const {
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
  fail(where + ".curve", "unknown curve \"" + name + "\"");
}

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
        timeline.scale.push_back({time, number(key, "x", 1, keyWhere),
                                  number(key, "y", 1, keyWhere), curve(key, keyWhere)});
      }
    });
  }
  return timeline;
}

SlotTimeline Reader::slotTimeline(int slot, const SlotData& slotData, const json& value,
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
      if (!name.is_null()) {
        const std::string wanted = text(name, keyWhere + ".name");
        const auto& list = slotData.attachments;
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const RegionAttachment& a) { return a.name == wanted; });
        if (found == list.end()) {
          fail(keyWhere + ".name", "unknown attachment \"" + wanted + "\"");
        }
        entry.attachment = static_cast<int>(found - list.begin());
      }
      timeline.attachment.push_back(entry);
    });
  }
  return timeline;
}

template <typename Keys>
float lastTime(const Keys& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

Animation Reader::animation(const std::string& name, const json& value,
                            const SkeletonData& data) const {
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
      result.slots.push_back(slotTimeline(*slot, data.slots()[*slot], timeline, slotWhere));
      end = std::max(end, lastTime(result.slots.back().attachment));
    }
  }
  result.duration = number(value, "duration", end, where);
  if (result.duration < 0) {
    fail(where + ".duration", "negative duration");
  }
  return result;
}

}  // namespace

SkeletonData::SkeletonData(std::vector<BoneData> bones, std::vector<SlotData> slots,
                           std::vector<Animation> animations)
    : bones_(std::move(bones)), slots_(std::move(slots)), animations_(std::move(animations)) {}

std::optional<int> SkeletonData::findBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

std::optional<int> SkeletonData::findSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& animation : animations_) {
    if (animation.name == name) {
      return &animation;
    }
  }
  return nullptr;
}

SkeletonData parseSkeletonData(std::string_view text, float scale, std::string_view source) {
  const Reader reader(source, scale);
  if (!std::isfinite(scale) || scale <= 0) {
    reader.fail("", "scale must be positive");
  }
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& error) {
    reader.fail("", std::string("not valid JSON (") + error.what() + ")");
  }
  reader.object(root, "");
  std::vector<BoneData> bones = reader.bones(root);
  std::vector<SlotData> slots = reader.slots(root, bones);
  // Animations are read against the bones and slots, so they are added in a second step.
  SkeletonData shape(bones, slots, {});
  std::vector<Animation> animations;
  if (root.contains("animations")) {
    for (const auto& [name, value] : reader.object(root["animations"], "animations").items()) {
      animations.push_back(reader.animation(name, value, shape));
    }
  }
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
