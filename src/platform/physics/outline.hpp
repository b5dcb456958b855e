#pragma once
// Turning any outline into shapes the physics engine accepts. The engine aborts on polygons with
// repeated or collinear points, more than eight vertices or no area, and silently turns a concave
// polygon into its hull; so outlines are cleaned here and cut into convex pieces first.

#include <box2d/b2_math.h>

#include <vector>

#include "platform/display/geometry.hpp"

namespace platform::physics {

/// A point of content units in metres, as the world takes every point it is given.
inline b2Vec2 toMetres(Vec2 p, double unitsPerMetre) {
  return {static_cast<float>(p.x / unitsPerMetre), static_cast<float>(p.y / unitsPerMetre)};
}

struct Pieces {
  std::vector<std::vector<b2Vec2>> convex;  ///< each 3 to 8 points, counter-clockwise
  std::vector<std::pair<b2Vec2, b2Vec2>> edges;
};

/// Points in metres, any winding. An outline with no area left after cleaning becomes one edge
/// between its two farthest points; one that is smaller than the engine's tolerance, nothing.
Pieces cutOutline(std::vector<b2Vec2> points);

/// The segments of an open chain, without the ones too short for the engine.
std::vector<std::pair<b2Vec2, b2Vec2>> chainEdges(const std::vector<b2Vec2>& points);

}  // namespace platform::physics
