#pragma once
// A headless game that plays the fixture levels of tests/fixtures/play through real touches.
// The pause and finish overlays are stand-ins that record what the play scene hands them.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levelselect/level_manager.hpp"
#include "lib/level.hpp"
#include "platform/host/host.hpp"
#include "screens/game.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/finish_params.hpp"
#include "screens/play/play_scene.hpp"

namespace screens::play::testing {

/// Where the touch zones and the pause button are on the 960 x 640 screen.
inline constexpr platform::Vec2 kJumpPoint{860, 500};
inline constexpr platform::Vec2 kShootPoint{100, 500};
inline constexpr platform::Vec2 kPausePoint{905, 57};

/// An overlay that only keeps the parameters it was opened with.
class RecordingOverlay : public platform::Scene {
 public:
  explicit RecordingOverlay(std::vector<FinishOverlayParams>* finishes) : finishes_(finishes) {}
  void create(const platform::SceneEvent& event) override {
    if (const auto* params = std::any_cast<FinishOverlayParams>(&event.params)) {
      finishes_->push_back(*params);
    }
  }

 private:
  std::vector<FinishOverlayParams>* finishes_;
};

inline platform::HostOptions headless(const std::filesystem::path& data) {
  platform::HostOptions options;
  options.assets = "assets";
  options.data = data;
  options.headless = true;
  return options;
}

inline std::filesystem::path freshDataFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::temp_directory_path() /
                (std::string("rooftop-play-") + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

class PlayGame {
 public:
  /// A fixture level, or with `fixtures` false the game's own level of that number.
  explicit PlayGame(int level, bool fixtures = true)
      : data_(freshDataFolder()), host_(headless(data_)), game_(host_.context()) {
    auto& context = host_.context();
    game_.sndBG = context.audio.loadStream("audio/music.wav");
    for (const char* sound :
         {"coin", "click", "gun", "die", "hurt", "menu", "running", "boom", "ennemiedie", "heli"}) {
      game_.soundTable.add(sound, context.audio.loadSound(std::string("audio/") + sound + ".wav"));
    }
    game_.heroSkeleton = readHeroSkeleton(context.display);
    game_.interstitialAppID = "test-interstitial";
    game_.lm =
        std::make_unique<levelselect::LevelManager>(context, levelselect::LevelSelectSettings{});
    game_.lm->loadProgress();  // the store as the level-select grid leaves it
    game_.lm->settings.currentLevel = level;
    if (fixtures) {
      game_.vexmapSettings.levelsSubFolder = "../tests/fixtures/play";
    }
    Game* game = &game_;
    context.composer.registerScene(screens::scene::kGame,
                                   [game](platform::Context&) { return makePlayScene(*game); });
    for (const char* overlay : {"sceneFinish", "scenePause"}) {
      auto* record = std::string(overlay) == "sceneFinish" ? &finishes : &pauses;
      context.composer.registerScene(overlay, [record](platform::Context&) {
        return std::make_unique<RecordingOverlay>(record);
      });
    }
    context.composer.gotoScene(screens::scene::kGame);
    tick();
  }
  /// The play scene goes while the game it plays is whole, as the application's order has it.
  ~PlayGame() {
    context().composer.removeScene(screens::scene::kGame);
    std::filesystem::remove_all(data_);
  }

  platform::Context& context() { return host_.context(); }
  Game& game() { return game_; }
  platform::Host& host() { return host_; }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host_.tick();
    }
  }
  /// Ticks until the condition holds; false after `limit` ticks.
  bool until(const std::function<bool()>& condition, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) {
        return true;
      }
      tick();
    }
    return condition();
  }

  PlayApi* play() { return dynamic_cast<PlayApi*>(context().composer.find(screens::scene::kGame)); }
  nlohmann::json run() { return play() ? play()->runState() : nlohmann::json(); }
  double scroll() { return run()["scroll"].get<double>(); }
  double heroY() { return run()["y"].get<double>(); }

  platform::DisplayObject* object(const std::string& layer, const std::string& name) {
    const lib::Level* level = play() ? play()->level() : nullptr;
    auto found = level ? level->getLayerObject(layer, name) : nullptr;
    return found ? found->view.get() : nullptr;
  }

  void down(platform::Vec2 at, std::int64_t finger = 1) {
    context().input.fingerDown(finger, at.x, at.y);
  }
  void up(platform::Vec2 at, std::int64_t finger = 1) {
    context().input.fingerUp(finger, at.x, at.y);
  }
  void tap(platform::Vec2 at) {
    down(at);
    tick();
    up(at);
    tick();
  }

  /// Until the hero has passed the start box and stands on the floor below it.
  bool landed() {
    return until([this] { return run()["started"] == true && run()["onGround"] == true; });
  }
  /// Until the level has scrolled so far.
  bool scrolledTo(double units) {
    return until([this, units] { return scroll() >= units; });
  }

  std::vector<FinishOverlayParams> finishes;
  std::vector<FinishOverlayParams> pauses;

 private:
  std::filesystem::path data_;
  platform::Host host_;
  Game game_;
};

}  // namespace screens::play::testing
