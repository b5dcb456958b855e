/*
 * Pairs each scene name with its maker and registers them with the composer, which builds a scene
 * by calling its maker with the shared game.
 */
#include <array>

#include "screens/game_facts.hpp"
#include "screens/scenes.hpp"

namespace screens {

void registerScenes(Game& game, const SceneMaker& makePlayScene) {
  const auto scenes = std::to_array<std::pair<const char*, SceneMaker>>(
      {{scene::kSplash, makeSplashScene},
       {scene::kLevelSelect, makeLevelSelectScene},
       {scene::kGame, makePlayScene},
       {scene::kPause, makePauseScene},
       {scene::kReload, makeReloadScene},
       {scene::kFinish, makeFinishScene},
       {scene::kOption, makeOptionScene},
       {scene::kOtherGames, makeOtherGamesScene}});
  Game* shared = &game;
  for (const auto& [name, maker] : scenes) {
    // An empty maker leaves its name unregistered.
    if (!maker) {
      continue;
    }
    // The callback keeps a pointer, so the game must outlive it.
    game.platform.composer.registerScene(
        name, [shared, make = maker](platform::Context&) { return make(*shared); });
  }
}

}  // namespace screens
