#pragma once
// Start-up: runs once at launch, before any scene exists. It reads and checks the hero's
// skeleton (a damaged one stops the game at once, naming the file), applies the stored sound
// setting, starts the music, loads the sounds, names the font, makes the level manager, computes
// the screen metrics, starts the three advertising services and installs the back-key and resume
// handlers. The loading card then stands for 3500 ms and hands over to the title.

#include <array>

#include "platform/input/input.hpp"
#include "screens/game.hpp"
#include "screens/sound_setting.hpp"

namespace screens {

/// The ten sounds of the sound table, in the order they are loaded.
inline constexpr auto kSoundNames = std::to_array<const char*>(
    {"coin", "click", "gun", "die", "hurt", "menu", "running", "boom", "ennemiedie", "heli"});

/// Everything start-up does before the loading card, in its order. Throws
/// platform::skeleton::SkeletonError when the hero's skeleton cannot be read or lacks an animation.
void startUp(Game& game);

/// The black card with "LOADING...", removed after 3500 ms for the title (400 ms fade).
void showLoadingCard(Game& game);

/// The back key's release opens the exit alert and is handled; every other key is not.
bool onKeyEvent(Game& game, const platform::KeyEvent& event);

/// A resume starts the caching advertising service again; every system event is handled.
bool onSystemEvent(Game& game, const platform::SystemEvent& event);

/// "Exit" / "Are you sure?" with "No" (closes it) and "Yes" (asks the application to exit).
void openExitAlert(Game& game);

}  // namespace screens
