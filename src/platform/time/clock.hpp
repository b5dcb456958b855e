#pragma once
// Game time. It advances only in ticks of exactly 1/60 s, driven by the host; nothing else in
// the game reads the wall clock. It stands still while the application is suspended or an
// alert is open.

#include <cstdint>

#include "platform/tick.hpp"

namespace platform {

class Clock {
 public:
  [[nodiscard]] std::int64_t tick() const { return tick_; }
  /// Milliseconds of game time since the start.
  [[nodiscard]] double ms() const { return static_cast<double>(tick_) * kTickMs; }
  void advance() { ++tick_; }

 private:
  std::int64_t tick_ = 0;
};

}  // namespace platform
