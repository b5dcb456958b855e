#include "lib/reader/stacking.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <set>

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/touching.hpp"
#include "platform/display/bezier.hpp"
#include "platform/physics/footprint.hpp"

namespace lib {
namespace {

using platform::Bounds;

/// The body that the object gets: its own, or else its asset's, as the builder chooses.
const PhysicsDescription* bodyOf(const ObjectDescription& d, const AssetTable& table) {
  if (!d.objType && !d.assetName) {
    return nullptr;
  }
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

/// Curves and paths make their bodies of one sliver for each segment between their points.
bool madeOfSegments(const ObjectDescription& d) {
  return d.pointProps && (d.objType == "VXObjectBezier" || d.objType == "VXObjectPath");
}

std::size_t segmentCount(const ObjectDescription& d) {
  if (!madeOfSegments(d)) {
    return 0;
  }
  // The builder steps a curve's t by 0.01 from 0.01 while it is at most 1: 99 segments.
  constexpr std::size_t kCurveSegments = 99;
  const std::size_t points = d.pointProps->xPoints.size();
  return d.objType == "VXObjectBezier" ? kCurveSegments : (points > 1 ? points - 1 : 0);
}

/// Whether the points turn one way only, as the physics finds them before it cuts an outline
/// (dropping repeated and collinear points from such an outline leaves it so).
bool turnsOneWay(const std::vector<double>& xy) {
  const std::size_t n = xy.size() / 2;
  bool left = false, right = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n, k = (i + 2) % n;
    const double turn = (xy[2 * j] - xy[2 * i]) * (xy[2 * k + 1] - xy[2 * i + 1]) -
                        (xy[2 * j + 1] - xy[2 * i + 1]) * (xy[2 * k] - xy[2 * i]);
    left = left || turn > 0, right = right || turn < 0;
  }
  return !(left && right);
}

/// As many fixtures as a shape becomes at most: an outline that turns one way is cut into a fan
/// of pieces of up to eight points, any other into triangles; anything else is one.
int upperPieces(const ShapeDescription& shape) {
  constexpr std::size_t kFanStep = 6;  // each piece of eight points adds six to the fan
  const std::size_t points = shape.shape.size() / 2;
  if (shape.bodyShape == "Round" || shape.bodyShape == "Rectangle" || points < 3) {
    return 1;
  }
  return static_cast<int>(turnsOneWay(shape.shape) ? (points - 2 + kFanStep - 1) / kFanStep
                                                   : points - 2);
}
/// A segment's sliver of four points, cut in two at most.
constexpr int kSliverPieces = 2;

/// A box placed with the object: turned with it around its position and moved there, widened
/// by the anchors' offset from the drawn centre, whichever way it goes.
Bounds placed(const Bounds& local, Half drawn, const ObjectDescription& d) {
  const double angle = d.rotation.value_or(0) * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  Bounds box{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (const double x : {local.xMin, local.xMax}) {
    for (const double y : {local.yMin, local.yMax}) {
      const double tx = c * x - s * y, ty = s * x + c * y;
      box = {std::min(box.xMin, tx), std::min(box.yMin, ty), std::max(box.xMax, tx),
             std::max(box.yMax, ty)};
    }
  }
  const double ax = std::abs(d.anchorX.value_or(0.5) - 0.5) * 2 * drawn.x;
  const double ay = std::abs(d.anchorY.value_or(0.5) - 0.5) * 2 * drawn.y;
  // A fixture of no size still lies on another at the same spot.
  const auto reach = [](double& low, double& high) {
    const double middle = (low + high) / 2;
    low = std::min(low, middle - 0.5), high = std::max(high, middle + 0.5);
  };
  reach(box.xMin, box.xMax), reach(box.yMin, box.yMax);
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  box = {x + box.xMin - ax, y + box.yMin - ay, x + box.xMax + ax, y + box.yMax + ay};
  if (!std::isfinite(box.xMin) || !std::isfinite(box.yMin) || !std::isfinite(box.xMax) ||
      !std::isfinite(box.yMax)) {
    // Beyond any number the physics can hold: such a fixture lies on every other.
    box = {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
  }
  return box;
}

/// Curves, paths and polygons are drawn through their points, in the layer's units; a shape
/// that covers the object as drawn covers them.
void holdPoints(Bounds& box, const ObjectDescription& d) {
  if (!d.pointProps) {
    return;
  }
  for (const double x : d.pointProps->xPoints) {
    box.xMin = std::min(box.xMin, x), box.xMax = std::max(box.xMax, x);
  }
  for (const double y : d.pointProps->yPoints) {
    box.yMin = std::min(box.yMin, y), box.yMax = std::max(box.yMax, y);
  }
}

/// One fixture of a body, in its layer's units.
struct Piece {
  Bounds box;
  const char* layer;
  int entry;
};

struct Body {
  const ObjectDescription& d;
  Half drawn;
  const char* layer;
  int entry;
  std::vector<Piece>& out;

  void add(const Bounds& local) { out.push_back({placed(local, drawn, d), layer, entry}); }
  /// An outline around the object's position, cut as the physics cuts it.
  void addOutline(const std::vector<platform::Vec2>& outline) {
    for (const Bounds& piece : platform::physics::outlinePieces(outline)) {
      add(piece);
    }
  }

  void addShape(const ShapeDescription& shape, double xs, double ys) {
    if (shape.bodyShape == "Round") {
      const double r = shape.radius == 0 ? drawn.x : std::abs(shape.radius * xs);
      add({-r, -r, r, r});
      return;
    }
    std::vector<platform::Vec2> outline;
    for (std::size_t i = 0; i + 1 < shape.shape.size(); i += 2) {
      outline.push_back({shape.shape[i] * xs, shape.shape[i + 1] * ys});
    }
    const bool finite = std::all_of(outline.begin(), outline.end(), [](platform::Vec2 p) {
      return std::abs(p.x) < FLT_MAX && std::abs(p.y) < FLT_MAX;
    });
    if (shape.bodyShape != "Rectangle" && outline.size() >= 2 && finite) {
      addOutline(outline);
      return;
    }
    Bounds box{-drawn.x, -drawn.y, drawn.x, drawn.y};
    if (!finite) {
      box = {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
    }
    const double x = d.x.value_or(0), y = d.y.value_or(0);
    Bounds points{x, y, x, y};
    holdPoints(points, d);
    out.push_back({placed(box, drawn, d), layer, entry});
    auto& held = out.back().box;
    held = {std::min(held.xMin, points.xMin), std::min(held.yMin, points.yMin),
            std::max(held.xMax, points.xMax), std::max(held.yMax, points.yMax)};
  }

  /// The slivers of a curve or a path, as the builder makes them from the layer's points.
  void addSegments() {
    const auto& p = *d.pointProps;
    const double x = d.x.value_or(0), y = d.y.value_or(0);
    const auto sliver = [&](platform::Vec2 a, platform::Vec2 b) {
      a = {a.x - x, a.y - y}, b = {b.x - x, b.y - y};
      addOutline({a, {a.x + 1, a.y}, {b.x + 1, b.y}, {b.x - 1, b.y}});
    };
    if (d.objType == "VXObjectBezier") {
      // Each segment ends where the next begins, at the same t, so each point is made once.
      auto curve = platform::bezierCurve(p.xPoints, p.yPoints);
      platform::Vec2 from = curve(0.01);
      for (double t = 0.01; t <= 1; t += 0.01) {
        const platform::Vec2 to = curve(t + 0.01);
        sliver(from, to);
        from = to;
      }
      return;
    }
    for (std::size_t i = 0; i + 1 < p.xPoints.size(); ++i) {
      sliver({p.xPoints[i], p.yPoints[i]}, {p.xPoints[i + 1], p.yPoints[i + 1]});
    }
  }
};

/// The boxes that span one point across, among those that are added and not yet taken out: a
/// segment tree over the boxes' top and bottom edges, each box held in the few nodes that
/// cover its span. A box taken out is dropped from a node when a query next passes it.
class Spans {
 public:
  explicit Spans(const std::vector<Piece>& pieces) : live_(pieces.size(), false) {
    for (const auto& b : pieces) {
      edges_.push_back(b.box.yMin);
      edges_.push_back(b.box.yMax);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    leaves_ = edges_.size();
    nodes_.resize(2 * leaves_);
  }
  void add(std::size_t id, const Bounds& box) {
    live_[id] = true;
    for (std::size_t l = leaf(box.yMin) + leaves_, r = leaf(box.yMax) + leaves_; l < r;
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

/// Names the body's entry, as the reader names an entry.
std::string whereOf(const Fields& file, const char* layer, int entry) {
  const auto& json = file.json()[layer][std::size_t(entry - 1)];
  return file.where() + ": " + entryPlace(layer, std::size_t(entry), &json);
}

/// Names the entry of the fixture `at` and one that it lies on.
[[noreturn]] void failPiled(const Fields& file, const Piece& at, const Piece& other) {
  throw LevelError(whereOf(file, at.layer, at.entry) +
                   ": a piece of its body would lie on more than " +
                   std::to_string(kMaxBodiesOnOne) + " others (" +
                   entryPlace(other.layer, std::size_t(other.entry)) +
                   " among them): too many bodies on one spot");
}

/// The fixtures of one body by collision filter, as many as it makes at most.
std::vector<std::pair<Filter, int>> filteredFixtures(const PhysicsDescription& physics,
                                                     const ObjectDescription& d) {
  std::vector<std::pair<Filter, int>> out;
  const std::size_t segments = segmentCount(d);
  if (segments > 0) {
    out.emplace_back(filterOf(physics.shapes[0]), static_cast<int>(segments) * kSliverPieces);
  }
  for (std::size_t i = segments; i < physics.shapes.size(); ++i) {
    out.emplace_back(filterOf(physics.shapes[i]), upperPieces(physics.shapes[i]));
  }
  return out;
}

/// A level's fixtures counted against its bounds, entry by entry.
class Counts {
 public:
  explicit Counts(const Fields& file) : file_(file) {}

  void add(const PhysicsDescription& physics, const ObjectDescription& d, const char* layer,
           int entry) {
    const auto fixtures = filteredFixtures(physics, d);
    int count = 0;
    for (const auto& [filter, n] : fixtures) {
      count += n;
    }
    all_ += count;
    if (all_ > kMaxLevelFixtures) {
      fail(layer, entry, "bodies", kMaxLevelFixtures, count);
    }
    if (physics.bodyType != "dynamic") {
      return;
    }
    dynamic_ += count;
    if (dynamic_ > kMaxDynamicFixtures) {
      fail(layer, entry, "dynamic bodies", kMaxDynamicFixtures, count);
    }
    for (const auto& [filter, n] : fixtures) {
      filters_.add(filter, n);
      dynamicShapes_.push_back({filter, n, layer, entry});
    }
  }

  /// Once every body is counted: which dynamic ones can touch one another is known.
  void finish() const {
    if (filters_.touchingCount() <= kMaxTouchingFixtures) {
      return;
    }
    int touching = 0;
    for (const auto& shape : dynamicShapes_) {
      touching += filters_.touching(shape.filter) ? shape.count : 0;
      if (touching > kMaxTouchingFixtures) {
        fail(shape.layer, shape.entry, "dynamic bodies that can touch one another",
             kMaxTouchingFixtures, shape.count);
      }
    }
  }

 private:
  struct Shape {
    Filter filter;
    int count;
    const char* layer;
    int entry;
  };
  [[noreturn]] void fail(const char* layer, int entry, const char* what, int bound,
                         int count) const {
    throw LevelError(whereOf(file_, layer, entry) + ": the level's " + what +
                     " would make more than " + std::to_string(bound) + " fixtures (this one " +
                     std::to_string(count) + ")");
  }

  const Fields& file_;
  int all_ = 0, dynamic_ = 0;
  DynamicFixtures filters_;
  std::vector<Shape> dynamicShapes_;
};

/// Counts each body's fixtures against the level's bounds, then cuts them into pieces.
std::vector<Piece> levelPieces(const Fields& file, const LevelData& level) {
  std::vector<Piece> pieces;
  Counts counts(file);
  for (const auto& [name, objects] :
       {std::pair{layer::kGame, &level.game}, std::pair{layer::kMove, &level.move}}) {
    for (const auto& p : *objects) {
      const ObjectDescription& d = p.description;
      const auto* physics = bodyOf(d, level.assets);
      if (!physics) {
        continue;
      }
      counts.add(*physics, d, name, p.entry);
      Body body{d, drawnHalf(d, level.assets), name, p.entry, pieces};
      const bool scaled = physics->source == "Asset";
      const std::size_t segments = segmentCount(d);
      if (segments > 0) {
        body.addSegments();
      }
      for (std::size_t i = segments; i < physics->shapes.size(); ++i) {
        body.addShape(physics->shapes[i], scaled ? d.xScale.value_or(1) : 1,
                      scaled ? d.yScale.value_or(1) : 1);
      }
    }
  }
  counts.finish();
  return pieces;
}

}  // namespace

void requireBodiesSpread(const Fields& file, const LevelData& level) {
  const auto pieces = levelPieces(file, level);
  // A sweep from left to right: a box meets, as it comes in, the boxes whose spans across it
  // has not yet left, and among them those whose spans down meet its own. Those that start
  // within its span are in `tops`; those that start above it hold its top edge.
  std::vector<std::size_t> byLeft(pieces.size()), byRight(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    byLeft[i] = byRight[i] = i;
  }
  std::stable_sort(byLeft.begin(), byLeft.end(),
                   [&](auto a, auto b) { return pieces[a].box.xMin < pieces[b].box.xMin; });
  std::sort(byRight.begin(), byRight.end(),
            [&](auto a, auto b) { return pieces[a].box.xMax < pieces[b].box.xMax; });
  Spans spans(pieces);
  std::set<std::pair<double, std::size_t>> tops;
  std::vector<int> lying(pieces.size(), 0);
  auto meet = [&](std::size_t a, std::size_t b) {
    for (const std::size_t one : {a, b}) {
      if (++lying[one] > kMaxBodiesOnOne) {
        failPiled(file, pieces[one], pieces[one == a ? b : a]);
      }
    }
  };
  std::size_t out = 0;
  for (const std::size_t id : byLeft) {
    const Bounds& box = pieces[id].box;
    for (; out < byRight.size() && pieces[byRight[out]].box.xMax <= box.xMin; ++out) {
      spans.remove(byRight[out]);
      tops.erase({pieces[byRight[out]].box.yMin, byRight[out]});
    }
    for (auto it = tops.lower_bound({box.yMin, 0}); it != tops.end() && it->first < box.yMax;
         ++it) {
      meet(id, it->second);
    }
    spans.across(box.yMin, [&](std::size_t other) {
      if (pieces[other].box.yMin < box.yMin) {
        meet(id, other);
      }
    });
    spans.add(id, box);
    tops.insert({box.yMin, id});
  }
}

}  // namespace lib
