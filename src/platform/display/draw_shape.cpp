// Shapes: outlines of rectangles, rounded rectangles, circles and polygons, filled with a
// colour, a gradient or an image, and stroked; and lines. All through SDL_RenderGeometry.

#include <algorithm>
#include <cmath>

#include "platform/display/renderer.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

namespace {

// A shape becomes an outline in local units and a list of triangles over it, which fill turns into
// coloured vertices, while stroke builds a band of quads along a run of points. Both pass their
// geometry to submit through vertices_ and indices_. These lists, like outline_, fan_ and
// offsets_, are scratch storage reused from one shape to the next, so outlineOf has to run before
// fill, and fill has to submit before stroke overwrites its vertices.
constexpr double kPi = 3.14159265358979323846;

/// How many pixels one local unit covers, on average over both axes.
double pixelsPerUnit(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Adds steps + 1 points over a quarter turn, both ends included. As y points down, a growing angle
// runs clockwise on screen: from -kPi / 2 the arc goes from the top to the right.
void arc(std::vector<Vec2>& out, Vec2 centre, double r, double from, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (kPi / 2) * i / steps;
    out.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
  }
}

Color mix(Color p, Color q, double t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
          p.a + (q.a - p.a) * t};
}

// Gives 0 where the gradient starts and 1 where it ends; a quarter of the way down the box, Up
// gives 0.75. A box without width or height counts as position 0, which avoids a division by zero.
double along(const Gradient& g, Vec2 p, const Bounds& box) {
  const double down = box.height() > 0 ? (p.y - box.yMin) / box.height() : 0;
  const double right = box.width() > 0 ? (p.x - box.xMin) / box.width() : 0;
  switch (g.direction) {
    case GradientDirection::Up:
      return 1 - down;
    case GradientDirection::Right:
      return right;
    case GradientDirection::Left:
      return 1 - right;
    case GradientDirection::Down:
      break;
  }
  return down;
}

}  // namespace

// The points stay in local units; m only decides how finely curves are divided. A shape of another
// kind leaves both lists empty, and drawShape then draws nothing.
void Renderer::outlineOf(const Shape& shape, const Affine& m) {
  outline_.clear();
  fan_.clear();
  const Bounds box = shape.localBox();
  const Vec2 mid{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  const double px = pixelsPerUnit(m);
  if (const auto* poly = dynamic_cast<const Polygon*>(&shape)) {
    for (const Vec2& v : poly->vertices()) {
      outline_.push_back(v + mid);
    }
    // A polygon brings its own triangles, because a fan from one vertex would spill outside a
    // concave outline.
    fan_.assign(poly->triangles().begin(), poly->triangles().end());
    return;
  }
  if (const auto* circle = dynamic_cast<const Circle*>(&shape)) {
    const double r = circle->radius();
    // About one segment for every 3 pixels of circumference, between 12 and 180. A radius of 50 at
    // scale 1 gives 314.16 / 3, so 105 segments.
    const int n = std::clamp(static_cast<int>(std::ceil(2 * kPi * r * px / 3)), 12, 180);
    for (int i = 0; i < n; ++i) {
      outline_.push_back(
          {mid.x + r * std::cos(2 * kPi * i / n), mid.y + r * std::sin(2 * kPi * i / n)});
    }
  } else if (const auto* rect = dynamic_cast<const Rect*>(&shape)) {
    // The radius stops at half the shorter side, or opposite corners would overlap: a 100 by 40
    // box asked for 30 gets 20.
    const double r = std::clamp(rect->cornerRadius(), 0.0, std::min(box.width(), box.height()) / 2);
    // A corner under half a pixel is drawn square. The four points also matter to fill, which
    // recognises a plain rectangle by that count; a rounded one has at least 12.
    if (r * px < 0.5) {
      outline_.insert(
          outline_.end(),
          {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}});
    } else {
      const int steps = std::clamp(static_cast<int>(std::ceil(r * px / 2)), 2, 24);
      // The corners follow one another clockwise from the top right, each arc starting on the side
      // where the last one ended. Another order would make the outline cross itself.
      arc(outline_, {box.xMax - r, box.yMin + r}, r, -kPi / 2, steps);
      arc(outline_, {box.xMax - r, box.yMax - r}, r, 0, steps);
      arc(outline_, {box.xMin + r, box.yMax - r}, r, kPi / 2, steps);
      arc(outline_, {box.xMin + r, box.yMin + r}, r, kPi, steps);
    }
  }
  // These outlines are convex, so triangles from point 0 cover them: four points give {0, 1, 2}
  // and {0, 2, 3}.
  for (int i = 1; i + 1 < static_cast<int>(outline_.size()); ++i) {
    fan_.insert(fan_.end(), {0, i, i + 1});
  }
}

void Renderer::drawShape(const Shape& shape, const Affine& m, double alpha) {
  outlineOf(shape, m);
  if (outline_.size() < 3) {
    return;
  }
  // The stroke is centred on the outline, so it goes on after the fill and covers the fill's edge.
  fill(shape, shape.localBox(), m, alpha);
  if (shape.strokeWidth() > 0) {
    stroke(outline_, true, shape.strokeWidth(), shape.strokeColor(), shape.blendMode(), m, alpha);
  }
}

