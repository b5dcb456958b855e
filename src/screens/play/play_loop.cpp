// The run's frame loop and its two touch zones. The hero stays at three tenths of the screen
// while the level moves left past her; every speed is multiplied by the frame time, so the
// scrolling does not depend on the frame rate.

#include "screens/game_facts.hpp"
#include "screens/play/play_scene.hpp"

namespace screens::play {
namespace {

/// The helicopter is heard loud from the moment the finishing box comes on screen.
constexpr double kHeliQuiet = 0.2;

}  // namespace

void PlayScene::gameLoop(const platform::FrameEvent& event) {
  if (run_.gamePaused || !run_.runStarted || run_.levelFinished) {
    return;
  }
  const double t = event.timeMs / 1000;
  const double dt = t - run_.lastFrameTime;
  run_.lastFrameTime = t;
  hero_->setX(game_.metrics.screenWidth * kHeroScreenShare);
  hero_->advance(dt);
  if (!run_.heroDead) {
    backdrop_->scroll(dt);
    scrollLevel(dt);
  }
  shake();
  hud_->refresh(run_.pillsCollected, run_.lives);
  push();
  rules_->checkFall();
}

/// The "game" layer moves as one group; the objects of "move" move one by one, so that the hero
/// inside that layer stays where she is.
void PlayScene::scrollLevel(double dt) {
  const double dx = -kScrollSpeed * dt;
  run_.scrolled -= dx;
  if (auto* layer = gameLayer_.get()) {
    layer->translate(dx, 0);
  }
  for (const auto& object : moveObjects_) {
    auto* shown = object->view.get();
    if (shown == nullptr) {
      continue;
    }
    shown->translate(dx, 0);
    if (object->name == object_name::kFinishBox &&
        shown->contentBounds().xMin < game_.metrics.screenWidth &&
        platform_.audio.volume(channel::kHelicopter) <= kHeliQuiet) {
      platform_.audio.setVolume(channel::kHelicopter, 1);
    }
  }
}

/// After the start box the scenery shakes for 15 frames, each lower than the last.
void PlayScene::shake() {
  if (run_.shakeAmount <= 0) {
    return;
  }
  if (auto* layer = gameLayer_.get()) {
    layer->setY(platform_.random.between(1, run_.shakeAmount));
  }
  run_.shakeAmount -= 2;
}

/// Her horizontal speed is always 0; a jump's push holds her rise at 600 until its top.
void PlayScene::push() {
  auto* body = hero_->body();
  if (body == nullptr) {
    return;
  }
  if (run_.heroJumping) {
    body->setLinearVelocity({0, -kJumpSpeed});
    if (hero_->y() <= hero_->maxYJump) {
      run_.heroJumping = false;
    }
  } else {
    body->setLinearVelocity({0, body->linearVelocity().y});
  }
}

bool PlayScene::onJumpTouch(const platform::TouchEvent& event) {
  if (run_.heroDead || run_.levelFinished) {
    return false;
  }
  if (event.phase == platform::TouchPhase::Began) {
    if (run_.heroOnGround && !run_.gamePaused) {
      startJump();
    }
  } else if (event.phase != platform::TouchPhase::Moved) {
    run_.heroJumping = false;  // the push ends with the touch, whether one was on or not
  }
  return true;
}

/// The push lifts her until she is `kJumpHeight` above where she began or the touch ends.
void PlayScene::startJump() {
  run_.heroJumping = true;
  run_.heroOnGround = false;
  platform_.audio.pause(channel::kRunning);
  hero_->play("jump", false);
  hero_->maxYJump = hero_->y() - kJumpHeight;
}

bool PlayScene::onShootTouch(const platform::TouchEvent& event) {
  if (!run_.runStarted || run_.heroDead || run_.levelFinished) {
    return false;
  }
  if (event.phase == platform::TouchPhase::Began) {
    hero_->setTimeScale(1.8f);
    hero_->play("run_shoot", false);
    bullets_->fire(hero_->x(), hero_->y());
  }
  return true;
}

}  // namespace screens::play
