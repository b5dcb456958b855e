#include "platform/physics/outline.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>

#include "platform/display/triangulate.hpp"
#include "platform/physics/engine_hull.hpp"

namespace platform::physics {

namespace {

// Points closer than this are one point; the engine welds at half the linear slop.
constexpr float kWeld = 2 * b2_linearSlop;
constexpr float kMinArea = kWeld * kWeld;

float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

/// Summed from the first point, as the engine sums it: far from the origin, a sum over the
/// points' own coordinates loses the area of a small outline to rounding.
float signedArea(const std::vector<b2Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    twice += cross(p[0], p[i], p[i + 1]);
  }
  return twice / 2;
}

/// Whether the engine keeps the piece, and finds it larger than the tolerance.
bool engineKeeps(const std::vector<b2Vec2>& piece) {
  const std::vector<b2Vec2> hull = engineHull(piece);
  return !hull.empty() && engineArea(hull) > kMinArea;
}

void dropRepeated(std::vector<b2Vec2>& p) {
  std::vector<b2Vec2> out;
  for (const b2Vec2& q : p) {
    if (out.empty() || b2Distance(out.back(), q) > kWeld) {
      out.push_back(q);
    }
  }
  while (out.size() > 1 && b2Distance(out.front(), out.back()) <= kWeld) {
    out.pop_back();
  }
  p = std::move(out);
}

/// Drops points that lie on the line through their neighbours, until none is left.
void dropCollinear(std::vector<b2Vec2>& p) {
  for (bool changed = true; changed && p.size() >= 3;) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      const float base = std::max(b2Distance(a, c), kWeld);
      if (std::abs(cross(a, b, c)) / base <= kWeld / 4) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
}

bool isConvex(const std::vector<b2Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) {
      return false;
    }
  }
  return true;
}

std::pair<b2Vec2, b2Vec2> farthestPair(const std::vector<b2Vec2>& p) {
  std::pair<b2Vec2, b2Vec2> best{p.front(), p.front()};
  for (const b2Vec2& a : p) {
    for (const b2Vec2& b : p) {
      if (b2DistanceSquared(a, b) > b2DistanceSquared(best.first, best.second)) {
        best = {a, b};
      }
    }
  }
  return best;
}

/// A convex outline of any size as a fan of pieces of at most eight points around point 0.
void fan(const std::vector<b2Vec2>& p, Pieces& out) {
  for (std::size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
    std::vector<b2Vec2> piece{p[0]};
    const std::size_t end = std::min(p.size(), start + b2_maxPolygonVertices - 1);
    for (std::size_t i = start; i < end; ++i) {
      piece.push_back(p[i]);
    }
    if (piece.size() >= 3 && engineKeeps(piece)) {
      out.convex.push_back(piece);
    }
  }
}

void triangles(const std::vector<b2Vec2>& p, Pieces& out) {
  std::vector<Vec2> outline;
  outline.reserve(p.size());
  for (const b2Vec2& q : p) {
    outline.push_back({q.x, q.y});
  }
  const std::vector<int> index = triangulate(outline);
  for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
    std::vector<b2Vec2> t{p[index[i]], p[index[i + 1]], p[index[i + 2]]};
    if (signedArea(t) < 0) {
      std::swap(t[1], t[2]);
    }
    dropRepeated(t);
    if (t.size() == 3 && engineKeeps(t)) {
      out.convex.push_back(t);
    }
  }
}

}  // namespace

Pieces cutOutline(std::vector<b2Vec2> p) {
  Pieces out;
  dropRepeated(p);
  if (p.empty()) {
    return out;
  }
  const std::vector<b2Vec2> all = p;
  dropCollinear(p);
  if (p.size() < 3 || std::abs(signedArea(p)) <= kMinArea) {
    const auto edge = farthestPair(all);
    if (b2Distance(edge.first, edge.second) > kWeld) {
      out.edges.push_back(edge);
    }
    return out;
  }
  if (signedArea(p) < 0) {
    std::reverse(p.begin(), p.end());
  }
  if (isConvex(p)) {
    fan(p, out);
  } else {
    triangles(p, out);
  }
  return out;
}

std::vector<std::pair<b2Vec2, b2Vec2>> chainEdges(const std::vector<b2Vec2>& points) {
  std::vector<std::pair<b2Vec2, b2Vec2>> out;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (b2Distance(points[i], points[i + 1]) > kWeld) {
      out.emplace_back(points[i], points[i + 1]);
    }
  }
  return out;
}

}  // namespace platform::physics
