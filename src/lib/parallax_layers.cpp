// Layer pages, wrapping and culling.
#include <algorithm>
#include <cstdio>

#include "lib/helper.hpp"
#include "lib/level.hpp"
#include "lib/numbers.hpp"
#include "lib/parallax.hpp"
#include "platform/time/app_event.hpp"

namespace lib {
namespace {

struct Wrap {
  bool leftOut, rightOut, topOut, bottomOut;
  [[nodiscard]] bool any() const { return leftOut || rightOut || topOut || bottomOut; }
};

// The direction of movement decides which edge is tested: a positive mx shifts objects left, so
// only the left edge can be passed. With w 30, an object is out on the left from x -30 downward.
// With W 480 and R 2, one moving right is out from x 510 on.
Wrap tests(const platform::DisplayObject& v, double w, double h, const Layer& layer, double W,
           double H, double mx, double my) {
  const double R = layer.pages->right, P = layer.pages->top;
  const double x = v.x(), y = v.y();
  Wrap t{};
  t.leftOut = mx > 0 && x + w <= 0;
  t.rightOut = !t.leftOut && mx < 0 && x > 0 && x - w >= W * (R - 1);
  t.topOut = my > 0 && y + h <= 0;
  t.bottomOut = !t.topOut && my < 0 && y - h >= H * P;
  return t;
}

/// The level's own shared hold of one of its layers.
LayerPtr shared(const Level& level, const Layer& layer) {
  for (const auto& held : level.layers) {
    if (held.get() == &layer) {
      return held;
    }
  }
  return nullptr;
}

}  // namespace

// Must run before limitsHelper can act on the layer, which it skips while pages are unset.
// Positions are truncated to whole screens: with a width of 480, an object at x 1000 is on page 2
// and raises right to at least 3.
void computePages(VX_Helper& helper, Layer& layer) {
  LayerPages pages;
  auto* group = layer.view.get();
  layer.offset = group ? platform::Vec2{group->x(), group->y()} : platform::Vec2{};
  const double W = helper.contentWidth, H = helper.contentHeight;
  for (const auto& object : layer.objects) {
    auto* v = object->view.get();
    // An object without a view has no position to count, and a content size of zero would be
    // divided by below.
    if (!v || W <= 0 || H <= 0) {
      continue;
    }
    const double px = toInt(v->x() / W), py = toInt(v->y() / H);
    if (pages.right <= px) {
      pages.right = px + 1;
    }
    if (px <= pages.left) {
      pages.left = px - 1;
    }
    if (pages.top <= py) {
      pages.top = py + 1;
    }
    if (py <= pages.bottom) {
      pages.bottom = py - 1;
    }
  }
  layer.pages = pages;
  if (helper.debug) {
    std::printf("%s\t%g\t%g\t%g\t%g\n", layer.name.c_str(), pages.right, pages.left, pages.top,
                pages.bottom);
  }
}

// A repeated layer moves the object round to the other side; any other layer removes it, and only
// with culling method 2.
void limitsHelper(VX_Helper& helper, Level& level, Layer& layer, const LevelObjectPtr& object,
                  double mx, double my) {
  auto* v = object->view.get();
  if (!v || !object->hasPlace() || !layer.pages) {
    return;  // nothing placed, nothing to wrap
  }
  // The content size, as a curve, path or polygon sets it, not the box of what it draws.
  const auto size = object->contentSize.value_or(platform::Vec2{v->width(), v->height()});
  // The distance from the object's left or top edge to its position: an anchor of 0.5 and a width
  // of 60 give 30.
  const double w = v->anchorX() * size.x, h = v->anchorY() * size.y;
  const double W = helper.contentWidth, H = helper.contentHeight;
  const double R = layer.pages->right, P = layer.pages->top;
  // All four tests are made before the position changes, so a wrap on one axis cannot alter the
  // result for another.
  const Wrap t = tests(*v, w, h, layer, W, H, mx, my);
  if (layer.repeated) {
    if (t.leftOut) {
      // The shift spans all pages to the right: with W 480 and R 3, x -30 becomes 1410.
      v->setX(v->x() + W * R);
    }
    if (t.rightOut) {
      v->setX(v->x() - W * R);
    }
    if (t.topOut) {
      v->setY(v->y() + H * P);
    }
    if (t.bottomOut) {
      v->setY(H * P - v->y());
    }
    // Sent once the position is final, and once even when both axes wrapped.
    if (t.any()) {
      const auto& name = helper.nParallaxObjectWrap;
      helper.services().events.dispatch(
          {name, {{"name", name}}, ParallaxObjectWrap{shared(level, layer), object}});
    }
  } else if (layer.cullingMethod == 2 && t.any()) {
    auto& list = layer.objects;
    // The caller must pass a pointer held outside this list, as move does by looping over a copy;
    // erasing would otherwise change or destroy the very reference that remove is then called
    // through.
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    object->remove();
  }
}

}  // namespace lib
