// One element of a body as the engine's fixtures: a box, a circle, convex pieces or edges.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "platform/physics/body.hpp"
#include "platform/physics/outline.hpp"

namespace platform::physics {

namespace {

// The definition comes back without a shape, which each caller sets before making a fixture. An
// element without a filter keeps the engine's default one, which collides with everything.
b2FixtureDef fixtureDef(const ElementDef& e, bool sensor) {
  b2FixtureDef def;
  def.density = static_cast<float>(e.density);
  def.friction = static_cast<float>(e.friction);
  def.restitution = static_cast<float>(e.bounce);
  def.isSensor = sensor;
  if (e.filter) {
    def.filter.categoryBits = e.filter->categoryBits;
    def.filter.maskBits = e.filter->maskBits;
    def.filter.groupIndex = e.filter->groupIndex;
  }
  return def;
}

// The definition is taken by value because its shape pointer is rewritten for each piece. The
// engine copies the shape in CreateFixture, so pointing at a local one is enough.
void addPieces(b2Body& body, const Pieces& pieces, b2FixtureDef def) {
  for (const auto& piece : pieces.convex) {
    b2PolygonShape shape;
    shape.Set(piece.data(), static_cast<int>(piece.size()));
    def.shape = &shape;
    body.CreateFixture(&def);
  }
  for (const auto& [a, b] : pieces.edges) {
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    def.shape = &shape;
    body.CreateFixture(&def);
  }
}

/// The four corners of a box, in metres around the body's origin.
std::vector<b2Vec2> corners(const Physics::World& w, Vec2 centre, Vec2 size) {
  // A mirrored object gives a negative size; the absolute value keeps the corners in the same
  // order.
  const double hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
  return {w.toMetres({centre.x - hx, centre.y - hy}), w.toMetres({centre.x + hx, centre.y - hy}),
          w.toMetres({centre.x + hx, centre.y + hy}), w.toMetres({centre.x - hx, centre.y + hy})};
}

std::vector<b2Vec2> boxOutline(const Physics::World& w, const DisplayObject& o,
                               const ElementDef& e) {
  // A given size replaces the object's box and scale altogether.
  if (e.boxSize) {
    return corners(w, e.boxOffset, *e.boxSize);
  }
  // The object as drawn: its own box under its own scale (a level's rectangles and images keep
  // a scale of 1 and take their size from the description instead).
  const Bounds box = o.localBox();
  const double xs = o.xScale(), ys = o.yScale();
  // The middle is scaled too, since the origin need not lie at the box's centre: a box from 0 to
  // 100 at an x scale of -0.5 has its centre at -25 and spans -50 to 0.
  const Vec2 centre{(box.xMin + box.xMax) / 2 * xs, (box.yMin + box.yMax) / 2 * ys};
  return corners(w, centre + e.boxOffset, {box.width() * xs, box.height() * ys});
}

void addCircle(const Physics::World& w, b2Body& body, const DisplayObject& o, const ElementDef& e,
               b2FixtureDef def) {
  // A radius of 0 means half the object's width.
  const double radius = e.radius != 0 ? std::abs(e.radius) : o.width() / 2;
  b2CircleShape shape;
  shape.m_p = w.toMetres(e.boxOffset);
  // Mass::circle applies the same least radius, so the two must change together.
  shape.m_radius = std::max(static_cast<float>(radius / w.scale), b2_linearSlop);
  def.shape = &shape;
  body.CreateFixture(&def);
}

}  // namespace

void addElement(Physics::World& world, b2Body& body, const DisplayObject& object,
                const ElementDef& element, bool sensor) {
  const b2FixtureDef def = fixtureDef(element, sensor);
  // A polygon or edge element without points falls back to the box.
  const bool noOutline = element.outline.empty() && element.kind != ElementDef::Kind::Circle;
  switch (noOutline ? ElementDef::Kind::Box : element.kind) {
    case ElementDef::Kind::Box:
      // Boxes are cut as well, so one of no width becomes a single edge and one of no size adds no
      // fixture.
      addPieces(body, cutOutline(boxOutline(world, object, element)), def);
      break;
    case ElementDef::Kind::Circle:
      addCircle(world, body, object, element, def);
      break;
    case ElementDef::Kind::Polygon:
    case ElementDef::Kind::Edge: {
      std::vector<b2Vec2> points;
      points.reserve(element.outline.size());
      // Outline points are used as given, without the object's scale or the box offset.
      for (const Vec2& p : element.outline) {
        points.push_back(world.toMetres(p));
      }
      if (element.kind == ElementDef::Kind::Polygon) {
        addPieces(body, cutOutline(points), def);
      } else {
        // The chain stays open: four points give at most three edges.
        addPieces(body, {{}, chainEdges(points)}, def);
      }
      break;
    }
  }
}

}  // namespace platform::physics
