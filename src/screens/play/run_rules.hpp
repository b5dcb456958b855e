#pragma once
// What happens when the hero touches something, and how a run ends. Floors are one-way and
// nurses never push her; landing gives back the jump; nurses cost lives, with a second of
// blinking safety after each; pills count once; the start box starts the run and the finishing
// box ends it with stars and the helicopter's departure. A run ends once: whichever end comes
// first (the finishing box, a nurse's last touch, a fall) stands, and the others do nothing.

#include <cstddef>
#include <string>

#include "lib/level.hpp"
#include "screens/game.hpp"
#include "screens/play/hero.hpp"
#include "screens/play/run_state.hpp"

namespace screens::play {

/// 3 stars from 0.8 of the level's pills up, 2 above 0.4, 1 otherwise (also with no pills).
int starsFor(int pillsCollected, int pillsTotal);

/// Pauses the run and opens the pause overlay, or resumes a paused run. It needs no level, so
/// a scene whose level did not load still pauses and leads out through the overlay.
void pauseGame(Game& game, RunState& run);

class RunRules {
 public:
  RunRules(Game& game, platform::Scope& scope, RunState& run, Hero& hero, lib::Level& level,
           platform::Ref<platform::DisplayObject> ceiling);

  /// Listens to the hero's collisions and pre-collisions, in that order.
  void attach();
  void onHeroPreCollision(platform::PreCollisionEvent& event);
  void onHeroCollision(const platform::CollisionEvent& event);
  /// A fall more than 100 units below the screen ends the run at once.
  void checkFall();
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  void onFloorPreCollision(platform::PreCollisionEvent& event,
                           const platform::DisplayObject& floor);
  void land();
  void nurseTouch();
  void killHero();
  void blinkHero();
  void collectPill(platform::DisplayObject& pill);
  void throwPill(const platform::Ref<platform::DisplayObject>& pill, const std::string& name);
  void startRun();
  void finish();
  void flyHelicopter(int stars);
  void flightLeg(const platform::Ref<platform::DisplayObject>& heli, std::size_t leg, int stars);
  void endRun(const std::string& reason, int stars);

  Game& game_;
  platform::Context& platform_;
  platform::Scope& scope_;
  RunState& run_;
  Hero& hero_;
  lib::Level& level_;
  platform::Ref<platform::DisplayObject> ceiling_;
  bool ended_ = false;
};

}  // namespace screens::play
