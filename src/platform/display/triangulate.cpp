// Ear clipping, O(n^2) in the worst case, which suits outlines of a few dozen points.

#include "platform/display/triangulate.hpp"

#include <algorithm>

namespace platform {

namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Vec2>& p) {
  double s = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    s += p[j].x * p[i].y - p[i].x * p[j].y;
  }
  return s / 2;
}

bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

/// Whether the corner at ring[k] (with a positive orientation) holds no other vertex.
bool isEar(const std::vector<Vec2>& p, const std::vector<int>& ring, std::size_t k) {
  const std::size_t n = ring.size();
  const Vec2 a = p[ring[(k + n - 1) % n]], b = p[ring[k]], c = p[ring[(k + 1) % n]];
  if (cross(a, b, c) <= 0) {
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (i == k || i == (k + 1) % n || i == (k + n - 1) % n) {
      continue;
    }
    const Vec2 q = p[ring[i]];
    if (q == a || q == b || q == c) {
      continue;
    }
    if (inside(q, a, b, c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& outline) {
  std::vector<int> out;
  if (outline.size() < 3) {
    return out;
  }
  std::vector<int> ring(outline.size());
  for (std::size_t i = 0; i < ring.size(); ++i) {
    ring[i] = static_cast<int>(i);
  }
  // Work counter-clockwise in the mathematical sense, so that ears have a positive cross.
  // (Reversed in place: assigning a vector from its own reverse range reads what it overwrites.)
  if (signedArea(outline) < 0) {
    std::reverse(ring.begin(), ring.end());
  }
  while (ring.size() > 3) {
    std::size_t ear = ring.size();
    for (std::size_t k = 0; k < ring.size() && ear == ring.size(); ++k) {
      if (isEar(outline, ring, k)) {
        ear = k;
      }
    }
    // No ear: a self-touching or degenerate outline. Cut the first corner and go on.
    if (ear == ring.size()) {
      ear = 0;
    }
    const std::size_t n = ring.size();
    out.insert(out.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  out.insert(out.end(), ring.begin(), ring.end());
  return out;
}

}  // namespace platform
