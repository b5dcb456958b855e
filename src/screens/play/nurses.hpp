#pragma once
// The nurses of a level. Each walks at 20 units a second, left or right at random from the
// start, and turns every second, also before the run starts and during a pause. The first hit
// of a bullet tints her red for 50 ms; the second kills her: she plays "die", stops walking and
// loses her body 1 ms later, while her picture stays in the level.

#include <memory>
#include <vector>

#include "lib/records.hpp"
#include "screens/game.hpp"

namespace screens::play {

enum class BulletHit {
  None,   ///< a dead nurse: the bullet flies on
  First,  ///< tinted red for a moment
  Kill,
};

class Nurses {
 public:
  Nurses(Game& game, platform::Scope& scope);

  /// Starts every nurse ("ennemy") among the objects walking.
  void start(const lib::LevelObjects& objects);
  /// A bullet reached this nurse's picture.
  BulletHit hit(platform::DisplayObject& nurse);
  /// Stops every nurse's walking and turning.
  void stop();
  [[nodiscard]] std::size_t count() const { return nurses_.size(); }

 private:
  struct Nurse {
    platform::Ref<platform::DisplayObject> view;
    double speed = -20;
    platform::ListenerId walk;
    platform::TimerId turn;
  };
  void walk(Nurse& nurse);
  void firstHit(platform::DisplayObject& view);
  void kill(platform::DisplayObject& view);
  void stopWalking(Nurse& nurse);
  Nurse* find(const platform::DisplayObject& view);

  Game& game_;
  platform::Scope& scope_;
  std::vector<std::unique_ptr<Nurse>> nurses_;
};

/// Tints a sprite or an image; other objects take no tint.
void tint(platform::DisplayObject& object, platform::Color color);

}  // namespace screens::play
