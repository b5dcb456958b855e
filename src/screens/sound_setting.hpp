#pragma once
// The sound setting as the options box keeps it: the text under "audio" ("on" or "off"). It is
// outside data, read both at start-up and when the options overlay opens.

#include <optional>
#include <string>

#include "platform/store/store.hpp"

namespace screens {

/// The box that holds the options.
inline constexpr const char* kOptionsBox = "gameOptions";

/// The stored text under "audio". A key that is missing, or holds no text, is written as "on"
/// and saved, and nothing is returned: the setting in force stays as it is.
std::optional<std::string> readSoundSetting(platform::Box& box);

/// Keeps the setting for the next launch.
void writeSoundSetting(platform::Box& box, const std::string& setting);

}  // namespace screens
