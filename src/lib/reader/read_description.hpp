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

ObjectDescription readDescription(const Fields& fields);
PhysicsDescription readPhysics(const Fields& fields);
platform::SpriteSequence readSequence(const Fields& fields);

}  // namespace lib
