#pragma once
// Bodies piled on one another across a whole level. The physics pairs every two bodies whose
// boxes overlap, and the play layer moves all of its bodies every tick, so a body that lies on
// many others costs every tick, and a pile of bodies costs the square of its height (the first
// tick of 5000 floors at one spot took seconds and gigabytes). The reader refuses such a level
// before anything is built, whatever entries the pile comes from: separate floors, pills,
// nurses, full descriptions with bodies or the pieces of grids.

#include "lib/reader/level_file.hpp"

namespace lib {

/// At most this many other bodies may lie on any one body. In the shipped levels at most 13 lie
/// on one (a nurse among pills); a grid within its own bound (kMaxStackedPieces) puts at most
/// 20 of its pieces on one of them.
inline constexpr int kMaxBodiesOnOne = 24;

/// The box that a description's body can reach, in its layer's units, or nothing when the
/// object gets no body. Generous rather than short: every shape of the body lies within it.
struct BodyBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<BodyBox> bodyBox(const ObjectDescription& d, const AssetTable& table);

/// Fails when a body of the level lies on more than kMaxBodiesOnOne others (their boxes
/// overlap, touching edges aside), naming the file (`file.where()`) and the body's entry.
/// Takes O(n log n) in the bodies, and a pile is found as soon as it is higher than the bound.
void requireBodiesSpread(const Fields& file, const LevelData& level);

}  // namespace lib
