/*
 * Turns the kind name of a level file into the function that builds it, and holds the steps those
 * builders share: choosing the parent group, and setting anchors before the body is made.
 */
#include "lib/kinds/kinds.hpp"

#include <map>

#include "lib/helper.hpp"

namespace lib {

KindBuilder findKind(const std::string& objType) {
  // Built on the first call and kept from then on. Names must match exactly, case included.
  static const std::map<std::string, KindBuilder> kinds = {
      {"VXObjectImage", buildImage},     {"VXObjectRectangle", buildRectangle},
      {"VXObjectEllipse", buildEllipse}, {"VXObjectBezier", buildCurve},
      {"VXObjectPath", buildPath},       {"VXObjectPolygon", buildPolygon},
      {"VXObjectText", buildText},       {"VXObjectCamera", buildCamera},
      {"VXObjectButton", buildButton},   {"VXObjectJoint", buildJoint},
  };
  auto it = kinds.find(objType);
  // The caller must test for null before calling the result.
  return it == kinds.end() ? nullptr : it->second;
}

platform::Group& layerGroup(const KindArgs& args) {
  auto* group = args.layer.view.get();
  return group ? *group : args.helper.services().display.stage();
}

void setAnchors(platform::DisplayObject& view, const ObjectDescription& description) {
  view.setAnchor(description.anchorX.value_or(0.5), description.anchorY.value_or(0.5));
}

void applyBody(const KindArgs& args, platform::DisplayObject& view,
               const PhysicsDescription* physics, double xScale, double yScale) {
  setAnchors(view, args.description);
  args.helper.applyPhysics(view, physics, xScale, yScale);
}

}  // namespace lib
