// Bezier curves by de Casteljau's construction, which extrapolates smoothly outside 0 to 1.

#include "platform/display/bezier.hpp"

#include <algorithm>

namespace platform {

std::function<Vec2(double t)> bezierCurve(std::vector<double> xs, std::vector<double> ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  std::vector<Vec2> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    points[i] = {xs[i], ys[i]};
  }
  // The curve owns its points and a scratch list whose capacity lasts between calls. Calls write
  // to that list, so one curve must not be evaluated on two threads at once.
  return [points = std::move(points), work = std::vector<Vec2>()](double t) mutable -> Vec2 {
    if (points.empty()) {
      return {};
    }
    work = points;
    // Points 0, 10, 20 at t = 0.5 become 5, 15, then 10.
    for (std::size_t level = work.size() - 1; level > 0; --level) {
      for (std::size_t i = 0; i < level; ++i) {
        work[i] = work[i] * (1 - t) + work[i + 1] * t;
      }
    }
    return work[0];
  };
}

}  // namespace platform
