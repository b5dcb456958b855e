#pragma once
// The two layers of every level, by the names the level files give them: "game", the scenery,
// which moves as one group, and "move", the play objects, which move one by one.

namespace lib::layer {

inline constexpr const char* kGame = "game";
inline constexpr const char* kMove = "move";

}  // namespace lib::layer
