#pragma once
// The one seeded generator of the game. Its results depend on the seed alone (no library
// distribution whose output varies between standard libraries), so a run is repeatable.

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  /// A whole number from lo to hi, both included.
  int between(int lo, int hi);
  /// A number in [0, 1).
  double unit();

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
