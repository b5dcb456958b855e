/*
 * Sweeps a level's floors from left to right for stretches that none of them covers, and words a
 * complaint for each stretch too wide or too high to jump. floorGaps sorts its own copy of the
 * boxes and stores with each gap the widest one that widestGap allows for its drop;
 * gapsPastHerReach then only compares the two widths. Since y runs downward, a positive drop means
 * a lower landing.
 */
#include "gaps.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "screens/play/jump.hpp"

namespace levelinfo {

namespace {

/// Where the floor beyond a gap stands against the one before it.
std::string farFloor(double drop) {
  if (drop == 0) {
    return "the far floor as high";
  }
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "the far floor %g %s", std::abs(drop),
                drop > 0 ? "lower" : "higher");
  return text.data();
}

}  // namespace

std::vector<Gap> floorGaps(std::vector<Box> floors) {
  std::sort(floors.begin(), floors.end(), [](auto& a, auto& b) { return a.left < b.left; });
  std::vector<Gap> gaps;
  if (floors.empty()) {
    return gaps;
  }
  double reach = floors[0].right;
  double nearTop = floors[0].top;  // the highest top among the floors that end at `reach`
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const Box& f = floors[i];
    // Floors that touch or overlap leave no gap. With floors 0 to 100 and 150 to 300, `reach` is
    // 100 and f.left 150: a gap at 100, 50 wide.
    if (f.left > reach) {
      double farTop = f.top;
      for (std::size_t j = i; j < floors.size() && floors[j].left == f.left; ++j) {
        farTop = std::max(farTop, floors[j].top);
      }
      const double drop = farTop - nearTop;
      gaps.push_back({reach, f.left - reach, drop, screens::play::widestGap(drop)});
    }
    // A floor that ends short of `reach` changes nothing: the take-off stays on the one that
    // reaches furthest.
    if (f.right > reach) {
      nearTop = f.top;
    } else if (f.right == reach) {
      nearTop = std::min(nearTop, f.top);
    }
    reach = std::max(reach, f.right);
  }
  return gaps;
}

std::vector<std::string> gapsPastHerReach(const std::vector<Gap>& gaps) {
  std::vector<std::string> problems;
  for (const Gap& g : gaps) {
    // A width equal to the widest passes; without a widest, no width does.
    if (g.widest && g.width <= *g.widest) {
      continue;
    }
    std::array<char, 96> where{};
    std::snprintf(where.data(), where.size(), "floor gap of %g at x %g to %g: ", g.width, g.left,
                  g.left + g.width);
    std::array<char, 96> why{};
    if (g.widest) {
      std::snprintf(why.data(), why.size(), "wider than a jump clears (%g, ", *g.widest);
    } else {
      std::snprintf(why.data(), why.size(), "beyond her reach (she rises %.0f, ",
                    screens::play::kJumpRise);
    }
    problems.push_back(std::string(where.data()) + why.data() + farFloor(g.drop) + ")");
  }
  return problems;
}

}  // namespace levelinfo
