#include "lib/reader/touching.hpp"

#include <cstdint>

namespace lib {

std::optional<platform::CollisionFilter> filterOf(const ShapeDescription& shape) {
  if (shape.categoryBits <= 0) {
    return std::nullopt;
  }
  return platform::CollisionFilter{static_cast<std::uint16_t>(shape.categoryBits),
                                   static_cast<std::uint16_t>(shape.maskBits),
                                   static_cast<std::int16_t>(shape.groupIndex)};
}

bool DynamicFixtures::touching(const Filter& filter) const {
  for (const auto& [other, count] : counts_) {
    // Two fixtures of one filter touch each other only when there are two of them.
    if (filter.meets(other) && (other != filter || count > 1)) {
      return true;
    }
  }
  return false;
}

int DynamicFixtures::touchingCount() const {
  int all = 0;
  for (const auto& [filter, count] : counts_) {
    all += touching(filter) ? count : 0;
  }
  return all;
}

}  // namespace lib
