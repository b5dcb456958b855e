#pragma once
// Cutting a simple polygon, convex or not, into triangles.

#include <vector>

#include "platform/display/geometry.hpp"

namespace platform {

/// Ear clipping: returns three indices into `outline` per triangle, covering the polygon's
/// inside whichever way it winds. Degenerate outlines give what triangles they can.
std::vector<int> triangulate(const std::vector<Vec2>& outline);

}  // namespace platform
