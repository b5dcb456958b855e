#pragma once
// How the body of a level's object is cut into fixtures, as the builder and the physics cut it,
// and the box in its layer that each fixture can reach: the pieces whose piles the reader
// bounds. A body whose shapes the physics cannot hold in floats is refused here: a point or a
// circle's centre beyond kMaxShapeReach of the body's origin, or, on a body that moves, shapes so
// far off for their size that the engine cannot find how it turns. It also says how many segments
// of a curve or a path make slivers of its body, and how a message names the entry that a body
// comes from.

#include <cstddef>
#include <string>
#include <vector>

#include "lib/assets.hpp"
#include "lib/descriptions.hpp"
#include "lib/reader/fields.hpp"
#include "platform/display/geometry.hpp"

namespace lib {

/// The furthest, in the layer's units, that a point of a shape or a circle's centre may lie from
/// its body's origin (the object's position): past the world's width, and where a float still
/// holds a point to within a hundredth of the engine's tolerance. The shipped levels reach 101.
inline constexpr double kMaxShapeReach = 10000;

/// One fixture of a body, in its layer's units.
struct Piece {
  platform::Bounds box;
  const char* layer;
  int entry;
};

/// The body that the object gets: its own, or else its asset's, as the builder chooses.
const PhysicsDescription* bodyOf(const ObjectDescription& d, const AssetTable& table);

/// The segments between the points of a curve or a path, each of which makes a sliver of the
/// body in place of its first shape; 0 for any other object.
std::size_t segmentCount(const ObjectDescription& d);

/// Adds to `out` the fixtures of the object's body `physics`, from entry `entry` of `layer` of
/// `file`, and returns how many the world makes of them: of the slivers first when the object
/// has segments, then of each shape after them. Fails, naming the entry, on a body whose shapes
/// the physics cannot hold.
std::vector<int> addBodyPieces(const Fields& file, const PhysicsDescription& physics,
                               const ObjectDescription& d, const AssetTable& table,
                               const char* layer, int entry, std::vector<Piece>& out);

/// Names the body's entry, as the reader names an entry.
std::string whereOf(const Fields& file, const char* layer, int entry);

}  // namespace lib
