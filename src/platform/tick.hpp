#pragma once
// The engine's one rate. Game time advances in ticks of exactly 1/60 s: the host runs them, the
// physics steps once in each, and a sprite's sequence with no time of its own shows one frame a
// tick. The frame rate the game is configured with is this, so the two cannot drift apart.

namespace platform {

inline constexpr int kTicksPerSecond = 60;
inline constexpr double kTickMs = 1000.0 / kTicksPerSecond;

}  // namespace platform
