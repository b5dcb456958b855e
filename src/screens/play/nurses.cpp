#include "screens/play/nurses.hpp"

namespace screens::play {
namespace {

constexpr double kWalkSpeed = 20;
constexpr double kTurnMs = 1000;
constexpr double kTintMs = 50;

}  // namespace

void tint(platform::DisplayObject& object, platform::Color color) {
  if (auto* sprite = dynamic_cast<platform::Sprite*>(&object)) sprite->setTint(color);
  if (auto* image = dynamic_cast<platform::Image*>(&object)) image->setTint(color);
}

Nurses::Nurses(Game& game, platform::Scope& scope) : game_(game), scope_(scope) {}

void Nurses::start(const lib::LevelObjects& objects) {
  for (const auto& object : objects) {
    auto* view = object->view.get();
    if (view == nullptr || !view->is("ennemy")) continue;
    auto& nurse = *nurses_.emplace_back(std::make_unique<Nurse>());
    nurse.view = object->view;
    nurse.speed = game_.platform.random.between(0, 1) == 1 ? kWalkSpeed : -kWalkSpeed;
    Nurse* walking = &nurse;
    nurse.walk = scope_.onFrame([walking](const platform::FrameEvent&) {
      auto* shown = walking->view.get();
      if (auto* body = shown ? shown->body() : nullptr)
        body->setLinearVelocity({walking->speed, 0});
    });
    nurse.turn = scope_.after(
        kTurnMs, [walking] { walking->speed = -walking->speed; }, 0);
  }
}

BulletHit Nurses::hit(platform::DisplayObject& view) {
  if (view.field("isDead") != "false") return BulletHit::None;
  if (view.field("hitNumber") == "0") {
    view.setField("hitNumber", "1");
    tint(view, {1, 0, 0, 1});
    auto shown = view.ref();
    scope_.after(kTintMs, [shown] {
      if (auto* nurse = shown.get()) tint(*nurse, {1, 1, 1, 1});
    });
    return BulletHit::First;
  }
  if (view.field("hitNumber") != "1") return BulletHit::None;
  game_.play("ennemiedie");
  view.setField("isDead", "true");
  if (auto* sprite = dynamic_cast<platform::Sprite*>(&view)) {
    sprite->setSequence("die");
    sprite->play();
  }
  if (Nurse* nurse = find(view)) stopWalking(*nurse);
  auto shown = view.ref();
  platform::Physics* physics = &game_.platform.physics;
  scope_.after(1, [shown, physics] {
    if (auto* nurse = shown.get()) physics->removeBody(*nurse);
  });
  return BulletHit::Kill;
}

void Nurses::stop() {
  for (auto& nurse : nurses_) stopWalking(*nurse);
}

void Nurses::stopWalking(Nurse& nurse) {
  scope_.cancel(nurse.walk);
  scope_.cancel(nurse.turn);
  nurse.walk = {};
  nurse.turn = {};
}

Nurses::Nurse* Nurses::find(const platform::DisplayObject& view) {
  for (auto& nurse : nurses_) {
    if (nurse->view.get() == &view) return nurse.get();
  }
  return nullptr;
}

}  // namespace screens::play
