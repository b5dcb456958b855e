#pragma once
// A finger schedule on a grid of slots of six ticks (100 ms), counted from the start box: in
// each slot the jump finger is held or not, and the gun finger taps on its own steady beat (down
// in even slots, up in odd ones). No finger so changes more often than once a slot.

#include <string>
#include <vector>

namespace routefinder {

inline constexpr int kSlotTicks = 6;

struct Schedule {
  std::vector<bool> jumpHeld;  ///< one entry a slot

  /// The script lines of slot `slot`: the fingers' changes at its start, then its ticks.
  [[nodiscard]] std::vector<std::string> slotLines(std::size_t slot) const;
  /// The fingers still down after the last slot, lifted.
  [[nodiscard]] std::vector<std::string> closingLines() const;
  /// Jumps started (downs of the jump finger).
  [[nodiscard]] int jumps() const;
};

/// Where the fingers touch: the jump zone on the right edge, the gun zone on the left.
inline constexpr const char* kJumpDown = "down 1 860 500";
inline constexpr const char* kGunDown = "down 2 100 500";

}  // namespace routefinder
