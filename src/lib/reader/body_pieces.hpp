#pragma once
// How the body of a level's object is cut into fixtures, as the builder and the physics cut it,
// and the box in its layer that each fixture can reach: the pieces whose piles the reader
// bounds. It also says how many segments of a curve or a path make slivers of its body, and how
// a message names the entry that a body comes from.

#include <cstddef>
#include <string>
#include <vector>

#include "lib/assets.hpp"
#include "lib/descriptions.hpp"
#include "lib/reader/fields.hpp"
#include "platform/display/geometry.hpp"

namespace lib {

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

/// Adds to `out` the fixtures of the object's body `physics`, from entry `entry` of `layer`.
void addBodyPieces(const PhysicsDescription& physics, const ObjectDescription& d,
                   const AssetTable& table, const char* layer, int entry, std::vector<Piece>& out);

/// Names the body's entry, as the reader names an entry.
std::string whereOf(const Fields& file, const char* layer, int entry);

}  // namespace lib
