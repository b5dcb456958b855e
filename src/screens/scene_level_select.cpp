// The level-select screen: the level manager's paged grid on the yellow background, under the
// title, with a home button back to the title. Built afresh at every entry, so the grid shows
// the progress as stored at that moment.

#include "screens/game_facts.hpp"
#include "screens/scenes.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

class LevelSelectScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void create(const platform::SceneEvent&) override {
    const ScreenMetrics& m = metrics();
    picture(game_, view(), pictures::kYellowBackground, m.centerX, m.centerY);
    game_.lm->init(view());
    label(game_, view(), "CHOOSE   LEVEL", 34, m.centerX, m.centerY - 234);
    const ButtonLayout home{"home", pictures::kHome, m.screenLeft + 50, m.screenHeight - 50,
                            Click::OnRelease};
    button(game_, view(), home, [this] {
      composer().gotoScene(scene::kSplash, {platform::Effect::Fade, 300});
    });
  }

  void show(const platform::SceneEvent& event) override {
    if (event.phase == platform::ScenePhase::Did) {
      composer().removeHidden();
    }
  }
};

}  // namespace

std::unique_ptr<platform::Scene> makeLevelSelectScene(Game& game) {
  return std::make_unique<LevelSelectScene>(game);
}

}  // namespace screens
