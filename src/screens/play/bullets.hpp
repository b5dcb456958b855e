#pragma once
// The hero's shots. A bullet is a static sensor (category 4, mask 8, so it meets only nurses)
// that starts 30 units right of and 20 above her, invisible; after 100 ms it shows with the gun
// sound and flies in 500 ms to 672 units right of where she stood. It ends at the end of its
// flight or at its first hit of a living nurse. There is no limit on the rate of fire.

#include <functional>

#include "screens/game.hpp"
#include "screens/play/nurses.hpp"

namespace screens::play {

class Bullets {
 public:
  /// `onNurse` decides what a bullet that reaches a nurse's picture did.
  Bullets(Game& game, platform::Scope& scope, platform::Group& parent,
          std::function<BulletHit(platform::DisplayObject&)> onNurse);

  void fire(double heroX, double heroY);

 private:
  platform::Ref<platform::DisplayObject> spawn(double x, double y);
  platform::TweenId fly(const platform::Ref<platform::DisplayObject>& bullet, double toX);

  Game& game_;
  platform::Scope& scope_;
  platform::Ref<platform::Group> parent_;
  std::function<BulletHit(platform::DisplayObject&)> onNurse_;
};

}  // namespace screens::play
