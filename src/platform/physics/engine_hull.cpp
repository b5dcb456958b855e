#include "platform/physics/engine_hull.hpp"

#include <box2d/b2_settings.h>

namespace platform::physics {

namespace {

/// The points that stay apart once those within half the linear slop of an earlier one go.
std::vector<b2Vec2> welded(const std::vector<b2Vec2>& points) {
  constexpr float kWeld = 0.5F * b2_linearSlop;
  std::vector<b2Vec2> out;
  for (const b2Vec2& v : points) {
    bool unique = true;
    for (const b2Vec2& kept : out) {
      if (b2DistanceSquared(v, kept) < kWeld * kWeld) {
        unique = false;
        break;
      }
    }
    if (unique) {
      out.push_back(v);
    }
  }
  return out;
}

/// The rightmost point, the lowest of those equally far right.
std::size_t rightmost(const std::vector<b2Vec2>& ps) {
  std::size_t i0 = 0;
  for (std::size_t i = 1; i < ps.size(); ++i) {
    if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) {
      i0 = i;
    }
  }
  return i0;
}

}  // namespace

std::vector<b2Vec2> engineHull(const std::vector<b2Vec2>& points) {
  const std::vector<b2Vec2> ps = welded(points);
  if (ps.size() < 3 || ps.size() > b2_maxPolygonVertices) {
    return {};
  }
  // Gift wrapping from the rightmost point, a collinear point giving way to a farther one.
  const std::size_t i0 = rightmost(ps);
  std::vector<b2Vec2> hull;
  for (std::size_t ih = i0;;) {
    if (hull.size() == ps.size()) {
      return {};  // the engine would run past its buffer here
    }
    hull.push_back(ps[ih]);
    std::size_t ie = 0;
    for (std::size_t j = 1; j < ps.size(); ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      const b2Vec2 r = ps[ie] - hull.back(), v = ps[j] - hull.back();
      const float c = b2Cross(r, v);
      if (c < 0.0F || (c == 0.0F && v.LengthSquared() > r.LengthSquared())) {
        ie = j;
      }
    }
    ih = ie;
    if (ie == i0) {
      break;
    }
  }
  return hull.size() >= 3 && engineArea(hull) > b2_epsilon ? hull : std::vector<b2Vec2>{};
}

float engineArea(const std::vector<b2Vec2>& hull) {
  float area = 0.0F;
  const b2Vec2 s = hull[0];
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const b2Vec2 e1 = hull[i] - s;
    const b2Vec2 e2 = (i + 1 < hull.size() ? hull[i + 1] : hull[0]) - s;
    area += 0.5F * b2Cross(e1, e2);
  }
  return area;
}

}  // namespace platform::physics
