/*
 * Walks the nurses and takes their bullet hits. start() makes a record for each nurse, and walk()
 * gives it a frame listener and a repeating timer that share its speed. hit() judges a nurse's
 * state from fields on her picture, not from the record; find() leads from the picture to the
 * record when a kill has to stop the walking.
 */
#include "screens/play/nurses.hpp"

#include "screens/game_facts.hpp"

namespace screens::play {
namespace {

constexpr double kWalkSpeed = 20;
constexpr double kTurnMs = 1000;
constexpr double kTintMs = 50;

}  // namespace

void tint(platform::DisplayObject& object, platform::Color color) {
  if (auto* sprite = dynamic_cast<platform::Sprite*>(&object)) {
    sprite->setTint(color);
  }
  if (auto* image = dynamic_cast<platform::Image*>(&object)) {
    image->setTint(color);
  }
}

Nurses::Nurses(Game& game, platform::Scope& scope) : game_(game), scope_(scope) {}

void Nurses::start(const lib::LevelObjects& objects) {
  for (const auto& object : objects) {
    auto* view = object->view.get();
    if (view == nullptr || !view->is(object_class::kNurse)) {
      continue;
    }
    // Held by unique_ptr so that a nurse's address stays the same when the vector grows; walk()
    // hands that address to its callbacks.
    auto& nurse = *nurses_.emplace_back(std::make_unique<Nurse>());
    nurse.view = object->view;
    nurse.speed = game_.platform.random.between(0, 1) == 1 ? kWalkSpeed : -kWalkSpeed;
    walk(nurse);
  }
}

/// Her speed is set every frame, so nothing else moves her sideways; her picture keeps facing
/// the way the level drew it.
void Nurses::walk(Nurse& nurse) {
  Nurse* walking = &nurse;
  nurse.walk = scope_.onFrame([walking](const platform::FrameEvent&) {
    auto* shown = walking->view.get();
    if (auto* body = shown ? shown->body() : nullptr) {
      body->setLinearVelocity({walking->speed, 0});
    }
  });
  // At 20 units a second she turns after about 20 units and so paces to and fro over the same
  // stretch; the final 0 repeats the timer until it is cancelled.
  nurse.turn = scope_.after(
      kTurnMs, [walking] { walking->speed = -walking->speed; }, 0);
}

BulletHit Nurses::hit(platform::DisplayObject& view) {
  // Any value but kFalse counts as dead, not just kTrue.
  if (view.field(object_flag::kIsDead) != object_flag::kFalse) {
    return BulletHit::None;
  }
  if (view.field(object_flag::kHitNumber) == object_flag::kNotHit) {
    firstHit(view);
    return BulletHit::First;
  }
  if (view.field(object_flag::kHitNumber) != object_flag::kHitOnce) {
    return BulletHit::None;
  }
  kill(view);
  return BulletHit::Kill;
}

void Nurses::firstHit(platform::DisplayObject& view) {
  view.setField(object_flag::kHitNumber, object_flag::kHitOnce);
  tint(view, {1, 0, 0, 1});
  scope_.after(kTintMs, [shown = view.ref()] {
    if (auto* nurse = shown.get()) {
      tint(*nurse, {1, 1, 1, 1});
    }
  });
}

/// She stays in the level as a picture; her body goes after the collision that killed her.
void Nurses::kill(platform::DisplayObject& view) {
  game_.play("ennemiedie");
  // Set at once, because the body stays for another 1 ms: a further bullet in that time gets None.
  view.setField(object_flag::kIsDead, object_flag::kTrue);
  if (auto* sprite = dynamic_cast<platform::Sprite*>(&view)) {
    sprite->setSequence("die");
    sprite->play();
  }
  if (Nurse* nurse = find(view)) {
    stopWalking(*nurse);
  }
  scope_.after(1, [shown = view.ref(), physics = &game_.platform.physics] {
    if (auto* nurse = shown.get()) {
      physics->removeBody(*nurse);
    }
  });
}

void Nurses::stop() {
  for (auto& nurse : nurses_) {
    stopWalking(*nurse);
  }
}

void Nurses::stopWalking(Nurse& nurse) {
  // stop() also comes here for a nurse already killed, whose ids are empty by then.
  scope_.cancel(nurse.walk);
  scope_.cancel(nurse.turn);
  nurse.walk = {};
  nurse.turn = {};
}

Nurses::Nurse* Nurses::find(const platform::DisplayObject& view) {
  for (auto& nurse : nurses_) {
    if (nurse->view.get() == &view) {
      return nurse.get();
    }
  }
  return nullptr;
}

}  // namespace screens::play
