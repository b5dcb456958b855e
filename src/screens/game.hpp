#pragma once
// The game's shared values, set once at start-up and handed to every scene: the sound setting,
// the loaded sounds, the font, the level manager, the screen metrics and the outside
// identifiers. Only `audioOn` and the level manager's fields change after start-up.

#include <map>
#include <memory>
#include <string>

#include "levelselect/level_manager.hpp"
#include "platform/host/context.hpp"

namespace screens {

/// Computed once at start-up from the content size and the screen origin.
struct ScreenMetrics {
  double centerX = 480, centerY = 320;
  double screenLeft = 0, screenWidth = 960, screenRight = 960;
  double screenTop = 0, screenHeight = 640, screenBottom = 640;
};

/// The ten sounds of the game by key ("coin", "click", "gun", ...), loaded whole.
class SoundTable {
 public:
  void add(const std::string& key, platform::SoundId sound) { sounds_[key] = sound; }
  [[nodiscard]] platform::SoundId operator[](const std::string& key) const {
    const auto found = sounds_.find(key);
    return found == sounds_.end() ? platform::SoundId{} : found->second;
  }

 private:
  std::map<std::string, platform::SoundId> sounds_;
};

struct Game {
  explicit Game(platform::Context& context) : platform(context) {}

  platform::Context& platform;
  std::string audioOn = "on";
  platform::SoundId sndBG;
  SoundTable soundTable;
  std::string fontGame = "Bebas";
  std::unique_ptr<levelselect::LevelManager> lm;
  ScreenMetrics metrics;
  std::string bannerAppID;
  std::string interstitialAppID;
};

}  // namespace screens
