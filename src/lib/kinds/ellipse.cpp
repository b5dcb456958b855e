// Ellipses: always a circle, of the radius of the body's first element.
#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {

KindBuild buildEllipse(const KindArgs& a) {
  auto& d = a.description;
  // Without a first element there is no radius, and nothing is drawn.
  if (!d.physics || d.physics->shapes.empty()) {
    return {};
  }
  auto circle = a.helper.services().display.newCircle(layerGroup(a), d.x.value_or(0),
                                                      d.y.value_or(0), d.physics->shapes[0].radius);
  auto* c = circle.get();
  if (!c || !d.styleProps) {
    return {circle};
  }
  const auto& style = *d.styleProps;
  c->setStrokeWidth(style.strokeWidth);
  c->setStrokeColor(
      {style.strokeColorR, style.strokeColorG, style.strokeColorB, style.strokeColorA});
  a.helper.setFillColor(*c, style, d.gradientProps ? &*d.gradientProps : nullptr);
  if (d.fillProps) {
    if (auto paint = a.helper.getFillParam(a.assets, *d.fillProps, &style)) {
      c->setFill(*paint);
    }
  }
  applyBody(a, *c, &*d.physics, *d.xScale, *d.yScale);
  return {circle};
}

KindBuild buildCamera(const KindArgs& a) {
  a.object.cameraPosition =
      platform::Vec2{a.description.x.value_or(0), a.description.y.value_or(0)};
  return {};
}

}  // namespace lib
