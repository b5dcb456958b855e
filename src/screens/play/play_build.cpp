// What the play scene builds around the level it loads: the hero in the play layer, the nurses'
// walking, the ceiling line above the screen, the run's rules, the head-up display with its
// touch zones, and the keys that stand for fingers on a desktop.

#include <array>
#include <cstdio>

#include "lib/content.hpp"
#include "lib/loader.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/play_scene.hpp"

namespace screens::play {
namespace {

constexpr double kDropHeight = 150;
constexpr double kCeilingHeight = 100;
constexpr std::array<const char*, 2> kJumpKeys{"space", "up"};
constexpr std::array<const char*, 2> kShootKeys{"x", "leftCtrl"};

}  // namespace

void PlayScene::buildLevel(platform::Group& view) {
  game_.vexmapSettings.viewGroup = view.ref<platform::Group>();
  const std::string name = "level" + std::to_string(levelNumber_);
  try {
    level_ = lib::VX_Loader::loadLevel(game_.runtime, name);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return;
  }
  if (auto* game = level_->getLayer(lib::layer::kGame)) {
    gameLayer_ = game->view;
  }
}

/// She drops from above the screen into the play layer, drawn over everything in it.
void PlayScene::buildHero(platform::Group& view) {
  const ScreenMetrics& m = game_.metrics;
  auto* move = level_->getLayer(lib::layer::kMove);
  platform::Group* layer = move ? move->view.get() : nullptr;
  hero_ = std::make_unique<Hero>(platform_.display, layer ? *layer : view, game_.heroSkeleton,
                                 m.screenWidth * kHeroScreenShare, m.screenTop - kDropHeight);
  platform_.physics.pause();
  hero_->addBody(platform_.physics);
}

/// The "move" layer's objects, taken once for the whole run: the nurses start walking and the
/// pills are counted.
void PlayScene::takeMoveObjects() {
  moveObjects_ = level_->layerObjects(lib::layer::kMove);
  nurses_ = std::make_unique<Nurses>(game_, scope_);
  nurses_->start(moveObjects_);
  for (const auto& object : moveObjects_) {
    if (auto* shown = object->view.get(); shown && shown->is(object_class::kPill)) {
      ++run_.pillsTotal;
    }
  }
}

/// A line above the screen, open until the run starts, so that no jump leaves the screen.
void PlayScene::buildCeiling(platform::Group& view) {
  const ScreenMetrics& m = game_.metrics;
  ceiling_ =
      platform_.display.newRect(view, m.screenLeft, m.screenTop - kCeilingHeight, m.screenWidth, 2);
  auto* ceiling = ceiling_.get();
  if (ceiling == nullptr) {
    return;
  }
  ceiling->setAnchor(0, 0);
  ceiling->setPosition(m.screenLeft, m.screenTop - kCeilingHeight);
  platform::ElementDef line;
  line.friction = 0;
  line.bounce = 0;
  line.filter = platform::CollisionFilter{2, 9, 0};
  if (auto* body = platform_.physics.addBody(*ceiling, platform::BodyType::Static, {line})) {
    body->setSensor(true);
  }
}

void PlayScene::startRules() {
  rules_ = std::make_unique<RunRules>(game_, scope_, run_, *hero_, *level_, ceiling_);
  rules_->attach();
}

/// The head-up display and its pause button, also over a level that did not load.
void PlayScene::buildHud(platform::Group& view) {
  hud_ = std::make_unique<Hud>(game_, view, levelNumber_);
  if (auto* pause = hud_->pauseButton().get()) {
    pause->addTapListener([this](const platform::TapEvent&) { return onPauseTap(); });
  }
}

/// The touch zones, and the bullets they fire, act on the hero and the level.
void PlayScene::attachControls(platform::Group& view) {
  if (auto* zone = hud_->shootZone().get()) {
    zone->addTouchListener([this](const platform::TouchEvent& e) { return onShootTouch(e); });
  }
  if (auto* zone = hud_->jumpZone().get()) {
    zone->addTouchListener([this](const platform::TouchEvent& e) { return onJumpTouch(e); });
  }
  makeBullets(view);
}

bool PlayScene::onPauseTap() {
  if (run_.levelFinished) {
    return false;
  }
  game_.play("click");
  pauseGame();
  return true;
}

/// Bullets fly in the scene's view, over everything; a nurse is found by name in the play layer.
void PlayScene::makeBullets(platform::Group& view) {
  bullets_ = std::make_unique<Bullets>(game_, scope_, view, [this](platform::DisplayObject& nurse) {
    auto found = level_->getLayerObject(lib::layer::kMove, nurse.name);
    auto* shown = found ? found->view.get() : nullptr;
    return shown ? nurses_->hit(*shown) : BulletHit::None;
  });
}

/// On a desktop, keys stand for fingers on the two touch zones.
void PlayScene::bindKeys() {
  for (const char* key : kJumpKeys) {
    platform_.input.bindKey(key, hud_->jumpZone());
  }
  for (const char* key : kShootKeys) {
    platform_.input.bindKey(key, hud_->shootZone());
  }
}

void PlayScene::unbindKeys() {
  for (const char* key : kJumpKeys) {
    platform_.input.unbindKey(key);
  }
  for (const char* key : kShootKeys) {
    platform_.input.unbindKey(key);
  }
}

}  // namespace screens::play
