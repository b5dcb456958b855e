/*
 * Tells in one sentence how far a route came and which floor gap stopped it. The level's file is
 * read again and summarised, and the first gap not wholly behind the furthest x completes the
 * sentence.
 */
#include "run_end.hpp"

#include <array>
#include <cstdio>

#include "lib/reader/read_assets.hpp"
#include "summary.hpp"

namespace routefinder {

std::string whereTheRunEnds(const SearchOptions& options, double furthestX) {
  std::array<char, 200> text{};
  std::snprintf(text.data(), text.size(), "the route ends at x %.0f", furthestX);
  // Copied out, because the same buffer is used again for the gap.
  std::string said = text.data();
  const auto folder = options.assets / "levels";
  const auto level =
      lib::readLevelFile(folder / ("level" + std::to_string(options.level) + ".json"),
                         "levels/level" + std::to_string(options.level) + ".json",
                         lib::readAssetCatalog(folder / "assets.json", "levels/assets.json"));
  for (const levelinfo::Gap& gap : levelinfo::summarise(level).gaps) {
    // A gap from 1200 to 1350 is still ahead at x 1300, as the hero may have fallen into it; at
    // 1350 it is behind.
    if (gap.left + gap.width <= furthestX) {
      continue;
    }
    // `widest` is empty when no jump reaches the far floor, so it is read only in this branch.
    if (gap.widest) {
      std::snprintf(text.data(), text.size(),
                    ", at the floor gap of %g at x %g to %g (a jump clears %g there)", gap.width,
                    gap.left, gap.left + gap.width, *gap.widest);
    } else {
      std::snprintf(text.data(), text.size(),
                    ", at the floor gap of %g at x %g to %g (its far floor stands above the "
                    "most she rises)",
                    gap.width, gap.left, gap.left + gap.width);
    }
    return said + text.data();
  }
  return said + ", with no floor gap ahead";
}

}  // namespace routefinder
