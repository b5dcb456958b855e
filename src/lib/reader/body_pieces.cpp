#include "lib/reader/body_pieces.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/level_error.hpp"
#include "lib/reader/placed_box.hpp"
#include "platform/display/bezier.hpp"
#include "platform/physics/footprint.hpp"

namespace lib {
namespace {

using platform::Bounds;
using platform::Vec2;
using platform::physics::Mass;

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

/// Whether a point lies within the reach of the body's origin (never a number beyond it).
bool withinReach(Vec2 p) { return std::hypot(p.x, p.y) <= kMaxShapeReach; }

/// The body of one object, its fixtures added to `out` as they are cut.
struct Body {
  const Fields& file;
  const ObjectDescription& d;
  Half drawn;
  const char* layer;
  int entry;
  std::vector<Piece>& out;
  bool moves;  ///< dynamic, or set moving by the game: the engine finds its inertia
  Mass mass;
  std::size_t shape = 0;  ///< the shape being added, for a message

  [[noreturn]] void fail(const std::string& what) const {
    throw LevelError(whereOf(file, layer, entry) + ": physics: " + what);
  }
  void requireReach(Vec2 p, const char* what) const {
    if (!withinReach(p)) {
      std::array<char, 32> far{};
      std::snprintf(far.data(), far.size(), "%.6g", std::hypot(p.x, p.y));
      fail("shapes[" + std::to_string(shape) + "]: " + what + " lies " + far.data() +
           " units from the body's origin (at most " + std::to_string(int(kMaxShapeReach)) + ")");
    }
  }
  /// Where the object's drawing has its middle, from its position: a "Round" shape's centre.
  [[nodiscard]] Vec2 drawnCentre() const {
    return {(0.5 - d.anchorX.value_or(0.5)) * 2 * drawn.x,
            (0.5 - d.anchorY.value_or(0.5)) * 2 * drawn.y};
  }

  void add(const Bounds& local) { out.push_back({placed(local, drawn, d), layer, entry}); }
  /// The engine finds a moving body's inertia again as each fixture comes, from those so far.
  void addMass(const Mass& fixture, double density) {
    mass.add(fixture, density);
    if (moves && !mass.turnable()) {
      fail(
          "its shapes lie too far from the body's origin for their size: the physics could "
          "not turn it");
    }
  }
  /// An outline around the object's position, cut as the physics cuts it: its fixtures.
  int addOutline(const std::vector<Vec2>& outline, double density) {
    for (const Vec2& p : outline) {
      requireReach(p, "a point");
    }
    const auto footprint = platform::physics::outlineFootprint(outline);
    for (std::size_t i = 0; i < footprint.boxes.size(); ++i) {
      add(footprint.boxes[i]);
      addMass(footprint.masses[i], density);
    }
    return static_cast<int>(footprint.boxes.size());
  }

  int addShape(const ShapeDescription& s, double xs, double ys) {
    if (s.bodyShape == "Round") {
      const double r = s.radius == 0 ? drawn.x : std::abs(s.radius * xs);
      const Vec2 c = drawnCentre();
      requireReach(c, "its centre");
      add({-r, -r, r, r});
      addMass(Mass::circle(c, r), s.density);
      return 1;
    }
    const auto outline = scaledOutline(s, xs, ys);
    if (s.bodyShape != "Rectangle" && !outline.empty()) {
      return addOutline(outline, s.density);
    }
    addCover(s.density);
    return 1;
  }

  /// A rectangle, or an outline that is not cut: a box over the object as drawn and its points.
  void addCover(double density) {
    const Vec2 c = drawnCentre();
    addMass(Mass::box({c.x - drawn.x, c.y - drawn.y, c.x + drawn.x, c.y + drawn.y}), density);
    const Bounds box{-drawn.x, -drawn.y, drawn.x, drawn.y};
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
  int addSliver(Vec2 a, Vec2 b, double density) {
    const double x = d.x.value_or(0), y = d.y.value_or(0);
    a = {a.x - x, a.y - y}, b = {b.x - x, b.y - y};
    return addOutline({a, {a.x + 1, a.y}, {b.x + 1, b.y}, {b.x - 1, b.y}}, density);
  }

  /// The slivers of a curve or a path, as the builder makes them from the layer's points.
  int addSegments(double density) {
    const auto& p = *d.pointProps;
    if (d.objType == "VXObjectBezier") {
      return addCurve(density);
    }
    int count = 0;
    for (std::size_t i = 0; i + 1 < p.xPoints.size(); ++i) {
      count +=
          addSliver({p.xPoints[i], p.yPoints[i]}, {p.xPoints[i + 1], p.yPoints[i + 1]}, density);
    }
    return count;
  }

  int addCurve(double density) {
    // Each segment ends where the next begins, at the same t, so each point is made once.
    auto curve = platform::bezierCurve(d.pointProps->xPoints, d.pointProps->yPoints);
    Vec2 from = curve(0.01);
    int count = 0;
    for (double t = 0.01; t <= 1; t += 0.01) {
      const Vec2 to = curve(t + 0.01);
      count += addSliver(from, to, density);
      from = to;
    }
    return count;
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

std::vector<int> addBodyPieces(const Fields& file, const PhysicsDescription& physics,
                               const ObjectDescription& d, const AssetTable& table,
                               const char* layer, int entry, std::vector<Piece>& out) {
  // A pill's body is set moving when she takes it; a body that never turns has its inertia
  // found all the same, as each shape is given to it.
  const bool moves = physics.bodyType == "dynamic" || d.className == object_class::kPill;
  Body body{file, d, drawnHalf(d, table), layer, entry, out, moves, {}};
  const std::size_t segments = segmentCount(d);
  // A curve or a path takes its shapes unscaled, as the builder gives them.
  const bool scaled = physics.source == "Asset" && segments == 0;
  const double xs = scaled ? d.xScale.value_or(1) : 1, ys = scaled ? d.yScale.value_or(1) : 1;
  std::vector<int> fixtures;
  if (segments > 0) {
    fixtures.push_back(body.addSegments(physics.shapes[0].density));
  }
  for (std::size_t i = segments; i < physics.shapes.size(); ++i) {
    body.shape = i;
    fixtures.push_back(body.addShape(physics.shapes[i], xs, ys));
  }
  return fixtures;
}

std::string whereOf(const Fields& file, const char* layer, int entry) {
  const auto& json = file.json()[layer][std::size_t(entry - 1)];
  return file.where() + ": " + entryPlace(layer, std::size_t(entry), &json);
}

}  // namespace lib
