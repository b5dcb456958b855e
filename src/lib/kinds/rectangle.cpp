// Rectangles, rounded when the style asks for it, with outline, fill and body. The scales never
// change the size drawn; they reach only a body whose source is "Asset".
#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {
namespace {

void applyStyle(const KindArgs& a, platform::Rect& rect) {
  const auto& d = a.description;
  const auto& style = *d.styleProps;
  rect.setStrokeWidth(style.strokeWidth);
  rect.setStrokeColor(
      {style.strokeColorR, style.strokeColorG, style.strokeColorB, style.strokeColorA});
  a.helper.setFillColor(rect, style, d.gradientProps ? &*d.gradientProps : nullptr);
  if (!d.fillProps) {
    return;
  }
  if (auto paint = a.helper.getFillParam(a.assets, *d.fillProps, &style)) {
    rect.setFill(*paint);
  }
}

}  // namespace

KindBuild buildRectangle(const KindArgs& a) {
  auto& d = a.description;
  auto& display = a.helper.services().display;
  const double radius = d.styleProps ? d.styleProps->cornerRadius.value_or(0) : 0;
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  const double w = d.width.value_or(0), h = d.height.value_or(0);
  auto rect = radius > 0 ? display.newRoundedRect(layerGroup(a), x, y, w, h, radius)
                         : display.newRect(layerGroup(a), x, y, w, h);
  if (!rect) {
    return {};
  }
  if (d.styleProps) {
    applyStyle(a, *rect.get());
  }
  applyBody(a, *rect.get(), d.physics ? &*d.physics : nullptr, *d.xScale, *d.yScale);
  return {rect};
}

}  // namespace lib
