#pragma once
// A jump held to its top, stepped tick by tick as the play scene and the physics step it: in
// each tick the push sets her rise to kJumpSpeed until she is kJumpHeight up, then the world's
// gravity slows her, turns her and brings her down, while the level scrolls past her at
// kScrollSpeed. What she reaches follows from these facts alone, so the level tools judge a
// level by the same jump that the game plays (the play tests hold the rise to the real jump).

#include <optional>

#include "lib/world.hpp"
#include "platform/tick.hpp"
#include "screens/play/run_state.hpp"

namespace screens::play {

/// The physics' scale in the play scene.
inline constexpr double kUnitsPerMetre = 30;

namespace jump_detail {

inline constexpr double kTick = 1.0 / platform::kTicksPerSecond;
inline constexpr double kFall = lib::kGravity * kUnitsPerMetre * kTick;  ///< speed gained a tick
/// More ticks than any jump lasts: the arc is followed down to below the world.
inline constexpr int kLongestArc = 600;
inline constexpr double kWorldHeight = 640;

/// Her height above where the jump began after each tick, until `stop` says it is enough. The
/// physics adds the tick's gravity to her speed, then moves her by it.
template <typename Stop>
constexpr void stepArc(Stop stop) {
  double height = 0;
  double rising = 0;
  bool pushing = true;
  for (int tick = 1; tick <= kLongestArc && height > -kWorldHeight; ++tick) {
    if (pushing) {
      rising = kJumpSpeed;
      pushing = height < kJumpHeight;  // the push's last tick still sets its speed
    }
    rising -= kFall;
    height += rising * kTick;
    if (stop(tick, height, rising)) {
      return;
    }
  }
}

}  // namespace jump_detail

/// How far a jump held to its top lifts her above where it began.
constexpr double jumpRise() {
  double top = 0;
  jump_detail::stepArc([&](int, double height, double rising) {
    top = height > top ? height : top;
    return rising < 0;
  });
  return top;
}

inline constexpr double kJumpRise = jumpRise();

/// The widest gap between two floors that a jump held to its top clears, the far floor's top
/// lying `drop` below the near one's (above it when negative): she jumps as the back of her body
/// leaves the near floor and lands when the front of it is over the far one while her soles
/// are still above its top. Nothing when the far floor's top is above the most she rises.
constexpr std::optional<double> widestGap(double drop) {
  if (-drop > kJumpRise) {
    return std::nullopt;
  }
  int last = 0;  // the last tick at which her soles are still above the far floor's top
  jump_detail::stepArc([&](int tick, double height, double rising) {
    if (height >= -drop) {
      last = tick;
    }
    return rising < 0 && height < -drop;
  });
  return 2 * kHeroHalfWidth + kScrollSpeed * jump_detail::kTick * last;
}

}  // namespace screens::play
