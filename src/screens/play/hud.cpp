#include "screens/play/hud.hpp"

#include <string>

namespace screens::play {
namespace {

constexpr double kPanelHeight = 55;

/// Places an object by a corner or its centre: (0, 0) top left, (1, 0) top right.
void place(platform::DisplayObject& object, double ax, double ay, double x, double y) {
  object.setAnchor(ax, ay);
  object.setPosition(x, y);
}

}  // namespace

Hud::Hud(Game& game, platform::Group& parent, int level) : game_(game) {
  counters(parent, level);
  controls(parent);
}

/// The level's number at the top; the pill and life counters on their panels at the top left.
void Hud::counters(platform::Group& parent, int level) {
  const ScreenMetrics& m = game_.metrics;
  if (auto levelText = game_.platform.display.newText(parent, "Level: " + std::to_string(level), 0,
                                                      0, game_.fontGame, 30)) {
    levelText->setFill(platform::Color{1, 1, 1, 1});
    place(*levelText, 0.5, 0, m.centerX, m.screenTop);
  }
  picture(parent, pictures::kPillPanel, m.screenLeft + 10, m.screenTop);
  pills_ = counter(parent, m.screenTop);
  picture(parent, pictures::kLifePanel, m.screenLeft + 10, kPanelHeight);
  lives_ = counter(parent, kPanelHeight);
}

/// The pause button at the top right; the gun and jump pictures show where the zones are.
void Hud::controls(platform::Group& parent) {
  const ScreenMetrics& m = game_.metrics;
  pause_ = picture(parent, pictures::kPause, m.screenWidth - 10, 10);
  if (auto* pause = pause_.get()) {
    pause->setAnchor(1, 0);
  }
  if (auto gun = picture(parent, pictures::kGun, 0, 0)) {
    place(*gun, 0.5, 0.5, m.screenLeft + 70.5, m.screenHeight - 60.5);
  }
  shootZone_ = zone(parent, m.screenLeft, m.screenHeight / 2 + 40);
  if (auto jump = picture(parent, pictures::kJump, 0, 0)) {
    place(*jump, 0.5, 0.5, m.screenWidth - 65, m.screenHeight - 57);
  }
  jumpZone_ = zone(parent, m.screenWidth - pictures::kTouchZone.width, m.screenHeight / 2 + 40);
}

void Hud::refresh(int pills, int lives) {
  if (auto* text = pills_.get()) {
    text->setText(std::to_string(pills));
  }
  if (auto* text = lives_.get()) {
    text->setText(std::to_string(lives));
  }
}

platform::Ref<platform::Text> Hud::counter(platform::Group& parent, double top) {
  auto text = game_.platform.display.newText(parent, "", 0, 0, game_.fontGame, 32);
  if (auto* t = text.get()) {
    t->setFill(platform::Color{1, 1, 1, 1});
    place(*t, 0.5, 0, game_.metrics.screenLeft + 90, top);
  }
  return text;
}

/// A picture at its given size, its top-left corner at (x, y).
platform::Ref<platform::Image> Hud::picture(platform::Group& parent, const pictures::Picture& look,
                                            double x, double y) {
  auto image =
      game_.platform.display.newImage(parent, look.file, platform::Vec2{look.width, look.height});
  if (auto* i = image.get()) {
    place(*i, 0, 0, x, y);
  }
  return image;
}

platform::Ref<platform::Image> Hud::zone(platform::Group& parent, double left, double top) {
  auto image = picture(parent, pictures::kTouchZone, left, top);
  if (auto* i = image.get()) {
    i->setAlpha(0);
    i->setHitTestable(true);
  }
  return image;
}

}  // namespace screens::play
