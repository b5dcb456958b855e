// Polygons through the points, and plain or embossed texts.
#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {

KindBuild buildPolygon(const KindArgs& a) {
  auto& d = a.description;
  if (!d.pointProps || !d.styleProps) {
    return {};
  }
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  auto points = std::make_shared<PathPoints>();
  auto& p = *d.pointProps;
  std::vector<platform::Vec2> vertices;
  for (std::size_t i = 0; i < p.xPoints.size() && i < p.yPoints.size(); ++i) {
    p.xPoints[i] -= x;
    p.yPoints[i] -= y;
    vertices.push_back({p.xPoints[i], p.yPoints[i]});
  }
  points->pointProps = d.pointProps;
  points->x = x, points->y = y;
  points->width = d.width.value_or(0), points->height = d.height.value_or(0);
  a.object.points = points;
  // Only a displayed polygon has a view; another stays a record, like a camera. One of fewer
  // than three points has its view and body too, and draws nothing.
  if (p.outputType != "Display") {
    return {};
  }
  auto polygon = a.helper.services().display.newPolygon(layerGroup(a), x, y, vertices);
  auto* shape = polygon.get();
  if (!shape) {
    return {};
  }
  const auto& style = *d.styleProps;
  shape->setStrokeColor({style.strokeColorR, style.strokeColorG, style.strokeColorB, 1});
  shape->setStrokeWidth(style.strokeWidth);
  a.helper.setFillColor(*shape, style, d.gradientProps ? &*d.gradientProps : nullptr);
  if (d.fillProps) {
    if (auto paint = a.helper.getFillParam(a.assets, *d.fillProps, &style)) {
      shape->setFill(*paint);
    }
  }
  applyBody(a, *shape, d.physics ? &*d.physics : nullptr, 1, 1);
  a.object.contentSize = platform::Vec2{points->width * a.helper.contentScaleX,
                                        points->height * a.helper.contentScaleY};
  return {polygon};
}

KindBuild buildText(const KindArgs& a) {
  auto& d = a.description;
  if (!d.textProps) {
    return {};
  }
  const auto& t = *d.textProps;
  auto& display = a.helper.services().display;
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  auto text = t.embossed ? display.newEmbossedText(layerGroup(a), t.text, x, y, t.font, t.size)
                         : display.newText(layerGroup(a), t.text, x, y, t.font, t.size);
  auto* view = text.get();
  if (!view || !d.styleProps) {
    return {text};
  }
  const auto& style = *d.styleProps;
  view->setStrokeWidth(style.strokeWidth);
  // A text is coloured with the style's stroke colour, not its fill colour.
  view->setFill(platform::Color{style.strokeColorR, style.strokeColorG, style.strokeColorB,
                                style.strokeColorA});
  if (t.embossed) {
    view->setEmbossColors(t.embossHighlightColor.over(view->highlight()),
                          t.embossShadowColor.over(view->shadow()));
  }
  applyBody(a, *view, d.physics ? &*d.physics : nullptr, 1, 1);
  return {text};
}

}  // namespace lib
