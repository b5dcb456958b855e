#include "screens/play/play_scene.hpp"

#include <cstdio>

#include "screens/game_facts.hpp"
#include "screens/play/jump.hpp"
#include "screens/play/pictures.hpp"

namespace screens {

std::unique_ptr<platform::Scene> makePlayScene(Game& game) {
  return std::make_unique<play::PlayScene>(game);
}

namespace play {
namespace {

constexpr double kHeliVolume = 0.1;

}  // namespace

PlayScene::PlayScene(Game& game)
    : game_(game), platform_(game.platform), scope_(game.platform.scope()) {
  platform_.physics.start();
}

PlayScene::~PlayScene() { teardown(); }

void PlayScene::create(const platform::SceneEvent&) {
  platform_.physics.setScale(kUnitsPerMetre);
  levelNumber_ = game_.lm->settings.currentLevel;
  startSounds();
  platform::Group& scene = view();
  backdrop_ = std::make_unique<Backdrop>(platform_.display, scene, levelNumber_);
  buildLevel(scene);
  if (level_) {
    buildHero(scene);
    takeMoveObjects();
    buildCeiling(scene);
    startRules();
  }
  buildHud(scene);
  if (!level_) {
    return;  // no run starts, but the pause button and its overlay's menu lead out
  }
  attachControls(scene);
  bindKeys();
  preloadPictures(platform_.display, scene);
  built_ = true;
}

/// The music starts over; the helicopter idles quietly until the finishing box comes on screen.
void PlayScene::startSounds() {
  platform_.audio.rewind(game_.sndBG);
  // The volume first: a channel keeps it for the next sound, which then starts at it, whenever
  // the device mixes its first samples.
  platform_.audio.setVolume(channel::kHelicopter, kHeliVolume);
  platform_.audio.play(game_.soundTable["heli"], {.channel = channel::kHelicopter, .loops = -1});
}

void PlayScene::show(const platform::SceneEvent& event) {
  if (event.phase == platform::ScenePhase::Will) {
    platform_.physics.start();
    return;
  }
  platform_.composer.removeHidden();
  if (!built_) {
    return;
  }
  platform_.audio.play(game_.soundTable["running"], {.channel = channel::kRunning, .loops = -1});
  scope_.onFrame([this](const platform::FrameEvent& e) { gameLoop(e); });
}

void PlayScene::hide(const platform::SceneEvent& event) {
  if (event.phase == platform::ScenePhase::Did) {
    std::fprintf(stderr, "scene game was hidden DID\n");
  }
}

void PlayScene::destroy(const platform::SceneEvent&) {
  teardown();
  std::fprintf(stderr, "scene game was DESTROYED\n");
}

/// Stops the run's sounds (the helicopter's too), cancels everything the run started and
/// removes the level with the scene's view. A second call does nothing.
void PlayScene::teardown() {
  if (tornDown_) {
    return;
  }
  tornDown_ = true;
  for (int channel : {2, 3, 6}) {
    platform_.audio.stop(channel);
  }
  if (built_) {
    unbindKeys();
  }
  if (nurses_) {
    nurses_->stop();
  }
  scope_.cancelAll();
  if (auto* ceiling = ceiling_.get()) {
    ceiling->removeSelf();
  }
  if (level_) {
    level_->removeLevel();
  }
}

void PlayScene::pauseGame() { play::pauseGame(game_, run_); }

nlohmann::json PlayScene::runState() const {
  return {{"level", levelNumber_},          {"started", run_.runStarted},
          {"paused", run_.gamePaused},      {"dead", run_.heroDead},
          {"finished", run_.levelFinished}, {"lives", run_.lives},
          {"pills", run_.pillsCollected},   {"pillsTotal", run_.pillsTotal},
          {"scroll", run_.scrolled},        {"y", hero_ ? hero_->y() : 0.0},
          {"onGround", run_.heroOnGround}};
}

}  // namespace play
}  // namespace screens
