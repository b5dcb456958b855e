// Sizes of lines and polygons.

#include <algorithm>

#include "platform/display/objects.hpp"
#include "platform/display/triangulate.hpp"

namespace platform {

namespace {

// Seeds the box with the first point, so the origin is not drawn in: (2, 3) and (5, 1) give x 2 to
// 5 and y 1 to 3. No points give a default Bounds.
Bounds boundsOf(const std::vector<Vec2>& points) {
  if (points.empty()) {
    return {};
  }
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Vec2& p : points) {
    b = unite(b, {p.x, p.y, p.x, p.y});
  }
  return b;
}

}  // namespace

double Line::width() const { return boundsOf(points_).width(); }
double Line::height() const { return boundsOf(points_).height(); }
Bounds Line::localBox() const { return boundsOf(points_); }

Polygon::Polygon(Display& display, std::vector<Vec2> vertices)
    : Shape(display), vertices_(std::move(vertices)) {
  const Bounds b = boundsOf(vertices_);
  const Vec2 centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  for (Vec2& v : vertices_) {
    // Moves the middle of the bounding box, not the vertices' average, to the origin: x from 10 to
    // 30 becomes -10 to 10. Triangulation follows, on the moved vertices.
    v = v - centre;
  }
  triangles_ = triangulate(vertices_);
}

double Polygon::width() const { return boundsOf(vertices_).width(); }
double Polygon::height() const { return boundsOf(vertices_).height(); }

}  // namespace platform
