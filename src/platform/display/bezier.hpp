#pragma once
// Bezier curves of any degree, for curve objects and for objects that follow a curve.

#include <functional>
#include <vector>

#include "platform/display/geometry.hpp"

namespace platform {

/// Returns the curve through the control points: t = 0 gives the first point, t = 1 the last.
/// t a little outside 0 to 1 extrapolates smoothly. Lists of unequal length use the shorter;
/// an empty list gives the origin for every t.
std::function<Vec2(double t)> bezierCurve(std::vector<double> xs, std::vector<double> ys);

}  // namespace platform
