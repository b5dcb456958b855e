#include "platform/physics/footprint.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cfloat>
#include <map>
#include <numbers>

#include "platform/physics/outline.hpp"

namespace platform::physics {

namespace {

/// The inertia about the centre must be at least this share of that about the origin. The
/// engine's rounding takes a few float epsilons (2^-23) of the latter, and it was seen to abort
/// on shapes at a twentieth of this share (triangles and circles of 0.3 to 30 units, far out).
constexpr double kTurnable = 0x1p-20;

Vec2 toUnits(b2Vec2 p) { return {double(p.x) * kUnitsPerMetre, double(p.y) * kUnitsPerMetre}; }

/// A convex piece's mass at a density of 1, from its triangles about its first point.
Mass pieceMass(const std::vector<b2Vec2>& piece) {
  Mass m;
  const Vec2 s = toUnits(piece[0]);
  for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
    const Vec2 a = toUnits(piece[i]), b = toUnits(piece[i + 1]);
    const double area = ((a.x - s.x) * (b.y - s.y) - (a.y - s.y) * (b.x - s.x)) / 2;
    // A triangle's second moment about the origin: its area times the mean of the squares of
    // its corners and of their pairwise products, over six.
    const auto sq = [&](double p, double q, double r) {
      return p * p + q * q + r * r + p * q + q * r + r * p;
    };
    m.mass += area;
    m.x += area * (s.x + a.x + b.x) / 3;
    m.y += area * (s.y + a.y + b.y) / 3;
    m.second += area * (sq(s.x, a.x, b.x) + sq(s.y, a.y, b.y)) / 6;
  }
  return m;
}

}  // namespace

void Mass::add(const Mass& other, double density) {
  if (density <= 0) {
    return;  // the engine leaves out a fixture without density
  }
  mass += other.mass * density, x += other.x * density, y += other.y * density;
  second += other.second * density;
}

Mass Mass::circle(Vec2 centre, double radius) {
  const double r = std::max(radius, double(b2_linearSlop) * kUnitsPerMetre);
  const double area = std::numbers::pi * r * r;
  return {area, area * centre.x, area * centre.y,
          area * (r * r / 2 + centre.x * centre.x + centre.y * centre.y)};
}

Mass Mass::box(const Bounds& box) {
  const double area = box.width() * box.height();
  const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
  const double w = box.width(), h = box.height();
  return {area, area * cx, area * cy, area * ((w * w + h * h) / 12 + cx * cx + cy * cy)};
}

bool Mass::turnable() const {
  if (mass <= 0) {
    return true;
  }
  const double aboutCentre = second - (x * x + y * y) / mass;
  return aboutCentre > kTurnable * second;
}

Footprint outlineFootprint(const std::vector<Vec2>& outline) {
  std::vector<b2Vec2> points;
  points.reserve(outline.size());
  // The pieces are made of the outline's own points: each box is of the points as given.
  std::map<std::pair<float, float>, Vec2> given;
  for (const Vec2& p : outline) {
    points.push_back(toMetres(p, kUnitsPerMetre));
    given.emplace(std::pair{points.back().x, points.back().y}, p);
  }
  Footprint out;
  const auto hold = [&](const auto& corners) {
    Bounds box{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const b2Vec2& c : corners) {
      const Vec2 u = given.at({c.x, c.y});
      box = {std::min(box.xMin, u.x), std::min(box.yMin, u.y), std::max(box.xMax, u.x),
             std::max(box.yMax, u.y)};
    }
    out.boxes.push_back(box);
  };
  const Pieces pieces = cutOutline(std::move(points));
  for (const auto& piece : pieces.convex) {
    hold(piece);
    out.masses.push_back(pieceMass(piece));
  }
  for (const auto& [a, b] : pieces.edges) {
    hold(std::vector<b2Vec2>{a, b});
    out.masses.emplace_back();
  }
  return out;
}

}  // namespace platform::physics
