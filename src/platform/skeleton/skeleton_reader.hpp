#pragma once
// The reader of one skeleton document, shared by the files that read its parts (bones, slots,
// animations). Every fault it meets is a `SkeletonError` that names the file and the place in
// the document; every name it resolves is looked up in an index made once, so that reading
// stays linear in the size of the file.

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/name_index.hpp"
#include "platform/skeleton/skeleton_data.hpp"

namespace platform::skeleton::reading {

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
    if (!std::isfinite(value) || std::abs(value) > kLargest) {
      fail(where + "." + key, "out of range");
    }
    return static_cast<float>(value);
  }

  float length(const json& object, const char* key, float fallback,
               const std::string& where) const {
    return number(object, key, fallback, where) * scale_;
  }

  /// The bones, each parent before its children.
  std::vector<BoneData> bones(const json& root) const;
  /// The slots in draw order, each on a bone of `bones`.
  std::vector<SlotData> slots(const json& root, const std::vector<BoneData>& bones) const;
  /// One animation, read against the bones and slots of `data`; `attachments` holds the index
  /// of each slot's attachments.
  Animation animation(const std::string& name, const json& value, const SkeletonData& data,
                      const std::vector<NameIndex>& attachments) const;

 private:
  static constexpr double kLargest = 1e7;

  Curve curve(const json& key, const std::string& where) const;
  float keyTime(const json& key, float previous, const std::string& where) const;
  /// Calls fn(key, time, where) for each key of a timeline's list, checking it is a list of
  /// objects whose times never go back.
  template <typename Fn>
  void forEachKey(const json& keys, const std::string& where, Fn fn) const;
  RegionAttachment attachment(const std::string& name, const json& value,
                              const std::string& where) const;
  BoneTimeline boneTimeline(int bone, const json& value, const std::string& where) const;
  SlotTimeline slotTimeline(int slot, const NameIndex& attachments, const json& value,
                            const std::string& where) const;

  std::string source_;
  float scale_;
};

inline std::string at(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

}  // namespace platform::skeleton::reading
