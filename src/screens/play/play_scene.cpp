#include "screens/play/play_scene.hpp"

#include <array>
#include <cstdio>

#include "lib/loader.hpp"
#include "lib/reader/level_error.hpp"

namespace screens {

std::unique_ptr<platform::Scene> makePlayScene(Game& game) {
  return std::make_unique<play::PlayScene>(game);
}

namespace play {
namespace {

constexpr double kUnitsPerMetre = 30;
constexpr double kDropHeight = 150;
constexpr double kCeilingHeight = 100;
constexpr double kHeliVolume = 0.1;
constexpr std::array<const char*, 2> kJumpKeys{"space", "up"};
constexpr std::array<const char*, 2> kShootKeys{"x", "leftCtrl"};

}  // namespace

PlayScene::PlayScene(Game& game)
    : game_(game),
      platform_(game.platform),
      scope_(game.platform.scope()),
      runtime_(lib::Services::of(game.platform), game.vexmapSettings) {
  platform_.physics.start();
}

PlayScene::~PlayScene() { teardown(); }

void PlayScene::create(const platform::SceneEvent&) {
  platform_.physics.setScale(kUnitsPerMetre);
  platform_.audio.rewind(game_.sndBG);
  levelNumber_ = game_.lm->currentLevel;
  platform_.audio.play(game_.soundTable["heli"], {.channel = 6, .loops = -1});
  platform_.audio.setVolume(6, kHeliVolume);
  platform::Group& scene = view();
  backdrop_ = std::make_unique<Backdrop>(platform_.display, scene, levelNumber_);
  buildLevel(scene);
  if (!level_) return;
  buildHero(scene);
  takeMoveObjects();
  buildCeiling(scene);
  buildHud(scene);
  bindKeys();
  built_ = true;
}

void PlayScene::buildLevel(platform::Group& view) {
  game_.vexmapSettings.viewGroup = view.ref<platform::Group>();
  const std::string name = "level" + std::to_string(levelNumber_);
  try {
    level_ = lib::VX_Loader::loadLevel(runtime_, name);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return;
  }
  if (auto* game = level_->getLayer("game")) gameLayer_ = game->view;
}

void PlayScene::buildHero(platform::Group& view) {
  const ScreenMetrics& m = game_.metrics;
  auto* move = level_->getLayer("move");
  platform::Group* layer = move ? move->view.get() : nullptr;
  hero_ = std::make_unique<Hero>(platform_.display, layer ? *layer : view,
                                 m.screenWidth * kHeroScreenShare, m.screenTop - kDropHeight);
  platform_.physics.pause();
  hero_->addBody(platform_.physics);
}

/// The "move" layer's objects, taken once for the whole run: the nurses start walking and the
/// pills are counted.
void PlayScene::takeMoveObjects() {
  moveObjects_ = level_->layerObjects("move");
  nurses_ = std::make_unique<Nurses>(game_, scope_);
  nurses_->start(moveObjects_);
  for (const auto& object : moveObjects_) {
    if (auto* shown = object->view.get(); shown && shown->is("collectable")) ++run_.pillsTotal;
  }
}

void PlayScene::buildCeiling(platform::Group& view) {
  const ScreenMetrics& m = game_.metrics;
  ceiling_ =
      platform_.display.newRect(view, m.screenLeft, m.screenTop - kCeilingHeight, m.screenWidth, 2);
  auto* ceiling = ceiling_.get();
  if (ceiling == nullptr) return;
  ceiling->setAnchor(0, 0);
  ceiling->setPosition(m.screenLeft, m.screenTop - kCeilingHeight);
  platform::ElementDef line;
  line.friction = 0;
  line.bounce = 0;
  line.filter = platform::CollisionFilter{2, 9, 0};
  if (auto* body = platform_.physics.addBody(*ceiling, platform::BodyType::Static, {line})) {
    body->setSensor(true);
  }
  rules_ = std::make_unique<RunRules>(game_, scope_, run_, *hero_, *level_, ceiling_);
  rules_->attach();
}

void PlayScene::buildHud(platform::Group& view) {
  hud_ = std::make_unique<Hud>(game_, view, levelNumber_);
  if (auto* pause = hud_->pauseButton().get()) {
    pause->addTapListener([this](const platform::TapEvent&) {
      if (run_.levelFinished) return false;
      game_.play("click");
      pauseGame();
      return true;
    });
  }
  if (auto* zone = hud_->shootZone().get()) {
    zone->addTouchListener([this](const platform::TouchEvent& e) { return onShootTouch(e); });
  }
  if (auto* zone = hud_->jumpZone().get()) {
    zone->addTouchListener([this](const platform::TouchEvent& e) { return onJumpTouch(e); });
  }
  bullets_ = std::make_unique<Bullets>(game_, scope_, view, [this](platform::DisplayObject& nurse) {
    auto found = level_->getLayerObject("move", nurse.name);
    auto* shown = found ? found->view.get() : nullptr;
    return shown ? nurses_->hit(*shown) : BulletHit::None;
  });
}

/// On a desktop, keys stand for fingers on the two touch zones.
void PlayScene::bindKeys() {
  for (const char* key : kJumpKeys) platform_.input.bindKey(key, hud_->jumpZone());
  for (const char* key : kShootKeys) platform_.input.bindKey(key, hud_->shootZone());
}

void PlayScene::show(const platform::SceneEvent& event) {
  if (event.phase == platform::ScenePhase::Will) {
    platform_.physics.start();
    return;
  }
  platform_.composer.removeHidden();
  if (!built_) return;
  platform_.audio.play(game_.soundTable["running"], {.channel = 3, .loops = -1});
  scope_.onFrame([this](const platform::FrameEvent& e) { gameLoop(e); });
}

void PlayScene::hide(const platform::SceneEvent& event) {
  if (event.phase == platform::ScenePhase::Did) std::fprintf(stderr, "scene game was hidden DID\n");
}

void PlayScene::destroy(const platform::SceneEvent&) {
  teardown();
  std::fprintf(stderr, "scene game was DESTROYED\n");
}

/// Stops the run's sounds (the helicopter's too), cancels everything the run started and
/// removes the level with the scene's view. A second call does nothing.
void PlayScene::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  for (int channel : {2, 3, 6}) platform_.audio.stop(channel);
  if (built_) {
    for (const char* key : kJumpKeys) platform_.input.unbindKey(key);
    for (const char* key : kShootKeys) platform_.input.unbindKey(key);
  }
  if (nurses_) nurses_->stop();
  scope_.cancelAll();
  if (auto* ceiling = ceiling_.get()) ceiling->removeSelf();
  if (level_) level_->removeLevel();
}

void PlayScene::pauseGame() {
  if (rules_) rules_->pauseGame();
}

nlohmann::json PlayScene::runState() const {
  return {{"level", levelNumber_},          {"started", run_.runStarted},
          {"paused", run_.gamePaused},      {"dead", run_.heroDead},
          {"finished", run_.levelFinished}, {"lives", run_.lives},
          {"pills", run_.pillsCollected},   {"pillsTotal", run_.pillsTotal},
          {"scroll", run_.scrolled},        {"y", hero_ ? hero_->y() : 0.0},
          {"onGround", run_.heroOnGround}};
}

}  // namespace play
}  // namespace screens
