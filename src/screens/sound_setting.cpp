#include "screens/sound_setting.hpp"

namespace screens {

namespace {
constexpr const char* kAudioKey = "audio";
}  // namespace

void readSoundSetting(platform::Store& store, std::string& audioOn) {
  platform::BoxChange box = store.change(kOptionsBox);
  // get gives null for a missing key as for a stored null: both hold nothing.
  const nlohmann::json stored = box.get(kAudioKey);
  if (stored.is_null()) {
    // A default, which gives way to a setting that another copy of the game saves meanwhile.
    box.complete(kAudioKey, "on");
    box.save();
    return;
  }
  audioOn = stored.is_string() ? stored.get<std::string>() : stored.dump();
}

void saveSoundSetting(platform::Store& store, const std::string& audioOn) {
  platform::BoxChange box = store.change(kOptionsBox);
  box.set(kAudioKey, audioOn);
  box.save();
}

}  // namespace screens
