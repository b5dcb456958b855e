#include "screens/sound_setting.hpp"

namespace screens {

namespace {
constexpr const char* kAudioKey = "audio";
}  // namespace

void readSoundSetting(platform::Box& box, std::string& audioOn) {
  if (!box.data().contains(kAudioKey)) {
    box.set(kAudioKey, "on");
    box.save();
    return;
  }
  const nlohmann::json stored = box.get(kAudioKey);
  audioOn = stored.is_string() ? stored.get<std::string>() : stored.dump();
}

}  // namespace screens
