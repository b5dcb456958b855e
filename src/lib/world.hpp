#pragma once
// The world that every level is built in. The loader sets its gravity before a level is built;
// the play scene's jump is judged against it, in the game and in the level tools alike.

namespace lib {

inline constexpr double kGravity = 80;  ///< metres a second squared, downward

}  // namespace lib