void Renderer::fill(const Shape& shape, const Bounds& box, const Affine& m, double alpha) {
  vertices_.clear();
  SDL_Texture* texture = nullptr;
  const auto* image = std::get_if<ImagePaint>(&shape.fill());
  Bounds uv{0, 0, 1, 1};
  if (image) {
    SDL_Rect src;
    texture = paintSource(*image, src);
    if (!texture) {
      return;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (dynamic_cast<const Rect*>(&shape) && outline_.size() == 4) {
      // A plain rectangle shows its picture as an image does, which suits any size or turn.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, toSdl(Color{}, alpha).a);
      setBlend(texture, shape.blendMode());
      return copy(texture, &src, box, m);
    }
    // SDL_RenderGeometry takes texture coordinates from 0 to 1: a 64 pixel wide source at x 64 of
    // a 256 pixel texture spans 0.25 to 0.5.
    uv = {double(src.x) / tw, double(src.y) / th, double(src.x + src.w) / tw,
          double(src.y + src.h) / th};
  }
  const Color* plain = std::get_if<Color>(&shape.fill());
  // An invisible colour ends only the fill; drawShape still strokes the outline.
  if (plain && plain->a * alpha <= 0) {
    return;
  }
  const auto* gradient = std::get_if<Gradient>(&shape.fill());
  for (const Vec2& p : outline_) {
    const Vec2 q = m.apply(p);
    // SDL blends vertex colours across each triangle, which is what makes a gradient appear. An
    // image fill uses white, so that its picture keeps its own colours.
    const Color c = plain      ? *plain
                    : gradient ? mix(gradient->from, gradient->to, along(*gradient, p, box))
                               : Color{};
    const double u = box.width() > 0 ? (p.x - box.xMin) / box.width() : 0;
    const double v = box.height() > 0 ? (p.y - box.yMin) / box.height() : 0;
    vertices_.push_back({{float(q.x), float(q.y)},
                         toSdl(c, alpha),
                         {float(uv.xMin + u * uv.width()), float(uv.yMin + v * uv.height())}});
  }
  indices_.assign(fan_.begin(), fan_.end());
  submit(texture, shape.blendMode());
}

void Renderer::drawLine(const Line& line, const Affine& m, double alpha) {
  if (line.points().size() < 2) {
    return;
  }
  stroke(line.points(), false, line.strokeWidth(), line.strokeColor(), line.blendMode(), m, alpha);
}

// The band reaches half the width to each side of the points, measured in local units before m is
// applied. At scale 0.25 a width of 1 is raised to 4 units, which is one pixel.
void Renderer::stroke(const std::vector<Vec2>& outline, bool closed, double width, Color color,
                      BlendMode blend, const Affine& m, double alpha) {
  const std::size_t n = outline.size();
  if (n < 2 || color.a * alpha <= 0) {
    return;
  }
  // Never thinner than a pixel, so that hairlines stay visible when scaled down.
  const double half = std::max(width, 1 / std::max(pixelsPerUnit(m), 1e-9)) / 2;
  // The unit normal of the edge from i to j. Two points in the same place give a zero vector, so
  // the neighbouring edge alone sets the offset there.
  auto normal = [&](std::size_t i, std::size_t j) {
    const Vec2 d = outline[j] - outline[i];
    const double len = std::hypot(d.x, d.y);
    return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{};
  };
  offsets_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const bool first = i == 0 && !closed, last = i == n - 1 && !closed;
    // An open line has no edge beyond its ends, so each end uses its single edge twice; a closed
    // outline wraps round.
    const Vec2 n1 = first ? normal(0, 1) : normal((i + n - 1) % n, i);
    const Vec2 n2 = last ? n1 : normal(i, (i + 1) % n);
    const Vec2 sum = n1 + n2;
    // k is 1 plus the cosine of the turn. Straight on, k is 2 and the offset has length 1; at a
    // right angle k is 1 and the offset is about 1.41 long. Turns beyond about 139 degrees fall to
    // 0.25 or less and use the next edge's normal, so no long spike forms.
    const double k = 1 + n1.x * n2.x + n1.y * n2.y;  // a miter, capped at sharp corners
    offsets_.push_back(k > 0.25 ? sum * (1 / k) : n2);
  }
  vertices_.clear();
  indices_.clear();
  const SDL_Color c = toSdl(color, alpha);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 o = m.apply(outline[i] + offsets_[i] * half),
               in = m.apply(outline[i] - offsets_[i] * half);
    vertices_.push_back({{float(o.x), float(o.y)}, c, {0, 0}});
    vertices_.push_back({{float(in.x), float(in.y)}, c, {0, 0}});
  }
  // Point i owns vertices 2i and 2i + 1, so the first quad is {0, 1, 2, 1, 3, 2}. A closed outline
  // gets one more quad, back to point 0.
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const int a = int(2 * i), b = int(2 * ((i + 1) % n));
    indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
  }
  submit(nullptr, blend);
}

void Renderer::submit(SDL_Texture* texture, BlendMode blend) {
  if (vertices_.empty() || indices_.empty()) {
    return;
  }
  // Untextured geometry with a mode other than Normal borrows the cache's white texture, so that
  // setBlend has a texture to work on.
  if (!texture && blend != BlendMode::Normal) {
    texture = textures_.white();
  }
  // Colour and alpha are already in the vertices; a tint left on the shared texture by an earlier
  // draw would otherwise be multiplied in.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  setBlend(texture, blend);
  SDL_RenderGeometry(sdl_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
}

}  // namespace platform
