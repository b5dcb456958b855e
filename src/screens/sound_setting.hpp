#pragma once
// The sound setting as the options box keeps it: the text under "audio" ("on" or "off"). It is
// outside data, read both at start-up and when the options overlay opens.

#include <string>

#include "platform/store/store.hpp"

namespace screens {

/// The box of the game's options.
inline constexpr const char* kOptionsBox = "gameOptions";

/// Takes the sound setting stored under "audio" into `audioOn`, reading the box afresh. Only a
/// key that holds nothing (missing, or null) is written, as "on", leaving `audioOn` as it was. A
/// stored value is never rewritten: text is taken as it stands, and anything else (false, a
/// number, a list) in its written form, so that it counts as off like every text but "on".
void readSoundSetting(platform::Store& store, std::string& audioOn);
/// Stores `audioOn` under "audio" and saves the box.
void saveSoundSetting(platform::Store& store, const std::string& audioOn);

}  // namespace screens
