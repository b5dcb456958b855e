/*
 * Turns a shot into a sensor picture moved by a tween. fire() has spawn() make the picture and its
 * body and fly() start the tween, then attaches the listener that can end the flight early. The
 * callbacks hold refs and check them, because the bullet may be gone when they run.
 */
#include "screens/play/bullets.hpp"

#include <memory>

#include "screens/game_facts.hpp"
#include "screens/pictures.hpp"

namespace screens::play {
namespace {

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
  // For a hero at x 200 the bullet starts at 230 and flies to 872, 642 units in 500 ms.
  auto bullet = spawn(heroX + kMuzzleX, heroY + kMuzzleY);
  auto* body = bullet ? bullet->body() : nullptr;
  if (body == nullptr) {
    return;
  }
  // The flight's id is known only once the tween exists; the hit handler reads it from here.
  auto flight = std::make_shared<platform::TweenId>(fly(bullet, heroX + kRange));
  // The listener keeps the scope's address and a copy of onNurse, not this, so the scope must
  // still exist when a hit comes but the Bullets object need not.
  platform::Scope* scope = &scope_;
  body->addCollisionListener(
      [bullet, flight, scope, onNurse = onNurse_](const platform::CollisionEvent& e) {
        auto* other = e.other.get();
        if (e.phase != platform::CollisionEvent::Phase::Began || other == nullptr) {
          return;
        }
        // The class test comes first, so onNurse is called only for nurses; None leaves the flight
        // running.
        if (!other->is(object_class::kNurse) || onNurse(*other) == BulletHit::None) {
          return;
        }
        // Cancelled before the picture goes, so that the tween is not left moving a removed
        // bullet.
        scope->cancel(*flight);
        if (auto* b = bullet.get()) {
          b->removeSelf();
        }
      });
}

/// Invisible at first, but able to hit at once.
platform::Ref<platform::DisplayObject> Bullets::spawn(double x, double y) {
  auto* parent = parent_.get();
  if (parent == nullptr) {
    return {};
  }
  platform::Ref<platform::DisplayObject> bullet = game_.platform.display.newImage(
      *parent, pictures::kBullet.file,
      platform::Vec2{pictures::kBullet.width, pictures::kBullet.height});
  auto* shown = bullet.get();
  if (shown == nullptr) {
    return {};
  }
  shown->setPosition(x, y);
  shown->setAlpha(0);
  platform::ElementDef box;
  box.filter = platform::CollisionFilter{4, 8, 0};
  if (auto* body = game_.platform.physics.addBody(*shown, platform::BodyType::Static, {box})) {
    // A sensor reports contacts without blocking or pushing what it meets.
    body->setSensor(true);
  }
  return bullet;
}

/// Shows with the gun's sound once the flight begins, and goes at its end.
platform::TweenId Bullets::fly(const platform::Ref<platform::DisplayObject>& bullet, double toX) {
  Game* game = &game_;
  auto onStart = [game, bullet] {
    game->play("gun");
    if (auto* b = bullet.get()) {
      b->setAlpha(1);
    }
  };
  auto onComplete = [bullet] {
    if (auto* b = bullet.get()) {
      b->removeSelf();
    }
  };
  return scope_.to(
      bullet, {.x = toX},
      {.timeMs = kFlightMs, .delayMs = kShowMs, .onStart = onStart, .onComplete = onComplete});
}

}  // namespace screens::play
