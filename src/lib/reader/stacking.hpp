#pragma once
// What the bodies of a whole level bring to the physics, bounded before anything is built. The
// physics keeps one fixture for each shape of a body (an outline cut into convex pieces makes
// one for each piece), moves every fixture of the play layer every tick and pairs every two
// whose boxes overlap, those of one body as well; dynamic bodies also touch, and the solver
// works each touch every tick. So a level holds a bounded number of fixtures, fewer of them
// dynamic, and no fixture lies on many others: a pile costs the square of its height (the
// first tick of 5000 floors at one spot took seconds and gigabytes; 30 000 round shapes of one
// body made the engine's pair buffer overflow). The reader refuses more, whatever entries it
// comes from: floors, pills, nurses, full descriptions with bodies or the pieces of grids.

#include "lib/reader/level_file.hpp"

namespace lib {

/// At most this many other fixtures may lie on any one fixture. In the shipped levels at most 7
/// lie on one (a nurse's, among pills and her other fixture); a grid within its own bound
/// (kMaxStackedPieces) puts at most 20 of its pieces on one of them.
inline constexpr int kMaxBodiesOnOne = 24;

/// The fixtures of a level's bodies; of its dynamic bodies; and of those dynamic bodies that can
/// touch one another by their collision filters (the shipped levels have at most 218, 50 and
/// none: the nurses pass through one another). At these, piled as high as allowed or spread, the
/// median frame stays near that of pills alone (docs/performance.md, "Levels at the bounds").
/// The engine sweeps every fast dynamic fixture against each static one that it passes, again
/// after every impact within a tick: 292 boxes bouncing over 2380 small floor pieces took up to
/// 23 ms a tick; 92 over 2600 take 8 ms at most, near the same level without them
/// (docs/level-format.md, the bounds on fixtures).
inline constexpr int kMaxLevelFixtures = 3000;
inline constexpr int kMaxDynamicFixtures = 100;
inline constexpr int kMaxTouchingFixtures = 50;

/// Fails when the level's bodies pass one of the bounds on fixtures above, or a fixture of
/// one lies on more than kMaxBodiesOnOne others (their boxes overlap, touching edges aside),
/// naming the file (`file.where()`) and the body's entry; else returns the fixtures that the
/// world makes of the level's bodies. Takes O(n log n) in the fixtures.
int requireBodiesSpread(const Fields& file, const LevelData& level);

}  // namespace lib
