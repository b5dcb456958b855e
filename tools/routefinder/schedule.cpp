/*
 * Turns the grid of slots into touch commands. Only changes of the jump finger are written, so a
 * hold over several slots is one "down" and one "up", and `jumps` counts by the same edge.
 */
#include "schedule.hpp"

namespace routefinder {

std::vector<std::string> Schedule::slotLines(std::size_t slot) const {
  std::vector<std::string> lines;
  const bool held = jumpHeld[slot];
  const bool wasHeld = slot > 0 && jumpHeld[slot - 1];
  if (held && !wasHeld) {
    lines.emplace_back(kJumpDown);
  }
  if (!held && wasHeld) {
    lines.emplace_back("up 1");
  }
  lines.emplace_back(slot % 2 == 0 ? kGunDown : "up 2");
  lines.emplace_back("tick " + std::to_string(kSlotTicks));
  return lines;
}

std::vector<std::string> Schedule::closingLines() const {
  std::vector<std::string> lines;
  if (jumpHeld.empty()) {
    return lines;
  }
  if (jumpHeld.back()) {
    lines.emplace_back("up 1");
  }
  // The gun finger is down after an even last slot: three slots end with slot 2, so it must be
  // lifted.
  if ((jumpHeld.size() - 1) % 2 == 0) {
    lines.emplace_back("up 2");
  }
  return lines;
}

int Schedule::jumps() const {
  int count = 0;
  for (std::size_t i = 0; i < jumpHeld.size(); ++i) {
    if (jumpHeld[i] && (i == 0 || !jumpHeld[i - 1])) {
      ++count;
    }
  }
  return count;
}

}  // namespace routefinder
