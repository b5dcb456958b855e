#include "screens/play/run_rules.hpp"

#include <array>

#include "screens/play/finish_params.hpp"

namespace screens::play {
namespace {

/// A floor holds the hero only while her position lies at least this far above its centre.
constexpr double kFloorGrip = 40;
/// Below this upward speed a hero held by a floor counts as standing on it.
constexpr double kRisingSpeed = 1;
constexpr double kSafetyMs = 1000;
constexpr double kBlinkMs = 100;
constexpr double kDeathWaitMs = 1000;
constexpr double kFallMargin = 100;
constexpr int kShake = 30;

struct FlightLeg {
  double rotation, dx, dy;
};
constexpr std::array<FlightLeg, 3> kFlight{{{-30, -50, -100}, {15, 0, -100}, {0, 0, -400}}};
constexpr double kFlightLegMs = 400;

// A collected pill hops up and to the left, turning about once a second, as it fades.
constexpr platform::Vec2 kPillHop{-150, -600};
constexpr double kPillSpin = 360;
constexpr double kPillFadeMs = 500;

}  // namespace

int starsFor(int pillsCollected, int pillsTotal) {
  if (pillsTotal <= 0) return 1;
  const double share = static_cast<double>(pillsCollected) / pillsTotal;
  if (share >= 0.8) return 3;
  return share > 0.4 ? 2 : 1;
}

RunRules::RunRules(Game& game, platform::Scope& scope, RunState& run, Hero& hero, lib::Level& level,
                   platform::Ref<platform::DisplayObject> ceiling)
    : game_(game),
      platform_(game.platform),
      scope_(scope),
      run_(run),
      hero_(hero),
      level_(level),
      ceiling_(std::move(ceiling)) {}

void RunRules::attach() {
  auto* body = hero_.body();
  if (body == nullptr) return;
  body->addCollisionListener([this](const platform::CollisionEvent& e) { onHeroCollision(e); });
  body->addPreCollisionListener([this](platform::PreCollisionEvent& e) { onHeroPreCollision(e); });
}

/// Floors are one-way: she rises through them and lands on them from above.
void RunRules::onHeroPreCollision(platform::PreCollisionEvent& event) {
  auto* other = event.other.get();
  if (other == nullptr) return;
  if (other->is("ennemy")) {
    event.disableContact();
    return;
  }
  if (!other->is("floor")) return;
  if (hero_.y() + kFloorGrip > other->y()) {
    event.disableContact();
    return;
  }
  // A floor that holds her counts as a landing also when she first touched it from below.
  auto* body = hero_.body();
  if (!run_.heroOnGround && !run_.heroJumping && body != nullptr &&
      body->linearVelocity().y > -kRisingSpeed) {
    land();
  }
}

void RunRules::onHeroCollision(const platform::CollisionEvent& event) {
  auto* other = event.other.get();
  if (event.phase != platform::CollisionEvent::Phase::Began || other == nullptr) return;
  if (other->is("floor")) {
    if (hero_.y() < other->y()) land();
  } else if (other->is("ennemy")) {
    if (!run_.heroHurt && !run_.heroDead && !run_.levelFinished) nurseTouch();
  } else if (other->is("collectable")) {
    if (other->field("isCollected") == "false") collectPill(*other);
  } else if (other->name == "shake_box") {
    if (!run_.runStarted) startRun();
  } else if (other->name == "boxFin") {
    if (!run_.heroDead && !run_.levelFinished) finish();
  }
}

void RunRules::land() {
  run_.heroOnGround = true;
  platform_.audio.resume(3);
}

void RunRules::nurseTouch() {
  if (run_.lives == 1) {
    killHero();
    return;
  }
  game_.play("hurt");
  run_.heroHurt = true;
  --run_.lives;
  blinkHero();
  scope_.after(kSafetyMs, [this] {
    run_.heroHurt = false;
    if (auto* hero = hero_.group().get()) {
      platform_.tweens.cancelTarget(*hero);
      hero->setAlpha(1);
    }
  });
}

void RunRules::killHero() {
  run_.heroDead = true;
  run_.lives = 0;
  platform_.audio.stop(3);
  game_.play("die");
  hero_.play("die", false);
  scope_.after(kDeathWaitMs, [this] { endRun("die", 0); });
}

void RunRules::blinkHero() {
  auto* hero = hero_.group().get();
  if (hero == nullptr) return;
  scope_.to(hero_.group(), {.alpha = hero->alpha() < 1 ? 1.0 : 0.0},
            {.timeMs = kBlinkMs, .onComplete = [this] { blinkHero(); }});
}

void RunRules::collectPill(platform::DisplayObject& pill) {
  pill.setField("isCollected", "true");
  game_.play("coin");
  ++run_.pillsCollected;
  platform::Ref<platform::DisplayObject> shown = pill.ref();
  const std::string name = pill.name;
  scope_.after(1, [this, shown, name] {
    auto* view = shown.get();
    auto* body = view ? view->body() : nullptr;
    if (body == nullptr) return;
    body->setType(platform::BodyType::Dynamic);
    body->setLinearVelocity(kPillHop);
    body->setAngularVelocity(kPillSpin);
    scope_.to(shown, {.alpha = 0.0}, {.timeMs = kPillFadeMs, .onComplete = [this, name] {
                                        level_.removeLayerObject("move", name);
                                      }});
  });
}

void RunRules::startRun() {
  run_.shakeAmount = kShake;
  run_.lastFrameTime = platform_.clock.ms() / 1000;
  run_.runStarted = true;
  game_.play("boom");
  if (auto* ceiling = ceiling_.get()) {
    if (auto* body = ceiling->body()) body->setSensor(false);
  }
}

void RunRules::finish() {
  platform_.audio.stop(2);
  platform_.audio.stop(3);
  run_.levelFinished = true;
  if (auto* body = hero_.body()) body->setLinearVelocity({0, 0});
  const int stars = starsFor(run_.pillsCollected, run_.pillsTotal);
  auto& lm = *game_.lm;
  lm.updateStars(stars, lm.currentLevel);
  lm.unlockNextLevel();
  scope_.to(hero_.group(), {.alpha = 0.0}, {.timeMs = 100});
  flyHelicopter(stars);
}

void RunRules::flyHelicopter(int stars) {
  auto heli = level_.getLayerObject("game", "heli");
  platform::Ref<platform::DisplayObject> view =
      heli ? heli->view : platform::Ref<platform::DisplayObject>{};
  if (auto* sprite = dynamic_cast<platform::Sprite*>(view.get())) {
    sprite->setSequence("plein");
    sprite->play();
  }
  if (!view) {  // nothing to watch leave: the run ends when the flight would have
    scope_.after(kFlightLegMs * kFlight.size(), [this, stars] { endRun("finish", stars); });
    return;
  }
  auto leg = std::make_shared<std::function<void(std::size_t)>>();
  *leg = [this, view, stars, leg = std::weak_ptr(leg)](std::size_t i) {
    auto* heli = view.get();
    if (heli == nullptr) return;
    platform::TweenProps to{.y = heli->y() + kFlight[i].dy, .rotation = kFlight[i].rotation};
    if (kFlight[i].dx != 0) to.x = heli->x() + kFlight[i].dx;
    auto next = leg.lock();
    scope_.to(view, to, {.timeMs = kFlightLegMs, .onComplete = [this, stars, i, next] {
                           if (i + 1 < kFlight.size()) {
                             (*next)(i + 1);
                           } else {
                             endRun("finish", stars);
                           }
                         }});
  };
  (*leg)(0);
}

void RunRules::checkFall() {
  if (run_.heroDead || hero_.y() <= game_.metrics.screenHeight + kFallMargin) return;
  run_.heroDead = true;
  platform_.audio.stop(3);
  game_.play("die");
  endRun("die", 0);
}

void RunRules::endRun(const std::string& reason, int stars) {
  if (ended_) return;
  ended_ = true;
  platform_.ads.fullScreenShow("interstitial", game_.interstitialAppID);
  platform_.audio.stop(6);
  platform_.composer.showOverlay(
      "sceneFinish", {.effect = platform::Effect::ZoomOutInFade,
                      .timeMs = 400,
                      .params = FinishOverlayParams{reason, run_.pillsCollected, stars}});
}

void RunRules::pauseGame() {
  auto& audio = platform_.audio;
  if (run_.gamePaused) {
    audio.resume(2);
    audio.resume(3);
    run_.lastFrameTime = platform_.clock.ms() / 1000;
    platform_.physics.start();
    run_.gamePaused = false;
    return;
  }
  audio.pause(2);
  audio.pause(3);
  platform_.physics.pause();
  run_.gamePaused = true;
  platform_.composer.showOverlay("scenePause",
                                 {.effect = platform::Effect::SlideDown, .timeMs = 400});
}

}  // namespace screens::play
