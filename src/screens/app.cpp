#include "screens/app.hpp"

#include "screens/game_facts.hpp"
#include "screens/play/play_scene.hpp"
#include "screens/startup.hpp"

namespace screens {

App::App(const platform::HostOptions& options, AppConfig config)
    : playScene(makePlayScene),
      config_(std::move(config)),
      host_(std::make_unique<platform::Host>(options)),
      game_(std::make_unique<Game>(host_->context())) {
  game_->vexmapSettings = config_.vexmap;
}

App::~App() { host_.reset(); }

void App::launch(bool loadingCard) {
  applyConfig(config_, game_->platform.display);
  startUp(*game_);
  registerScenes(*game_, playScene);
  if (loadingCard) {
    showLoadingCard(*game_);
  }
}

void App::enterLevel(int level) {
  levelselect::LevelManager& lm = *game_->lm;
  lm.loadProgress();  // fills the store in as the grid does when it is built
  lm.updateLock(levelselect::LockValue{}, level);
  lm.settings.currentPage = (level - 1) / lm.settings.numPerPage + 1;
  lm.savePage();
  lm.settings.currentLevel = level;
  // No effect: the scene is there, and nothing has moved, before the first tick.
  game_->platform.composer.gotoScene(scene::kGame);
}

}  // namespace screens
