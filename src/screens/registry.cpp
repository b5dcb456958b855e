#include "screens/scenes.hpp"

namespace screens {

void registerScenes(Game& game, const SceneMaker& makePlayScene) {
  const std::pair<const char*, SceneMaker> scenes[] = {
      {"sceneSplash", makeSplashScene}, {"sceneLevelSelect", makeLevelSelectScene},
      {"sceneGame", makePlayScene},     {"scenePause", makePauseScene},
      {"sceneReload", makeReloadScene}, {"sceneFinish", makeFinishScene},
      {"sceneOption", makeOptionScene}, {"sceneOtherGames", makeOtherGamesScene},
  };
  Game* shared = &game;
  for (const auto& [name, make] : scenes) {
    if (!make) continue;
    game.platform.composer.registerScene(
        name, [shared, make](platform::Context&) { return make(*shared); });
  }
}

}  // namespace screens
