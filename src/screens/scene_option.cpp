// The options overlay: one toggle that switches all sound on or off through the master volume
// and keeps the choice in the options store for the next launch, and an OK button.

#include "screens/scenes.hpp"
#include "screens/startup.hpp"
#include "screens/ui.hpp"

namespace screens {
namespace {

class OptionScene : public MenuScene {
 public:
  explicit OptionScene(Game& game) : MenuScene(game) {}

  void create(const platform::SceneEvent&) override {
    const ScreenMetrics& m = metrics();
    const double panelY = m.centerY;
    picture(game_, view(), pictures::kOptionsPanel, m.centerX, panelY);
    label(game_, view(), "OPTIONS", 40, m.centerX, panelY - 176);
    label(game_, view(), "AUDIO", 54, m.centerX - 120, panelY - 20);
    // A missing key is written as "on" without changing the setting in force. Read afresh, as
    // another copy of the game on the same folder may have saved since; the volume follows
    // what was read, so that the toggle shows what is heard.
    readSoundSetting(game_.platform.store, game_.audioOn);
    game_.platform.audio.setMasterVolume(game_.audioOn == "on" ? 1 : 0);
    toggle_ = game_.platform.display.newRect(view(), m.centerX + 124, panelY - 16,
                                             pictures::kSoundOn.width, pictures::kSoundOn.height);
    if (auto* rect = toggle_.get()) {
      rect->setAnchor(0.5, 0.5);
      rect->setPosition(m.centerX + 124, panelY - 16);
      rect->addTapListener([this](const platform::TapEvent&) { return flip(); });
    }
    showSetting();
    const ButtonLayout ok{"ok", pictures::kOk, m.centerX, panelY + 140, Click::OnRelease};
    button(game_, view(), ok, [this] { composer().hideOverlay(platform::Effect::SlideUp, 300); });
  }

 private:
  void showSetting() {
    const bool on = game_.audioOn == "on";
    if (auto* rect = toggle_.get()) {
      const pictures::Picture& look = on ? pictures::kSoundOn : pictures::kSoundOff;
      rect->setFill(platform::ImagePaint{look.file, {}, 1});
    }
  }

  bool flip() {
    game_.audioOn = game_.audioOn == "on" ? "off" : "on";
    showSetting();
    saveSoundSetting(game_.platform.store, game_.audioOn);
    game_.platform.audio.setMasterVolume(game_.audioOn == "on" ? 1 : 0);
    return true;
  }

  platform::Ref<platform::Rect> toggle_;
};

}  // namespace

std::unique_ptr<platform::Scene> makeOptionScene(Game& game) {
  return std::make_unique<OptionScene>(game);
}

}  // namespace screens
