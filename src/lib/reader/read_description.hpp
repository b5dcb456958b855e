#pragma once
// Object descriptions, physics records and sprite sequences as a level file writes them, with
// the keys of the description records. A description and its records take what an editor's
// export writes: a key that nothing reads is passed over without a word (levelinfo names it
// for the level's writer). A sprite sequence is of our own asset file, whose keys stay strict.

#include "lib/descriptions.hpp"
#include "lib/reader/fields.hpp"
#include "platform/display/sheet.hpp"

namespace lib {

/// The most frames one sheet holds; a frame number past it cannot index any sheet.
inline constexpr int kMostFrames = 4096;

/// What one object may bring to the physics, as an editor makes it: each shape of a body is a
/// fixture and each point of an outline may be one more (a concave outline is cut into
/// triangles), and the engine pairs every two fixtures of one body that overlap, so 30 000
/// shapes of one body overflowed its pair buffer. The shipped levels use at most 2 shapes of
/// 4 points. The points bound holds for a curve's, a path's or a polygon's points as well.
inline constexpr std::size_t kMaxBodyShapes = 64;
inline constexpr std::size_t kMaxOutlinePoints = 256;

/// Fails when a list of points holds more than kMaxOutlinePoints.
void requireFewPoints(const Fields& f, const char* key, std::size_t points);

ObjectDescription readDescription(const Fields& fields);
PhysicsDescription readPhysics(const Fields& fields);
platform::SpriteSequence readSequence(const Fields& fields);

}  // namespace lib
