#include "lib/reader/fixture_counts.hpp"

#include <string>
#include <utility>

#include "lib/reader/body_pieces.hpp"
#include "lib/reader/stacking.hpp"

namespace lib {
namespace {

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

/// A segment's sliver of four points, cut in two at most.
constexpr int kSliverPieces = 2;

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

/// The fixtures of one body by collision filter, as many as it makes at most.
std::vector<std::pair<Filter, int>> filteredFixtures(const PhysicsDescription& physics,
                                                     const ObjectDescription& d) {
  std::vector<std::pair<Filter, int>> out;
  const std::size_t segments = segmentCount(d);
  if (segments > 0) {
    out.emplace_back(filterOf(physics.shapes[0]).value_or(Filter{}),
                     static_cast<int>(segments) * kSliverPieces);
  }
  for (std::size_t i = segments; i < physics.shapes.size(); ++i) {
    out.emplace_back(filterOf(physics.shapes[i]).value_or(Filter{}),
                     upperPieces(physics.shapes[i]));
  }
  return out;
}

int total(const std::vector<std::pair<Filter, int>>& fixtures) {
  int count = 0;
  for (const auto& [filter, n] : fixtures) {
    count += n;
  }
  return count;
}

}  // namespace

void Counts::add(const PhysicsDescription& physics, const ObjectDescription& d, const char* layer,
                 int entry) {
  const auto fixtures = filteredFixtures(physics, d);
  const int count = total(fixtures);
  all_ += count;
  if (all_ > kMaxLevelFixtures) {
    fail(layer, entry, "bodies", kMaxLevelFixtures, count);
  }
  if (physics.bodyType == "dynamic") {
    addDynamic(fixtures, count, layer, entry);
  }
}

void Counts::addDynamic(const Fixtures& fixtures, int count, const char* layer, int entry) {
  dynamic_ += count;
  if (dynamic_ > kMaxDynamicFixtures) {
    fail(layer, entry, "dynamic bodies", kMaxDynamicFixtures, count);
  }
  for (const auto& [filter, n] : fixtures) {
    filters_.add(filter, n);
    dynamicShapes_.push_back({filter, n, layer, entry});
  }
}

void Counts::finish() const {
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

void Counts::fail(const char* layer, int entry, const char* what, int bound, int count) const {
  throw LevelError(whereOf(file_, layer, entry) + ": the level's " + what +
                   " would make more than " + std::to_string(bound) + " fixtures (this one " +
                   std::to_string(count) + ")");
}

}  // namespace lib
