#include "screens/play/bullets.hpp"

#include <memory>

namespace screens::play {
namespace {

constexpr double kWidth = 26;
constexpr double kHeight = 16;
constexpr double kMuzzleX = 30;
constexpr double kMuzzleY = -20;
constexpr double kRange = 672;
constexpr double kShowMs = 100;
constexpr double kFlightMs = 500;

}  // namespace

Bullets::Bullets(Game& game, platform::Scope& scope, platform::Group& parent,
                 std::function<BulletHit(platform::DisplayObject&)> onNurse)
    : game_(game),
      scope_(scope),
      parent_(parent.ref<platform::Group>()),
      onNurse_(std::move(onNurse)) {}

void Bullets::fire(double heroX, double heroY) {
  auto* parent = parent_.get();
  if (parent == nullptr) return;
  auto& display = game_.platform.display;
  platform::Ref<platform::DisplayObject> bullet =
      display.newImage(*parent, "images/bullet.png", platform::Vec2{kWidth, kHeight});
  auto* shown = bullet.get();
  if (shown == nullptr) return;
  shown->setPosition(heroX + kMuzzleX, heroY + kMuzzleY);
  shown->setAlpha(0);
  platform::ElementDef box;
  box.filter = platform::CollisionFilter{4, 8, 0};
  auto* body = game_.platform.physics.addBody(*shown, platform::BodyType::Static, {box});
  if (body == nullptr) return;
  body->setSensor(true);

  // The flight's id is known only once the tween exists; the hit handler reads it from here.
  auto flight = std::make_shared<platform::TweenId>();
  Game* game = &game_;
  *flight = scope_.to(bullet, {.x = heroX + kRange},
                      {.timeMs = kFlightMs,
                       .delayMs = kShowMs,
                       .onStart =
                           [game, bullet] {
                             game->play("gun");
                             if (auto* b = bullet.get()) b->setAlpha(1);
                           },
                       .onComplete =
                           [bullet] {
                             if (auto* b = bullet.get()) b->removeSelf();
                           }});
  platform::Scope* scope = &scope_;
  auto onNurse = onNurse_;
  body->addCollisionListener([bullet, flight, scope, onNurse](const platform::CollisionEvent& e) {
    auto* other = e.other.get();
    if (e.phase != platform::CollisionEvent::Phase::Began || other == nullptr) return;
    if (!other->is("ennemy") || onNurse(*other) == BulletHit::None) return;
    scope->cancel(*flight);
    if (auto* b = bullet.get()) b->removeSelf();
  });
}

}  // namespace screens::play
