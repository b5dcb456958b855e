#include "platform/physics/footprint.hpp"

#include <algorithm>

#include "platform/physics/outline.hpp"

namespace platform::physics {

std::vector<Bounds> outlinePieces(const std::vector<Vec2>& outline) {
  std::vector<b2Vec2> points;
  points.reserve(outline.size());
  for (const Vec2& p : outline) {
    points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  std::vector<Bounds> boxes;
  const auto hold = [&](const auto& corners) {
    Bounds box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const b2Vec2& c : corners) {
      box = {std::min(box.xMin, double(c.x)), std::min(box.yMin, double(c.y)),
             std::max(box.xMax, double(c.x)), std::max(box.yMax, double(c.y))};
    }
    boxes.push_back(box);
  };
  const Pieces pieces = cutOutline(std::move(points));
  for (const auto& piece : pieces.convex) {
    hold(piece);
  }
  for (const auto& [a, b] : pieces.edges) {
    hold(std::vector<b2Vec2>{a, b});
  }
  return boxes;
}

}  // namespace platform::physics
