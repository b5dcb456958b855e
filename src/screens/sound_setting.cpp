#include "screens/sound_setting.hpp"

namespace screens {

namespace {
constexpr const char* kAudioKey = "audio";
}  // namespace

void readSoundSetting(platform::Box& box, std::string& audioOn) {
  // Box::get gives null for a missing key as for a stored null: both hold nothing.
  const nlohmann::json stored = box.get(kAudioKey);
  if (stored.is_null()) {
    box.set(kAudioKey, "on");
    box.save();
    return;
  }
  audioOn = stored.is_string() ? stored.get<std::string>() : stored.dump();
}

}  // namespace screens
