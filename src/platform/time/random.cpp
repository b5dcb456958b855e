#include "platform/time/random.hpp"

#include <limits>
#include <utility>

namespace platform {

int Random::between(int lo, int hi) {
  if (lo > hi) {
    std::swap(lo, hi);
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Draws above the last whole multiple of the span are thrown back, so every value is as likely.
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = max - (max % span + 1) % span;
  std::uint64_t draw = engine_();
  while (draw > limit) {
    draw = engine_();
  }
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

double Random::unit() {
  // The top 53 bits make a double in [0, 1) with every step equally likely.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
