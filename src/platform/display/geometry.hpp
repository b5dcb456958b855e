#pragma once
// Plain value types shared by every part of the platform: points, colours and boxes, all in
// content units (the 960 x 640 logical screen), x to the right and y downward.

#include <cmath>

namespace platform {

struct Vec2 {
  double x = 0;
  double y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

/// Colour components from 0 to 1; alpha 1 is opaque.
struct Color {
  double r = 1;
  double g = 1;
  double b = 1;
  double a = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

/// An axis-aligned box, least and greatest x and y.
struct Bounds {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;

  [[nodiscard]] double width() const { return xMax - xMin; }
  [[nodiscard]] double height() const { return yMax - yMin; }
  [[nodiscard]] bool contains(Vec2 p) const {
    return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  [[nodiscard]] bool intersects(const Bounds& o) const {
    return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
