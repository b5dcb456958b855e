#pragma once
// The gaps between a level's floors, and whether a jump clears each: judged by the same jump as
// the play scene makes, from the floor before a gap onto the floor beyond it.

#include <optional>
#include <string>
#include <vector>

namespace levelinfo {

/// An object's box as drawn, y downward.
struct Box {
  double left, right, top, bottom;
};

/// A stretch of x between floors that no floor covers, and the jump across it.
struct Gap {
  double left = 0, width = 0;
  /// How far the top of the floor beyond it lies below the top of the floor before it.
  double drop = 0;
  /// The widest gap that a jump from the floor before it clears onto the floor beyond it;
  /// nothing when that floor stands above the most she rises.
  std::optional<double> widest;
};

/// The gaps along x, in order. A gap lies between the floor that reaches furthest before it and
/// the floor that starts it; of several that end or start at its edges, the jump is judged from
/// the highest before it onto the lowest beyond it, the easiest way across.
std::vector<Gap> floorGaps(std::vector<Box> floors);

/// A line for each gap that no jump clears, which ends every run at its edge.
std::vector<std::string> gapsPastHerReach(const std::vector<Gap>& gaps);

}  // namespace levelinfo
