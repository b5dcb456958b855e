#pragma once
// What the engine makes of the points of a polygon, found before it is given them: the engine
// welds points closer than half its linear slop, wraps the rest in a hull and aborts when the
// hull has fewer than three points or an area (taken from its first point) of no more than its
// epsilon. The same steps in the same float arithmetic are taken here, so that a piece is given
// to the engine only when it would keep it.

#include <box2d/b2_math.h>

#include <vector>

namespace platform::physics {

/// The hull that the engine builds of these points (at most eight), counter-clockwise from its
/// rightmost point; fewer than three points when the engine would abort on them.
std::vector<b2Vec2> engineHull(const std::vector<b2Vec2>& points);

/// The area of a hull as the engine finds it, summed from its first point.
float engineArea(const std::vector<b2Vec2>& hull);

}  // namespace platform::physics
