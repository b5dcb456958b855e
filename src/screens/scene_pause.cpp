// The pause overlay over a paused run: resume (the overlay slides up, then the run goes on),
// reload (the same level from a fresh play scene) and menu (the run is dropped).

#include "screens/game_facts.hpp"
#include "screens/play_api.hpp"
#include "screens/scenes.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

class PauseScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void create(const platform::SceneEvent&) override {
    const ScreenMetrics& m = metrics();
    picture(game_, view(), pictures::kPausePanel, m.centerX, m.centerY);
    label(game_, view(), "PAUSE", 54, m.centerX, m.centerY - 134);
    const double y = m.centerY + 32;
    roundButton("resume", pictures::kResume, m.centerX - 160, y, [this] {
      releasedButton_ = "resume";
      composer().hideOverlay(platform::Effect::SlideUp);
    });
    roundButton("reload", pictures::kReload, m.centerX, y,
                [this] { composer().gotoScene(scene::kReload); });
    roundButton("menu", pictures::kMenu, m.centerX + 160, y, [this] {
      composer().removeScene(scene::kGame);
      composer().gotoScene(scene::kLevelSelect);
    });
  }

  void show(const platform::SceneEvent&) override { releasedButton_.clear(); }

  void hide(const platform::SceneEvent& event) override {
    if (event.phase != platform::ScenePhase::Did || releasedButton_ != "resume") {
      return;
    }
    if (auto* play = dynamic_cast<PlayApi*>(composer().find(event.parent))) {
      play->pauseGame();
    }
  }

 private:
  void roundButton(const char* id, const pictures::Picture& look, double x, double y,
                   std::function<void()> onRelease) {
    button(game_, view(), {id, look, x, y, Click::OnPress}, std::move(onRelease));
  }

  std::string releasedButton_;
};

/// Passed through to play the same level again: it removes the hidden play scene and goes to
/// it, so the play scene is made afresh.
class ReloadScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void show(const platform::SceneEvent& event) override {
    if (event.phase != platform::ScenePhase::Did) {
      return;
    }
    composer().removeScene(scene::kGame);
    composer().gotoScene(scene::kGame);
  }
};

}  // namespace

std::unique_ptr<platform::Scene> makePauseScene(Game& game) {
  return std::make_unique<PauseScene>(game);
}

std::unique_ptr<platform::Scene> makeReloadScene(Game& game) {
  return std::make_unique<ReloadScene>(game);
}

}  // namespace screens
