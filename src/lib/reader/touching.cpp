#include "lib/reader/touching.hpp"

namespace lib {
namespace {

/// The engine's rule: a shared group decides (positive: always, negative: never), else each
/// category must be in the other's mask.
bool meet(Filter a, Filter b) {
  if (a.group == b.group && a.group != 0) {
    return a.group > 0;
  }
  return (a.mask & b.category) != 0 && (b.mask & a.category) != 0;
}

}  // namespace

Filter filterOf(const ShapeDescription& shape) {
  if (shape.categoryBits <= 0) {
    return {};
  }
  return {shape.categoryBits, shape.maskBits, shape.groupIndex};
}

bool DynamicFixtures::touching(Filter filter) const {
  for (const auto& [other, count] : counts_) {
    // Two fixtures of one filter touch each other only when there are two of them.
    if (meet(filter, other) && (other != filter || count > 1)) {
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
