#pragma once
// What a body will bring to the physics, asked before it is made: the fixtures that an outline
// is cut into. A level's reader bounds with it what the physics would otherwise take on without
// a limit, and counts the fixtures as the physics will make them.

#include <vector>

#include "platform/display/geometry.hpp"

namespace platform::physics {

/// The box of each fixture that a polygon element of this outline becomes (its convex pieces,
/// or its edge), in the outline's units. It is cut at one unit a metre, where the engine's
/// tolerance is finer than in the game's world (30 units a metre), so it keeps every point
/// that the world keeps.
std::vector<Bounds> outlinePieces(const std::vector<Vec2>& outline);

}  // namespace platform::physics
