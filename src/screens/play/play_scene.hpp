#pragma once
// The play scene "sceneGame": one run of one level, from the hero's drop through the start box
// to her death or the helicopter's departure. It loads `lm.settings.currentLevel` through the level
// runtime into its own view, over the backdrop, and builds the hero, the nurses' walking, the
// ceiling line and the head-up display around it. Physics runs from the show's "will"; the
// running sound and the frame loop start at its "did". Everything a run starts belongs to the
// scene's scope, so nothing of it comes due after the scene is destroyed.

#include <memory>
#include <nlohmann/json.hpp>

#include "lib/level.hpp"
#include "platform/scenes/composer.hpp"
#include "screens/game.hpp"
#include "screens/play/backdrop.hpp"
#include "screens/play/bullets.hpp"
#include "screens/play/hero.hpp"
#include "screens/play/hud.hpp"
#include "screens/play/nurses.hpp"
#include "screens/play/run_rules.hpp"
#include "screens/play/run_state.hpp"
#include "screens/play_api.hpp"

namespace screens {

/// The play scene as the scene registry makes it.
std::unique_ptr<platform::Scene> makePlayScene(Game& game);

namespace play {

class PlayScene : public platform::Scene, public PlayApi {
 public:
  explicit PlayScene(Game& game);
  ~PlayScene() override;

  void create(const platform::SceneEvent& event) override;
  void show(const platform::SceneEvent& event) override;
  void hide(const platform::SceneEvent& event) override;
  void destroy(const platform::SceneEvent& event) override;

  void pauseGame() override;
  [[nodiscard]] nlohmann::json runState() const override;
  [[nodiscard]] const lib::Level* level() const override { return level_.get(); }

 private:
  void startSounds();
  void teardown();

  // Set-up, in the order the create handler calls them.
  void buildLevel(platform::Group& view);
  void buildHero(platform::Group& view);
  void takeMoveObjects();
  void buildCeiling(platform::Group& view);
  void startRules();
  void buildHud(platform::Group& view);
  void attachControls(platform::Group& view);
  void makeBullets(platform::Group& view);
  void bindKeys();
  void unbindKeys();
  bool onPauseTap();

  // The frame loop and the touch zones.
  void gameLoop(const platform::FrameEvent& event);
  void scrollLevel(double dt);
  void shake();
  void push();
  bool onJumpTouch(const platform::TouchEvent& event);
  void startJump();
  bool onShootTouch(const platform::TouchEvent& event);

  Game& game_;
  platform::Context& platform_;
  platform::Scope scope_;
  RunState run_;
  int levelNumber_ = 1;
  std::unique_ptr<lib::Level> level_;
  lib::LevelObjects moveObjects_;
  platform::Ref<platform::Group> gameLayer_;
  std::unique_ptr<Backdrop> backdrop_;
  std::unique_ptr<Hero> hero_;
  std::unique_ptr<Nurses> nurses_;
  std::unique_ptr<Bullets> bullets_;
  std::unique_ptr<Hud> hud_;
  std::unique_ptr<RunRules> rules_;
  platform::Ref<platform::Rect> ceiling_;
  bool built_ = false;
  bool tornDown_ = false;
};

}  // namespace play
}  // namespace screens
