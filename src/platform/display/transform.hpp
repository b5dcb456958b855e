#pragma once
// A 2D affine map, used to carry points from an object's own coordinates through every parent
// up to the content area, and from there to the canvas's pixels.

#include <array>
#include <cmath>

#include "platform/display/geometry.hpp"

namespace platform {

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] Vec2 apply(Vec2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  /// This map applied after m.
  [[nodiscard]] Affine operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  [[nodiscard]] Affine inverse() const {
    const double det = a * d - b * c;
    if (det == 0) {
      return {0, 0, 0, 0, 0, 0};
    }
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  [[nodiscard]] static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  /// Translation, then rotation in degrees clockwise (y grows downward), then scale.
  [[nodiscard]] static Affine place(double x, double y, double degrees, double sx, double sy) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

/// The axis-aligned box around the four corners of `box` carried by `m`.
inline Bounds transformBounds(const Affine& m, const Bounds& box) {
  const std::array<Vec2, 4> p = {m.apply({box.xMin, box.yMin}), m.apply({box.xMax, box.yMin}),
                                 m.apply({box.xMax, box.yMax}), m.apply({box.xMin, box.yMax})};
  Bounds out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& q : p) {
    out.xMin = std::fmin(out.xMin, q.x), out.xMax = std::fmax(out.xMax, q.x);
    out.yMin = std::fmin(out.yMin, q.y), out.yMax = std::fmax(out.yMax, q.y);
  }
  return out;
}

/// The smallest box holding both.
inline Bounds unite(const Bounds& p, const Bounds& q) {
  return {std::fmin(p.xMin, q.xMin), std::fmin(p.yMin, q.yMin), std::fmax(p.xMax, q.xMax),
          std::fmax(p.yMax, q.yMax)};
}

}  // namespace platform
