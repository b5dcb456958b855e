#pragma once
// Which dynamic fixtures of a level can touch one another, by their collision filters, as the
// physics decides it. Dynamic fixtures that touch one another pile up wherever they meet, and
// the solver works each touch every tick; those that cannot (the nurses pass through one
// another) touch only what stands still, a few each.

#include <map>
#include <optional>

#include "lib/descriptions.hpp"
#include "platform/physics/physics.hpp"

namespace lib {

using Filter = platform::CollisionFilter;

/// The collision filter that a shape's body element is given: its own beside a category above 0,
/// else none, and the engine's default (category 1, meeting everything) stands.
std::optional<platform::CollisionFilter> filterOf(const ShapeDescription& shape);

/// The dynamic fixtures of a level, counted by filter.
class DynamicFixtures {
 public:
  void add(const Filter& filter, int count) { counts_[filter] += count; }
  /// Whether fixtures of this filter can touch another dynamic fixture of the level.
  [[nodiscard]] bool touching(const Filter& filter) const;
  /// The fixtures that can touch another.
  [[nodiscard]] int touchingCount() const;

 private:
  std::map<Filter, int> counts_;
};

}  // namespace lib
