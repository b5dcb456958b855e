#include "lib/reader/body_pieces.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "lib/reader/entry_place.hpp"
#include "lib/reader/placed_box.hpp"
#include "platform/display/bezier.hpp"
#include "platform/physics/footprint.hpp"

namespace lib {
namespace {

using platform::Bounds;
using platform::Vec2;

/// Curves and paths make their bodies of one sliver for each segment between their points.
bool madeOfSegments(const ObjectDescription& d) {
  return d.pointProps && (d.objType == "VXObjectBezier" || d.objType == "VXObjectPath");
}

/// The points of a shape's outline, scaled.
std::vector<Vec2> scaledOutline(const ShapeDescription& shape, double xs, double ys) {
  std::vector<Vec2> outline;
  for (std::size_t i = 0; i + 1 < shape.shape.size(); i += 2) {
    outline.push_back({shape.shape[i] * xs, shape.shape[i + 1] * ys});
  }
  return outline;
}

/// Whether the physics can hold every point of the outline.
bool holdable(const std::vector<Vec2>& outline) {
  return std::all_of(outline.begin(), outline.end(),
                     [](Vec2 p) { return std::abs(p.x) < FLT_MAX && std::abs(p.y) < FLT_MAX; });
}

/// The body of one object, its fixtures added to `out` as they are cut.
struct Body {
  const ObjectDescription& d;
  Half drawn;
  const char* layer;
  int entry;
  std::vector<Piece>& out;

  void add(const Bounds& local) { out.push_back({placed(local, drawn, d), layer, entry}); }
  /// An outline around the object's position, cut as the physics cuts it.
  void addOutline(const std::vector<Vec2>& outline) {
    for (const Bounds& piece : platform::physics::outlinePieces(outline)) {
      add(piece);
    }
  }

  void addShape(const ShapeDescription& shape, double xs, double ys) {
    if (shape.bodyShape == "Round") {
      const double r = shape.radius == 0 ? drawn.x : std::abs(shape.radius * xs);
      add({-r, -r, r, r});
      return;
    }
    const auto outline = scaledOutline(shape, xs, ys);
    const bool finite = holdable(outline);
    if (shape.bodyShape != "Rectangle" && outline.size() >= 2 && finite) {
      addOutline(outline);
      return;
    }
    addCover(finite);
  }

  /// A rectangle, or an outline that is not cut: a box over the object as drawn and its points,
  /// or over everything when its points are beyond the physics.
  void addCover(bool finite) {
    Bounds box{-drawn.x, -drawn.y, drawn.x, drawn.y};
    if (!finite) {
      box = {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
    }
    const double x = d.x.value_or(0), y = d.y.value_or(0);
    Bounds points{x, y, x, y};
    holdPoints(points, d);
    const Bounds held = placed(box, drawn, d);
    out.push_back({{std::min(held.xMin, points.xMin), std::min(held.yMin, points.yMin),
                    std::max(held.xMax, points.xMax), std::max(held.yMax, points.yMax)},
                   layer,
                   entry});
  }

  /// A segment's sliver from `a` to `b`, in the layer's units.
  void addSliver(Vec2 a, Vec2 b) {
    const double x = d.x.value_or(0), y = d.y.value_or(0);
    a = {a.x - x, a.y - y}, b = {b.x - x, b.y - y};
    addOutline({a, {a.x + 1, a.y}, {b.x + 1, b.y}, {b.x - 1, b.y}});
  }

  /// The slivers of a curve or a path, as the builder makes them from the layer's points.
  void addSegments() {
    const auto& p = *d.pointProps;
    if (d.objType == "VXObjectBezier") {
      addCurve();
      return;
    }
    for (std::size_t i = 0; i + 1 < p.xPoints.size(); ++i) {
      addSliver({p.xPoints[i], p.yPoints[i]}, {p.xPoints[i + 1], p.yPoints[i + 1]});
    }
  }

  void addCurve() {
    // Each segment ends where the next begins, at the same t, so each point is made once.
    auto curve = platform::bezierCurve(d.pointProps->xPoints, d.pointProps->yPoints);
    Vec2 from = curve(0.01);
    for (double t = 0.01; t <= 1; t += 0.01) {
      const Vec2 to = curve(t + 0.01);
      addSliver(from, to);
      from = to;
    }
  }
};

}  // namespace

const PhysicsDescription* bodyOf(const ObjectDescription& d, const AssetTable& table) {
  if (!d.objType && !d.assetName) {
    return nullptr;
  }
  const PhysicsDescription* physics = d.physics ? &*d.physics : nullptr;
  if (!physics && d.assetName) {
    if (const auto* entry = table.find(*d.assetName); entry && entry->physics) {
      physics = &*entry->physics;
    }
  }
  if (!physics || physics->isEnabled != true || physics->shapes.empty()) {
    return nullptr;
  }
  return physics;
}

std::size_t segmentCount(const ObjectDescription& d) {
  if (!madeOfSegments(d)) {
    return 0;
  }
  // The builder steps a curve's t by 0.01 from 0.01 while it is at most 1: 99 segments.
  constexpr std::size_t kCurveSegments = 99;
  const std::size_t points = d.pointProps->xPoints.size();
  return d.objType == "VXObjectBezier" ? kCurveSegments : (points > 1 ? points - 1 : 0);
}

void addBodyPieces(const PhysicsDescription& physics, const ObjectDescription& d,
                   const AssetTable& table, const char* layer, int entry, std::vector<Piece>& out) {
  Body body{d, drawnHalf(d, table), layer, entry, out};
  const bool scaled = physics.source == "Asset";
  const double xs = scaled ? d.xScale.value_or(1) : 1, ys = scaled ? d.yScale.value_or(1) : 1;
  const std::size_t segments = segmentCount(d);
  if (segments > 0) {
    body.addSegments();
  }
  for (std::size_t i = segments; i < physics.shapes.size(); ++i) {
    body.addShape(physics.shapes[i], xs, ys);
  }
}

std::string whereOf(const Fields& file, const char* layer, int entry) {
  const auto& json = file.json()[layer][std::size_t(entry - 1)];
  return file.where() + ": " + entryPlace(layer, std::size_t(entry), &json);
}

}  // namespace lib
