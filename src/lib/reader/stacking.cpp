#include "lib/reader/stacking.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <set>

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"

namespace lib {
namespace {

/// The body that the object gets: its own, or else its asset's, as the builder chooses.
const PhysicsDescription* bodyOf(const ObjectDescription& d, const AssetTable& table) {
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

struct Half {
  double x = 0, y = 0;
};

/// Half the drawn size: an image of a known asset is drawn at its native size times its scales,
/// anything else at its width and height; the larger of the two stands for both.
Half drawnHalf(const ObjectDescription& d, const AssetTable& table) {
  Half half{d.width.value_or(0) / 2, d.height.value_or(0) / 2};
  if (d.assetName) {
    if (auto native = nativeSize(table, *d.assetName)) {
      half.x = std::max(half.x, native->width * std::abs(d.xScale.value_or(1)) / 2);
      half.y = std::max(half.y, native->height * std::abs(d.yScale.value_or(1)) / 2);
    }
  }
  return half;
}

/// The box around the object's centre that holds each shape of the body: a box, or a polygon
/// without points, is the object as drawn; a circle of no radius is half as wide as the object.
BodyBox shapesBox(const PhysicsDescription& physics, const ObjectDescription& d, Half drawn) {
  const bool scaled = physics.source == "Asset";
  const double xs = scaled ? d.xScale.value_or(1) : 1;
  const double ys = scaled ? d.yScale.value_or(1) : 1;
  BodyBox box{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
  const auto hold = [&](double x, double y) {
    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
           std::max(box.bottom, y)};
  };
  for (const auto& shape : physics.shapes) {
    if (shape.bodyShape == "Round") {
      const double r = shape.radius == 0 ? drawn.x : std::abs(shape.radius * xs);
      hold(-r, -r), hold(r, r);
    } else if (shape.bodyShape == "Rectangle" || shape.shape.size() < 2) {
      hold(-drawn.x, -drawn.y), hold(drawn.x, drawn.y);
    } else {
      for (std::size_t i = 0; i + 1 < shape.shape.size(); i += 2) {
        hold(shape.shape[i] * xs, shape.shape[i + 1] * ys);
      }
    }
  }
  return box;
}

/// The box of the shapes turned with the object and placed at its centre. The anchors' offset
/// from the drawn centre is added, whichever way it goes.
BodyBox placed(const BodyBox& shapes, Half drawn, const ObjectDescription& d) {
  const double angle = d.rotation.value_or(0) * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  BodyBox box{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (const double x : {shapes.left, shapes.right}) {
    for (const double y : {shapes.top, shapes.bottom}) {
      const double tx = c * x - s * y, ty = s * x + c * y;
      box = {std::min(box.left, tx), std::min(box.top, ty), std::max(box.right, tx),
             std::max(box.bottom, ty)};
    }
  }
  const double ax = std::abs(d.anchorX.value_or(0.5) - 0.5) * 2 * drawn.x;
  const double ay = std::abs(d.anchorY.value_or(0.5) - 0.5) * 2 * drawn.y;
  box = {box.left - ax, box.top - ay, box.right + ax, box.bottom + ay};
  // A body of no size still lies on another at the same spot.
  const auto reach = [](double& low, double& high) {
    const double middle = (low + high) / 2;
    low = std::min(low, middle - 0.5), high = std::max(high, middle + 0.5);
  };
  reach(box.left, box.right), reach(box.top, box.bottom);
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  return {x + box.left, y + box.top, x + box.right, y + box.bottom};
}

/// Curves, paths and polygons make their bodies from their points, in the layer's units.
void holdPoints(BodyBox& box, const ObjectDescription& d) {
  if (!d.pointProps) {
    return;
  }
  for (const double x : d.pointProps->xPoints) {
    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
  }
  for (const double y : d.pointProps->yPoints) {
    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
  }
}

struct Placed {
  BodyBox box;
  const char* layer;
  int entry;
};

std::vector<Placed> levelBodies(const LevelData& level) {
  std::vector<Placed> bodies;
  for (const auto& [name, objects] :
       {std::pair{layer::kGame, &level.game}, std::pair{layer::kMove, &level.move}}) {
    for (const auto& p : *objects) {
      if (auto box = bodyBox(p.description, level.assets)) {
        bodies.push_back({*box, name, p.entry});
      }
    }
  }
  return bodies;
}

/// The boxes that span one point across, among those that are added and not yet taken out: a
/// segment tree over the boxes' top and bottom edges, each box held in the few nodes that
/// cover its span. A box taken out is dropped from a node when a query next passes it.
class Spans {
 public:
  explicit Spans(const std::vector<Placed>& bodies) : live_(bodies.size(), false) {
    for (const auto& b : bodies) {
      edges_.push_back(b.box.top);
      edges_.push_back(b.box.bottom);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    leaves_ = edges_.size();
    nodes_.resize(2 * leaves_);
  }
  void add(std::size_t id, const BodyBox& box) {
    live_[id] = true;
    for (std::size_t l = leaf(box.top) + leaves_, r = leaf(box.bottom) + leaves_; l < r;
         l /= 2, r /= 2) {
      if (l % 2 == 1) {
        nodes_[l++].push_back(id);
      }
      if (r % 2 == 1) {
        nodes_[--r].push_back(id);
      }
    }
  }
  void remove(std::size_t id) { live_[id] = false; }
  /// Calls `found` with every live box whose span holds the stretch just below `y`.
  template <typename Found>
  void across(double y, Found&& found) {
    for (std::size_t n = leaf(y) + leaves_; n >= 1; n /= 2) {
      auto& held = nodes_[n];
      for (std::size_t i = 0; i < held.size();) {
        if (!live_[held[i]]) {
          held[i] = held.back();
          held.pop_back();
          continue;
        }
        found(held[i++]);
      }
    }
  }

 private:
  [[nodiscard]] std::size_t leaf(double y) const {
    return std::size_t(std::lower_bound(edges_.begin(), edges_.end(), y) - edges_.begin());
  }
  std::vector<double> edges_;
  std::size_t leaves_ = 0;
  std::vector<std::vector<std::size_t>> nodes_;
  std::vector<bool> live_;
};

/// Names the entry of the body `at`, as the reader names an entry, and one that it lies on.
[[noreturn]] void failPiled(const Fields& file, const Placed& at, const Placed& other) {
  const auto& entry = file.json()[at.layer][std::size_t(at.entry - 1)];
  throw LevelError(file.where() + ": " + entryPlace(at.layer, at.entry, &entry) +
                   ": its body would lie on more than " + std::to_string(kMaxBodiesOnOne) +
                   " others (" + entryPlace(other.layer, other.entry) +
                   " among them): too many bodies on one spot");
}

}  // namespace

std::optional<BodyBox> bodyBox(const ObjectDescription& d, const AssetTable& table) {
  const auto* physics = bodyOf(d, table);
  if (!physics || (!d.objType && !d.assetName)) {
    return std::nullopt;
  }
  const Half drawn = drawnHalf(d, table);
  BodyBox box = placed(shapesBox(*physics, d, drawn), drawn, d);
  holdPoints(box, d);
  if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
      !std::isfinite(box.bottom)) {
    // Beyond any number the physics can hold: such a body lies on every other.
    box = {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
  }
  return box;
}

void requireBodiesSpread(const Fields& file, const LevelData& level) {
  const auto bodies = levelBodies(level);
  // A sweep from left to right: a box meets, as it comes in, the boxes whose spans across it
  // has not yet left, and among them those whose spans down meet its own. Those that start
  // within its span are in `tops`; those that start above it hold its top edge.
  std::vector<std::size_t> byLeft(bodies.size()), byRight(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    byLeft[i] = byRight[i] = i;
  }
  std::stable_sort(byLeft.begin(), byLeft.end(),
                   [&](auto a, auto b) { return bodies[a].box.left < bodies[b].box.left; });
  std::sort(byRight.begin(), byRight.end(),
            [&](auto a, auto b) { return bodies[a].box.right < bodies[b].box.right; });
  Spans spans(bodies);
  std::set<std::pair<double, std::size_t>> tops;
  std::vector<int> lying(bodies.size(), 0);
  auto meet = [&](std::size_t a, std::size_t b) {
    for (const std::size_t one : {a, b}) {
      if (++lying[one] > kMaxBodiesOnOne) {
        failPiled(file, bodies[one], bodies[one == a ? b : a]);
      }
    }
  };
  std::size_t out = 0;
  for (const std::size_t id : byLeft) {
    const BodyBox& box = bodies[id].box;
    for (; out < byRight.size() && bodies[byRight[out]].box.right <= box.left; ++out) {
      spans.remove(byRight[out]);
      tops.erase({bodies[byRight[out]].box.top, byRight[out]});
    }
    for (auto it = tops.lower_bound({box.top, 0}); it != tops.end() && it->first < box.bottom;
         ++it) {
      meet(id, it->second);
    }
    spans.across(box.top, [&](std::size_t other) {
      if (bodies[other].box.top < box.top) {
        meet(id, other);
      }
    });
    spans.add(id, box);
    tops.insert({box.top, id});
  }
}

}  // namespace lib
