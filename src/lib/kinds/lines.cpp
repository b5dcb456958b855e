// Curves and paths: a group at the object's position holding one line per segment, and a body
// of one thin element per segment, so that what is dropped on the line rests on it.
#include <algorithm>
#include <cstdio>

#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"
#include "platform/display/bezier.hpp"

namespace lib {
namespace {

/// A sliver from (x1, y1) to (x2, y2), one unit wide at the start and two at the end.
ShapeDescription segmentElement(const ShapeDescription& first, double x1, double y1, double x2,
                                double y2) {
  ShapeDescription e = first;
  e.bodyShape = "";
  e.radius = 0;
  e.shape = {x1, y1, x1 + 1, y1, x2 + 1, y2, x2 - 1, y2, x1, y1};
  return e;
}

bool bodyWanted(const ObjectDescription& d) {
  return d.physics && d.physics->isEnabled.has_value() && *d.physics->isEnabled &&
         !d.physics->shapes.empty();
}

struct Segments {
  const KindArgs& a;
  platform::Group& group;
  int count = 0;

  /// `at` is what the debug line shows of the segment: the curve's t, or the path's point.
  void add(double at, double x1, double y1, double x2, double y2) {
    auto& d = a.description;
    const auto& style = *d.styleProps;
    if (a.helper.debug) {
      std::printf("%s\t%g\t%g\t%g\t%g\t%g\n", d.name.value_or("").c_str(), at, x1, y1, x2, y2);
    }
    auto line = a.helper.services().display.newLine(group, {x1, y1}, {x2, y2});
    if (auto* l = line.get()) {
      l->setAnchor(d.anchorX.value_or(0.5), d.anchorY.value_or(0.5));
      l->setStrokeColor({style.strokeColorR, style.strokeColorG, style.strokeColorB, 1});
      l->setStrokeWidth(style.strokeWidth);
    }
    a.object.points->line = line;
    if (bodyWanted(d)) {
      auto& shapes = d.physics->shapes;
      auto element = segmentElement(shapes[0], x1, y1, x2, y2);
      if (static_cast<std::size_t>(count) < shapes.size()) {
        shapes[static_cast<std::size_t>(count)] = element;
      } else {
        shapes.push_back(element);
      }
    }
    ++count;
  }
  void finish() {
    if (bodyWanted(a.description)) {
      a.helper.applyPhysics(group, &*a.description.physics, 1, 1);
    }
  }
};

/// The group at the object's position, with the points made relative to it.
platform::Ref<platform::Group> startGroup(const KindArgs& a, bool bezier) {
  auto& d = a.description;
  auto group = a.helper.services().display.newGroup(layerGroup(a));
  auto* g = group.get();
  if (!g) {
    return {};
  }
  g->setPosition(d.x.value_or(0), d.y.value_or(0));
  auto points = std::make_shared<PathPoints>();
  auto& p = *d.pointProps;
  for (std::size_t i = 0; i < p.xPoints.size() && i < p.yPoints.size(); ++i) {
    p.xPoints[i] -= g->x();
    p.yPoints[i] -= g->y();
    if (bezier && a.helper.debug) {
      std::printf("%zu\t%g\t%g\n", i + 1, p.xPoints[i], p.yPoints[i]);
    }
  }
  points->pointProps = d.pointProps;
  points->isBezier = bezier;
  points->width = d.width.value_or(0);
  points->height = d.height.value_or(0);
  a.object.points = points;
  return group;
}

bool displayed(const ObjectDescription& d) { return d.pointProps->outputType == "Display"; }

}  // namespace

KindBuild buildCurve(const KindArgs& a) {
  auto& d = a.description;
  if (!d.pointProps || !d.styleProps) {
    return {{}, false};
  }
  auto group = startGroup(a, true);
  if (!group) {
    return {{}, false};
  }
  const double sx = a.helper.contentScaleX, sy = a.helper.contentScaleY;
  group->setContentSize(d.width.value_or(0) * sx, d.height.value_or(0) * sy);
  auto& points = *a.object.points;
  points.curve = platform::bezierCurve(points.xPoints(), points.yPoints());
  if (displayed(d)) {
    Segments segments{a, *group.get()};
    // t gathers the error of adding 0.01: the hundredth value lies just above 1, so 99 segments.
    for (double t = 0.01; t <= 1; t += 0.01) {
      const auto from = points.curve(t), to = points.curve(t + 0.01);
      segments.add(t, from.x, from.y, to.x, to.y);
    }
    segments.finish();
  }
  return {group, false};
}

KindBuild buildPath(const KindArgs& a) {
  auto& d = a.description;
  if (!d.pointProps || !d.styleProps) {
    return {{}, false};
  }
  auto group = startGroup(a, false);
  if (!group) {
    return {{}, false};
  }
  const auto& points = *a.object.points;
  const double sx = a.helper.contentScaleX, sy = a.helper.contentScaleY;
  const std::size_t n = std::min(points.xPoints().size(), points.yPoints().size());
  if (displayed(d)) {
    Segments segments{a, *group.get()};
    for (std::size_t i = 0; i + 1 < n; ++i) {
      segments.add(double(i + 1), points.xPoints()[i], points.yPoints()[i], points.xPoints()[i + 1],
                   points.yPoints()[i + 1]);
    }
    segments.finish();
    group->setContentSize(points.width * sx, points.height * sy);
  } else {
    const double dx = n ? points.xPoints()[n - 1] - points.xPoints()[0] : 0;
    const double dy = n ? points.yPoints()[n - 1] - points.yPoints()[0] : 0;
    group->setContentSize((std::max(dx, 1.0) + 32) * sx, (std::max(dy, 1.0) + 32) * sy);
  }
  return {group, false};
}

}  // namespace lib
