#pragma once
// The entry functions of the fuzz targets: each feeds one input, as bytes, to a reader of outside
// data, the way the game reads such a file, and goes on with what the game does next with it.
// Faults that the reader reports (its own error type) are the expected end of a damaged input;
// anything else that escapes, and any crash, is a fault. The ordinary tests feed the committed
// seeds and regression inputs to the same functions.

#include <string_view>

namespace fuzz {

/// An asset table and a level file, separated by a line that holds only `kLevelSeparator`; an
/// input without that line is a level read against an empty table.
void feedLevel(std::string_view bytes);
inline constexpr std::string_view kLevelSeparator = "%%";

/// A level input as `feedLevel` takes it, built over the shipped pictures into bodies and run for
/// a second of ticks, then removed.
void feedBuild(std::string_view bytes);

/// A picture file: sized, decoded, uploaded and drawn, as plain file and as @2x variant.
void feedPicture(std::string_view bytes);

/// A store box: read, decoded as progress and as options, saved and read back unchanged.
void feedBox(std::string_view bytes);

/// A skeleton file: read, then every animation posed over a few steps.
void feedSkeleton(std::string_view bytes);

/// The settings file: read, then every path the game asks for and every path the file holds.
void feedSettings(std::string_view bytes);

/// A sound file: loaded as the music and as a sound, each played, and mixed for a moment.
void feedSound(std::string_view bytes);

/// A playtest script: each line read as its command and its arguments.
void feedScript(std::string_view bytes);

}  // namespace fuzz
