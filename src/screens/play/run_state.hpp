#pragma once
// The state of one run, shared by the play scene's parts. A fresh play scene starts from these
// values, so nothing carries over from one run to the next.

namespace screens::play {

/// Where the hero stands on screen, as a share of its width.
inline constexpr double kHeroScreenShare = 0.3;
inline constexpr double kScrollSpeed = 240;  ///< units a second, the level's layers
/// Her body, a box around her position: this far to either side, up to her head and down to
/// her soles, so that she stands kHeroAbove + kHeroBelow high on a floor.
inline constexpr double kHeroHalfWidth = 40;
inline constexpr double kHeroAbove = 60;
inline constexpr double kHeroBelow = 50;
/// A jump's push holds her rise at kJumpSpeed (units a second) until she is kJumpHeight above
/// where it began, or until the touch ends (what follows is in jump.hpp).
inline constexpr double kJumpHeight = 170;
inline constexpr double kJumpSpeed = 600;
inline constexpr int kLives = 3;

struct RunState {
  double lastFrameTime = 0;  ///< seconds, the clock of the last frame that advanced the run
  bool heroOnGround = false;
  bool heroJumping = false;  ///< the upward push of a jump is on
  bool heroHurt = false;     ///< the second of safety after a nurse's touch
  int pillsCollected = 0;
  int pillsTotal = 0;
  int shakeAmount = 0;
  bool gamePaused = false;
  bool runStarted = false;
  bool heroDead = false;
  bool levelFinished = false;
  int lives = kLives;
  double scrolled = 0;  ///< units the level has moved left so far
};

}  // namespace screens::play
