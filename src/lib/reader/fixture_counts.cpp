/*
 * Holds the fixtures of a level's bodies against three limits: all fixtures, those of dynamic
 * bodies, and those of dynamic bodies whose filters let them touch. add checks the first two at
 * once, body by body. The third depends on the filters of all the dynamic bodies together, so
 * finish must be called after the last add.
 */
#include "lib/reader/fixture_counts.hpp"

#include <string>
#include <utility>

#include "lib/reader/body_pieces.hpp"
#include "lib/reader/stacking.hpp"

namespace lib {
namespace {

/// The fixtures of one body by collision filter: the slivers of its segments take the filter of
/// its first shape, each shape after them its own.
std::vector<std::pair<Filter, int>> filteredFixtures(const PhysicsDescription& physics,
                                                     const ObjectDescription& d,
                                                     const std::vector<int>& made) {
  std::vector<std::pair<Filter, int>> out;
  const std::size_t segments = segmentCount(d);
  std::size_t next = 0;
  if (segments > 0) {
    // `made` has one count for all the slivers, then one for each remaining shape. With 3 segments
    // and 5 shapes it holds three: the slivers, shapes[3] and shapes[4]. Segments need at least
    // one shape, whose filter they take.
    out.emplace_back(filterOf(physics.shapes[0]).value_or(Filter{}), made[next++]);
  }
  for (std::size_t i = segments; i < physics.shapes.size(); ++i) {
    out.emplace_back(filterOf(physics.shapes[i]).value_or(Filter{}), made[next++]);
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

void Counts::add(const PhysicsDescription& physics, const ObjectDescription& d,
                 const std::vector<int>& made, const char* layer, int entry) {
  const auto fixtures = filteredFixtures(physics, d, made);
  const int count = total(fixtures);
  all_ += count;
  // Reaching the bound is allowed; only passing it fails.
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
    // The layer's name is kept as a pointer until finish, so its text must live that long.
    dynamicShapes_.push_back({filter, n, layer, entry});
  }
}

void Counts::finish() const {
  if (filters_.touchingCount() <= kMaxTouchingFixtures) {
    return;
  }
  int touching = 0;
  // The level is known to fail by now; this second pass finds which entry to name. With a bound of
  // 100 and touching shapes of 60, 30 and 20 fixtures, the sum runs 60, 90, 110 and the third is
  // named.
  for (const auto& shape : dynamicShapes_) {
    touching += filters_.touching(shape.filter) ? shape.count : 0;
    if (touching > kMaxTouchingFixtures) {
      fail(shape.layer, shape.entry, "dynamic bodies that can touch one another",
           kMaxTouchingFixtures, shape.count);
    }
  }
}

void Counts::fail(const char* layer, int entry, const char* what, int bound, int count) const {
  // "This one" is the whole body when add fails, but a single shape or its slivers when finish
  // does.
  throw LevelError(whereOf(file_, layer, entry) + ": the level's " + what +
                   " would make more than " + std::to_string(bound) + " fixtures (this one " +
                   std::to_string(count) + ")");
}

}  // namespace lib
