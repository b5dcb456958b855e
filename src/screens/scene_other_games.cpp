// The other-games overlay: a panel whose lower part opens the maker's page of games in the
// platform's store, and a close button that slides it out to the right.

#include "screens/links.hpp"
#include "screens/scenes.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

class OtherGamesScene : public MenuScene {
 public:
  using MenuScene::MenuScene;

  void create(const platform::SceneEvent&) override {
    const ScreenMetrics& m = metrics();
    picture(game_, view(), pictures::kOtherGamesPanel, m.centerX, m.centerY);
    const ButtonLayout close{"close", pictures::kClose, m.centerX + 350, m.centerY - 250,
                             Click::OnPress};
    button(game_, view(), close,
           [this] { composer().hideOverlay(platform::Effect::SlideRight, 300); });
    // The icon has no listener of its own, so a touch on it reaches the button beneath.
    picture(game_, view(), pictures::kCloseIcon, close.x, close.y);
    auto area = game_.platform.display.newRect(view(), m.centerX, m.centerY + 80, 800, 340);
    if (auto* rect = area.get()) {
      rect->setAnchor(0.5, 0.5);
      rect->setPosition(m.centerX, m.centerY + 80);
      rect->setVisible(false);
      rect->setHitTestable(true);
      rect->addTapListener([this](const platform::TapEvent&) {
        openLink(game_.platform.system,
                 makerPageLink(game_.platform.settings, game_.platform.system.info().platformName));
        return true;
      });
    }
  }
};

}  // namespace

std::unique_ptr<platform::Scene> makeOtherGamesScene(Game& game) {
  return std::make_unique<OtherGamesScene>(game);
}

}  // namespace screens
