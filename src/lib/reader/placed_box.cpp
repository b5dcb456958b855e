#include "lib/reader/placed_box.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "lib/reader/read_assets.hpp"

namespace lib {
namespace {

using platform::Bounds;

/// The box around the corners of `local` turned by the object's rotation.
Bounds turned(const Bounds& local, const ObjectDescription& d) {
  const double angle = d.rotation.value_or(0) * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  Bounds box{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (const double x : {local.xMin, local.xMax}) {
    for (const double y : {local.yMin, local.yMax}) {
      const double tx = c * x - s * y, ty = s * x + c * y;
      box = {std::min(box.xMin, tx), std::min(box.yMin, ty), std::max(box.xMax, tx),
             std::max(box.yMax, ty)};
    }
  }
  return box;
}

/// A fixture of no size still lies on another at the same spot: a side reaches at least half
/// a unit from its middle either way.
void reach(double& low, double& high) {
  const double middle = (low + high) / 2;
  low = std::min(low, middle - 0.5), high = std::max(high, middle + 0.5);
}

bool isFinite(const Bounds& box) {
  return std::isfinite(box.xMin) && std::isfinite(box.yMin) && std::isfinite(box.xMax) &&
         std::isfinite(box.yMax);
}

}  // namespace

Half drawnHalf(const ObjectDescription& d, const AssetTable& table) {
  Half half{d.width.value_or(0) / 2, d.height.value_or(0) / 2};
  if (d.assetName) {
    if (auto native = nativeSize(table, *d.assetName)) {
      half.x = std::max(half.x, native->width * std::abs(d.xScale.value_or(1)) / 2);
      half.y = std::max(half.y, native->height * std::abs(d.yScale.value_or(1)) / 2);
    }
  }
  return half;
}

Bounds placed(const Bounds& local, Half drawn, const ObjectDescription& d) {
  Bounds box = turned(local, d);
  const double ax = std::abs(d.anchorX.value_or(0.5) - 0.5) * 2 * drawn.x;
  const double ay = std::abs(d.anchorY.value_or(0.5) - 0.5) * 2 * drawn.y;
  reach(box.xMin, box.xMax), reach(box.yMin, box.yMax);
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  box = {x + box.xMin - ax, y + box.yMin - ay, x + box.xMax + ax, y + box.yMax + ay};
  if (!isFinite(box)) {
    // Beyond any number the physics can hold: such a fixture lies on every other.
    box = {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
  }
  return box;
}

void holdPoints(Bounds& box, const ObjectDescription& d) {
  if (!d.pointProps) {
    return;
  }
  for (const double x : d.pointProps->xPoints) {
    box.xMin = std::min(box.xMin, x), box.xMax = std::max(box.xMax, x);
  }
  for (const double y : d.pointProps->yPoints) {
    box.yMin = std::min(box.yMin, y), box.yMax = std::max(box.yMax, y);
  }
}

}  // namespace lib
