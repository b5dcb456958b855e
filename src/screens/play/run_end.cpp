// How a run starts and ends: the start box sets it going; the finishing box writes the stars,
// unlocks the next level and sends the helicopter off; a death or a fall ends it too. Only the
// first end opens the finish overlay.

#include <array>

#include "lib/content.hpp"
#include "screens/game_facts.hpp"
#include "screens/play/finish_params.hpp"
#include "screens/play/run_rules.hpp"

namespace screens::play {
namespace {

constexpr double kFallMargin = 100;
constexpr int kShake = 30;

// The rotation is the angle to end at, while dx and dy are offsets from where the leg begins.
struct FlightLeg {
  double rotation, dx, dy;
};
// Y grows downwards, so each leg climbs: together they take the helicopter 50 units left and 100 +
// 100 + 400 = 600 up.
constexpr std::array<FlightLeg, 3> kFlight{{{-30, -50, -100}, {15, 0, -100}, {0, 0, -400}}};
constexpr double kFlightLegMs = 400;

}  // namespace

int starsFor(int pillsCollected, int pillsTotal) {
  if (pillsTotal <= 0) {
    return 1;
  }
  // The cast keeps the fraction that integer division would drop: 4 pills of 5 give 0.8 and 3
  // stars, 3 of 5 give 2 stars, and 2 of 5 are not above 0.4 and give 1.
  const double share = static_cast<double>(pillsCollected) / pillsTotal;
  if (share >= 0.8) {
    return 3;
  }
  return share > 0.4 ? 2 : 1;
}

void RunRules::startRun() {
  run_.shakeAmount = kShake;
  // The frame loop returns early until the run starts and leaves this time untouched, so without
  // this line the first step would span all the time before the start box.
  run_.lastFrameTime = platform_.clock.ms() / 1000;
  run_.runStarted = true;
  game_.play("boom");
  if (auto* ceiling = ceiling_.get()) {
    if (auto* body = ceiling->body()) {
      // The ceiling line turns solid only once she has reached the start box.
      body->setSensor(false);
    }
  }
}

void RunRules::finish() {
  platform_.audio.stop(channel::kFirstFree);
  platform_.audio.stop(channel::kRunning);
  // This flag halts the frame loop, and push() with it, so her speed has to be cleared here.
  run_.levelFinished = true;
  if (auto* body = hero_.body()) {
    body->setLinearVelocity({0, 0});
  }
  const int stars = starsFor(run_.pillsCollected, run_.pillsTotal);
  auto& lm = *game_.lm;
  // Stars and the next level are recorded before the flight, so they do not depend on its reaching
  // the end.
  lm.updateStars(stars, lm.settings.currentLevel);
  lm.unlockNextLevel();
  scope_.to(hero_.group(), {.alpha = 0.0}, {.timeMs = 100});
  flyHelicopter(stars);
}

void RunRules::flyHelicopter(int stars) {
  auto heli = level_.getLayerObject(lib::layer::kGame, object_name::kHelicopter);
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
  flightLeg(view, 0, stars);
}

/// Each leg sets off from where the one before left the helicopter; the last ends the run.
void RunRules::flightLeg(const platform::Ref<platform::DisplayObject>& heli, std::size_t leg,
                         int stars) {
  auto* shown = heli.get();
  if (shown == nullptr) {
    return;
  }
  const FlightLeg& to = kFlight[leg];
  platform::TweenProps props{.y = shown->y() + to.dy, .rotation = to.rotation};
  if (to.dx != 0) {
    props.x = shown->x() + to.dx;
  }
  scope_.to(heli, props, {.timeMs = kFlightLegMs, .onComplete = [this, heli, leg, stars] {
                            if (leg + 1 < kFlight.size()) {
                              flightLeg(heli, leg + 1, stars);
                            } else {
                              endRun("finish", stars);
                            }
                          }});
}

void RunRules::checkFall() {
  // A hero killed by a nurse may still drop this far; killHero's timer already holds her end, so
  // the fall must not play the sound again.
  if (run_.heroDead || hero_.y() <= game_.metrics.screenHeight + kFallMargin) {
    return;
  }
  run_.heroDead = true;
  platform_.audio.stop(channel::kRunning);
  game_.play("die");
  endRun("die", 0);
}

// The reason also picks the overlay's heading: "finish" shows a cleared level, anything else a
// death.
void RunRules::endRun(const std::string& reason, int stars) {
  if (ended_) {
    return;
  }
  ended_ = true;
  platform_.ads.fullScreenShow("interstitial", game_.interstitialAppID);
  platform_.audio.stop(channel::kHelicopter);
  platform_.composer.showOverlay(
      scene::kFinish, {.effect = platform::Effect::ZoomOutInFade,
                       .timeMs = 400,
                       .params = FinishOverlayParams{reason, run_.pillsCollected, stars}});
}

void pauseGame(Game& game, RunState& run) {
  auto& platform = game.platform;
  auto& audio = platform.audio;
  if (run.gamePaused) {
    audio.resume(channel::kFirstFree);
    audio.resume(channel::kRunning);
    // The frame loop leaves this time alone during a pause. Without the reset, a pause of 5
    // seconds would scroll the level 5 * 240 = 1200 units in one frame.
    run.lastFrameTime = platform.clock.ms() / 1000;
    platform.physics.start();
    run.gamePaused = false;
    return;
  }
  audio.pause(channel::kFirstFree);
  audio.pause(channel::kRunning);
  platform.physics.pause();
  run.gamePaused = true;
  platform.composer.showOverlay(scene::kPause,
                                {.effect = platform::Effect::SlideDown, .timeMs = 400});
}

}  // namespace screens::play
