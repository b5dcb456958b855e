#pragma once
// Every screen but the play scene, and the registry that names them all for the scene manager.

#include <memory>

#include "platform/scenes/composer.hpp"
#include "platform/time/scope.hpp"
#include "screens/game.hpp"

namespace screens {

/// What every menu screen holds: the game and a scope for what it starts, cancelled with it.
class MenuScene : public platform::Scene {
 public:
  explicit MenuScene(Game& game) : game_(game), scope_(game.platform.scope()) {}

 protected:
  [[nodiscard]] const ScreenMetrics& metrics() const { return game_.metrics; }
  [[nodiscard]] platform::Composer& composer() { return game_.platform.composer; }

  Game& game_;
  platform::Scope scope_;
};

std::unique_ptr<platform::Scene> makeSplashScene(Game& game);
std::unique_ptr<platform::Scene> makeLevelSelectScene(Game& game);
std::unique_ptr<platform::Scene> makePauseScene(Game& game);
std::unique_ptr<platform::Scene> makeReloadScene(Game& game);
std::unique_ptr<platform::Scene> makeFinishScene(Game& game);
std::unique_ptr<platform::Scene> makeOptionScene(Game& game);
std::unique_ptr<platform::Scene> makeOtherGamesScene(Game& game);

using SceneMaker = std::function<std::unique_ptr<platform::Scene>(Game&)>;

/// Registers every scene under its name; the play scene comes from its own maker.
void registerScenes(Game& game, const SceneMaker& makePlayScene);

}  // namespace screens
