#pragma once
// Everything that a reading of a skeleton holds, one line for each bone, slot, attachment,
// timeline and key, in the order in which the data keeps them: two readings are the same when
// their dumps are.

#include <cstdio>
#include <string>

#include "platform/skeleton/skeleton_data.hpp"

namespace platform::skeleton {

inline std::string dumped(const SkeletonData& data) {
  std::string out;
  const auto line = [&](const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, values...);
    out += buffer;
  };
  const auto index = [](const std::optional<int>& i) { return i ? *i : -1; };
  for (const BoneData& b : data.bones()) {
    line("bone %s parent %d at %.9g %.9g turn %.9g scale %.9g %.9g length %.9g\n", b.name.c_str(),
         index(b.parent), b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.length);
  }
  for (const SlotData& s : data.slots()) {
    line("slot %s bone %d shows %d\n", s.name.c_str(), s.bone, index(s.setupAttachment));
    for (const RegionAttachment& a : s.attachments) {
      line("  attachment %s at %.9g %.9g turn %.9g size %.9g %.9g\n", a.name.c_str(), a.x, a.y,
           a.rotation, a.width, a.height);
    }
  }
  for (const Animation& a : data.animations()) {
    line("animation %s lasts %.9g\n", a.name.c_str(), a.duration);
    for (const BoneTimeline& t : a.bones) {
      line("  bone %d\n", t.bone);
      for (const RotateKey& k : t.rotate) {
        line("    rotate %.9g %.9g %d\n", k.time, k.angle, static_cast<int>(k.curve));
      }
      for (const VectorKey& k : t.translate) {
        line("    translate %.9g %.9g %.9g %d\n", k.time, k.x, k.y, static_cast<int>(k.curve));
      }
      for (const VectorKey& k : t.scale) {
        line("    scale %.9g %.9g %.9g %d\n", k.time, k.x, k.y, static_cast<int>(k.curve));
      }
    }
    for (const SlotTimeline& t : a.slots) {
      line("  slot %d\n", t.slot);
      for (const AttachmentKey& k : t.attachment) {
        line("    attachment %.9g %d\n", k.time, index(k.attachment));
      }
    }
  }
  return out;
}

}  // namespace platform::skeleton
