// Bodies from physics descriptions.
#include <cmath>

#include "lib/helper.hpp"
#include "lib/reader/touching.hpp"

namespace lib {
namespace {

// An absent or unknown name gives a static body; the comparison is exact, capitals included.
platform::BodyType bodyType(const std::optional<std::string>& name) {
  if (name == "dynamic") {
    return platform::BodyType::Dynamic;
  }
  if (name == "kinematic") {
    return platform::BodyType::Kinematic;
  }
  return platform::BodyType::Static;
}

/// The middle of the object as drawn, from its anchor point: where a "Round" element is centred,
/// as a "Rectangle" element covers the drawing whatever the anchors.
platform::Vec2 drawnCentre(const platform::DisplayObject& object) {
  // The scale keeps its sign, so the centre moves with a mirrored drawing: a box from 0 to 40 at
  // xScale -2 has its centre at -40.
  const platform::Bounds box = object.localBox();
  return {(box.xMin + box.xMax) / 2 * object.xScale(), (box.yMin + box.yMax) / 2 * object.yScale()};
}

platform::ElementDef element(const ShapeDescription& shape, bool scaled, double xs, double ys,
                             platform::Vec2 centre) {
  platform::ElementDef e;
  e.density = shape.density;
  e.friction = shape.friction;
  e.bounce = shape.bounce;
  e.filter = filterOf(shape);
  if (shape.bodyShape == "Round") {
    e.kind = platform::ElementDef::Kind::Circle;
    // A mirrored object's scale is negative; the circle keeps its size.
    e.radius = std::abs(shape.radius * (scaled ? xs : 1));
    e.boxOffset = centre;
  } else if (shape.bodyShape == "Rectangle") {
    e.kind = platform::ElementDef::Kind::Box;
  } else {
    e.kind = platform::ElementDef::Kind::Polygon;
    // Testing i + 1 drops an unpaired last value and copes with an empty list. The scales keep
    // their signs, so the outline is mirrored with the object: the point 10, 5 at scales -1 and 1
    // becomes -10, 5.
    for (std::size_t i = 0; i + 1 < shape.shape.size(); i += 2) {
      e.outline.push_back(
          {shape.shape[i] * (scaled ? xs : 1), shape.shape[i + 1] * (scaled ? ys : 1)});
    }
  }
  return e;
}

void copyFlags(platform::Body& body, const PhysicsDescription& p) {
  if (p.isFixedRotation == true) {
    body.setFixedRotation(true);
  }
  if (p.isSleepingAllowed == true) {
    body.setSleepingAllowed(true);
  }
  // Numbers are applied whenever present, 0 included, whereas the flags count only when true.
  if (p.angularDamping) {
    body.setAngularDamping(*p.angularDamping);
  }
  if (p.linearDamping) {
    body.setLinearDamping(*p.linearDamping);
  }
  if (p.isSensor == true) {
    body.setSensor(true);
  }
  if (p.isBullet == true) {
    body.setBullet(true);
  }
  if (p.gravityScale) {
    body.setGravityScale(*p.gravityScale);
  }
}

}  // namespace

void VX_Helper::applyPhysics(platform::DisplayObject& object, const PhysicsDescription* physics,
                             double xScale, double yScale) {
  // An absent isEnabled differs from true as well, so it adds no body.
  if (!physics || physics->isEnabled != true) {
    return;
  }
  // An outline from any other source is already in the object's drawn size, and scaling it again
  // would count the scale twice.
  const bool scaled = physics->source == "Asset" && (xScale != 1 || yScale != 1);
  // One centre serves all circles of the body, so they differ only in radius and material.
  const platform::Vec2 centre = drawnCentre(object);
  std::vector<platform::ElementDef> elements;
  elements.reserve(physics->shapes.size());
  for (const auto& shape : physics->shapes) {
    elements.push_back(element(shape, scaled, xScale, yScale, centre));
  }
  if (elements.empty()) {
    return;
  }
  auto* body = services_.physics.addBody(object, bodyType(physics->bodyType), elements);
  // Without a body there is nothing to set the flags on, and the object simply stays without one.
  if (body) {
    copyFlags(*body, *physics);
  }
}

}  // namespace lib
