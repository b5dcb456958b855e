#pragma once
// Object descriptions, physics records and sprite sequences as a level file writes them, with
// the keys of the description records.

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
