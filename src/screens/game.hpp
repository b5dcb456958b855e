#pragma once
// The game's shared values, set once at start-up and handed to every scene: the sound setting,
// the loaded sounds, the font, the level manager, the screen metrics, the outside identifiers,
// the hero's skeleton and the level runtime. Only `audioOn`, the level manager's fields and the
// runtime's state change after start-up.

#include <map>
#include <memory>
#include <string>

#include "levelselect/level_manager.hpp"
#include "lib/runtime.hpp"
#include "lib/settings.hpp"
#include "platform/context.hpp"
#include "platform/skeleton/skeleton_data.hpp"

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
  [[nodiscard]] std::size_t size() const { return sounds_.size(); }

 private:
  std::map<std::string, platform::SoundId> sounds_;
};

/// The caching advertising service's pair, kept for its new start at every resume.
struct CachingAdIds {
  std::string appId;
  std::string appSignature;
};

struct Game {
  explicit Game(platform::Context& context)
      : platform(context), runtime(lib::Services::of(context), vexmapSettings) {}

  platform::Context& platform;
  std::string audioOn = "on";
  platform::SoundId sndBG;
  SoundTable soundTable;
  std::string fontGame = "Bebas";
  std::unique_ptr<levelselect::LevelManager> lm;
  ScreenMetrics metrics;
  std::string bannerAppID;
  std::string interstitialAppID;
  CachingAdIds cachingAd;
  /// The hero's skeleton, read and checked once at start-up; every run builds her from it.
  std::shared_ptr<const platform::skeleton::SkeletonData> heroSkeleton;
  /// The level runtime's part of the configuration; the play scene adds its view before a load.
  lib::VexmapSettings vexmapSettings;
  /// The level runtime, one for the game's whole run: every play scene loads its level through
  /// it, so what it keeps (the handlers for all objects, the debug switch, kept sheets, the end
  /// set by cleanUp) reaches every later level.
  lib::Runtime runtime;

  /// Plays one of the table's sounds on a free channel.
  void play(const std::string& sound) const { platform.audio.play(soundTable[sound]); }
};

}  // namespace screens
