#include "screens/play/run_rules.hpp"

#include "lib/content.hpp"
#include "screens/game_facts.hpp"

namespace screens::play {
namespace {

/// A floor holds the hero only while her position lies at least this far above its centre.
constexpr double kFloorGrip = 40;
/// Below this upward speed a hero held by a floor counts as standing on it.
constexpr double kRisingSpeed = 1;
constexpr double kSafetyMs = 1000;
constexpr double kBlinkMs = 100;
constexpr double kDeathWaitMs = 1000;

// A collected pill hops up and to the left, turning about once a second, as it fades.
constexpr platform::Vec2 kPillHop{-150, -600};
constexpr double kPillSpin = 360;
constexpr double kPillFadeMs = 500;

}  // namespace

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
  if (body == nullptr) {
    return;
  }
  body->addCollisionListener([this](const platform::CollisionEvent& e) { onHeroCollision(e); });
  body->addPreCollisionListener([this](platform::PreCollisionEvent& e) { onHeroPreCollision(e); });
}

void RunRules::onHeroPreCollision(platform::PreCollisionEvent& event) {
  auto* other = event.other.get();
  if (other == nullptr) {
    return;
  }
  if (other->is(object_class::kNurse)) {
    event.disableContact();  // nurses never push her or stand on her
  } else if (other->is(object_class::kFloor)) {
    onFloorPreCollision(event, *other);
  }
}

/// Floors are one-way: she rises through them and lands on them from above. A floor that holds
/// her counts as a landing also when she first touched it from below, since that touch began
/// while it let her through.
void RunRules::onFloorPreCollision(platform::PreCollisionEvent& event,
                                   const platform::DisplayObject& floor) {
  if (hero_.y() + kFloorGrip > floor.y()) {
    event.disableContact();
    return;
  }
  auto* body = hero_.body();
  if (!run_.heroOnGround && !run_.heroJumping && body != nullptr &&
      body->linearVelocity().y > -kRisingSpeed) {
    land();
  }
}

void RunRules::onHeroCollision(const platform::CollisionEvent& event) {
  auto* other = event.other.get();
  if (event.phase != platform::CollisionEvent::Phase::Began || other == nullptr) {
    return;
  }
  if (other->is(object_class::kFloor)) {
    if (hero_.y() < other->y()) {
      land();
    }
  } else if (other->is(object_class::kNurse)) {
    if (!run_.heroHurt && !run_.heroDead && !run_.levelFinished) {
      nurseTouch();
    }
  } else if (other->is(object_class::kPill)) {
    if (other->field(object_flag::kIsCollected) == object_flag::kFalse) {
      collectPill(*other);
    }
  } else if (other->name == object_name::kStartBox) {
    if (!run_.runStarted) {
      startRun();
    }
  } else if (other->name == object_name::kFinishBox) {
    if (!run_.heroDead && !run_.levelFinished) {
      finish();
    }
  }
}

void RunRules::land() {
  run_.heroOnGround = true;
  platform_.audio.resume(channel::kRunning);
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
  platform_.audio.stop(channel::kRunning);
  game_.play("die");
  hero_.play("die", false);
  scope_.after(kDeathWaitMs, [this] { endRun("die", 0); });
}

void RunRules::blinkHero() {
  auto* hero = hero_.group().get();
  if (hero == nullptr) {
    return;
  }
  scope_.to(hero_.group(), {.alpha = hero->alpha() < 1 ? 1.0 : 0.0},
            {.timeMs = kBlinkMs, .onComplete = [this] { blinkHero(); }});
}

void RunRules::collectPill(platform::DisplayObject& pill) {
  pill.setField(object_flag::kIsCollected, object_flag::kTrue);
  game_.play("coin");
  ++run_.pillsCollected;
  // Its body changes after the collision, outside the physics step.
  scope_.after(1, [this, shown = pill.ref(), name = pill.name] { throwPill(shown, name); });
}

void RunRules::throwPill(const platform::Ref<platform::DisplayObject>& pill,
                         const std::string& name) {
  auto* shown = pill.get();
  auto* body = shown ? shown->body() : nullptr;
  if (body == nullptr) {
    return;
  }
  body->setType(platform::BodyType::Dynamic);
  body->setLinearVelocity(kPillHop);
  body->setAngularVelocity(kPillSpin);
  scope_.to(pill, {.alpha = 0.0}, {.timeMs = kPillFadeMs, .onComplete = [this, name] {
                                     level_.removeLayerObject(lib::layer::kMove, name);
                                   }});
}

}  // namespace screens::play
