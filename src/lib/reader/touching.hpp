#pragma once
// Which dynamic fixtures of a level can touch one another, by their collision filters, as the
// physics decides it. Dynamic fixtures that touch one another pile up wherever they meet, and
// the solver works each touch every tick; those that cannot (the nurses pass through one
// another) touch only what stands still, a few each.

#include <map>
#include <tuple>

#include "lib/descriptions.hpp"

namespace lib {

/// The collision filter that the physics gives a shape: its own beside a category above 0,
/// else the engine's (category 1, meeting everything).
struct Filter {
  int category = 1, mask = 0xFFFF, group = 0;
  friend auto operator<=>(const Filter&, const Filter&) = default;
};
Filter filterOf(const ShapeDescription& shape);

/// The dynamic fixtures of a level, counted by filter.
class DynamicFixtures {
 public:
  void add(Filter filter, int count) { counts_[filter] += count; }
  /// Whether fixtures of this filter can touch another dynamic fixture of the level.
  [[nodiscard]] bool touching(Filter filter) const;
  /// The fixtures that can touch another.
  [[nodiscard]] int touchingCount() const;

 private:
  std::map<Filter, int> counts_;
};

}  // namespace lib
