#include "screens/sound_setting.hpp"

namespace screens {

namespace {
constexpr const char* kAudioKey = "audio";
}  // namespace

std::optional<std::string> readSoundSetting(platform::Box& box) {
  const nlohmann::json stored = box.get(kAudioKey);
  if (stored.is_string()) {
    return stored.get<std::string>();
  }
  writeSoundSetting(box, "on");
  return std::nullopt;
}

void writeSoundSetting(platform::Box& box, const std::string& setting) {
  box.set(kAudioKey, setting);
  box.save();
}

}  // namespace screens
