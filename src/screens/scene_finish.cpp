// The finish overlay that closes every run: "LEVEL CLEARED!" with the stars flying in from three
// sides, or "YOU DIED!", the pills collected, and the ways on: menu, reload and, after a cleared
// level, next.

#include <any>
#include <vector>

#include "screens/game_facts.hpp"
#include "screens/play/finish_params.hpp"
#include "screens/scenes.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

// create() places the title and the stars at their starting points, and show() moves them in once
// the overlay is fully on screen.
class FinishScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void create(const platform::SceneEvent& event) override {
    // The pointer form of any_cast gives null instead of throwing when the parameters are absent
    // or of another type; params_ then keeps its defaults. The copy must come before placeStars(),
    // which reads the star count from it.
    if (const auto* params = std::any_cast<FinishOverlayParams>(&event.params)) {
      params_ = *params;
    }
    const ScreenMetrics& m = metrics();
    const bool cleared = params_.reason == "finish";
    picture(game_, view(), pictures::kFinishPanel, m.centerX, m.centerY);
    // The title starts 300 units right of the centre, and show() slides it back.
    title_ = game_.platform.display.newText(view(), cleared ? "LEVEL CLEARED!" : "YOU DIED!",
                                            m.centerX + 300, m.centerY - 238, game_.fontGame, 42);
    if (cleared) {
      placeStars();
    }
    label(game_, view(), "Pills collected:", 26, m.centerX, m.centerY - 60);
    label(game_, view(), std::to_string(params_.numberOfPills), 100, m.centerX, m.centerY + 20);
    placeButtons(cleared);
  }

  void show(const platform::SceneEvent& event) override {
    if (event.phase != platform::ScenePhase::Did) {
      return;
    }
    game_.play("menu");
    const ScreenMetrics& m = metrics();
    scope_.to(title_, {.x = m.centerX}, {.timeMs = 1000, .easing = platform::Easing::OutElastic});
    // After a death the list is empty, so only the title moves.
    for (const Star& star : stars_) {
      scope_.to(star.image, star.target,
                {.timeMs = 800, .delayMs = 200, .easing = platform::Easing::OutBounce});
    }
  }

 private:
  struct Star {
    platform::Ref<platform::Image> image;
    // Holds just the coordinate that changes: x for the side stars, y for the one from below.
    platform::TweenProps target;
  };

  void placeStars();
  void placeButtons(bool cleared);
  void roundButton(const char* id, const pictures::Picture& look, double x,
                   std::function<void()> act) {
    button(game_, view(), {id, look, x, metrics().centerY + 200}, std::move(act));
  }
  void toMenu() {
    // The play scene still lies beneath this overlay, so it is removed before moving on.
    composer().removeScene(scene::kGame);
    composer().gotoScene(scene::kLevelSelect, {platform::Effect::Fade, 200});
  }
  void toNext() {
    composer().removeScene(scene::kGame);
    // After the last level there is no next one: back to the level-select screen.
    if (!game_.lm->anotherLevel()) {
      composer().gotoScene(scene::kLevelSelect, {platform::Effect::Fade, 200});
      return;
    }
    // RunRules::finish() has already unlocked this level.
    game_.lm->loadNextLevel();
  }

  FinishOverlayParams params_;
  platform::Ref<platform::Text> title_;
  std::vector<Star> stars_;
};

/// The first star for every cleared run, the second from 2 stars, the third at exactly 3.
void FinishScene::placeStars() {
  const ScreenMetrics& m = metrics();
  const auto star = [&](double x, double y, platform::TweenProps target) {
    stars_.push_back({picture(game_, view(), pictures::kFinishStar, x, y), target});
  };
  const double row = m.centerY - 126;
  // Each star starts 70 units beyond its screen edge. The three end at 116 left of the centre, on
  // it and 116 right, so a run with 2 stars fills the left and middle places.
  star(m.screenLeft - 70, row, {.x = m.centerX - 116});
  if (params_.numberOfStar >= 2) {
    star(m.centerX, m.screenHeight + 70, {.y = row});
  }
  if (params_.numberOfStar == 3) {
    star(m.screenWidth + 70, row, {.x = m.centerX + 116});
  }
}

void FinishScene::placeButtons(bool cleared) {
  const double cx = metrics().centerX;
  // A cleared run has three buttons, at -120, 0 and +120 from the centre; a death has two, at -100
  // and +100, so the row stays centred without "next".
  roundButton("menu", pictures::kMenu, cleared ? cx - 120 : cx - 100, [this] { toMenu(); });
  roundButton("reload", pictures::kReload, cleared ? cx : cx + 100,
              [this] { composer().gotoScene(scene::kReload); });
  if (cleared) {
    roundButton("next", pictures::kNext, cx + 120, [this] { toNext(); });
  }
}

}  // namespace

std::unique_ptr<platform::Scene> makeFinishScene(Game& game) {
  return std::make_unique<FinishScene>(game);
}

}  // namespace screens
