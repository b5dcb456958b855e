#pragma once
// The game's own facts, each written once: the audio channels it plays on by number and the names
// under which its scenes are registered. A typo in one of these is a compile error, not a line
// on the console at run time. The engine's names (keys, phases, the tick rate) stay in the
// platform, the names of a level's layers, classes, single objects and flags in the level
// runtime (lib/content.hpp).

#include "lib/content.hpp"

namespace screens {

/// The channels the game plays on by number; every other sound takes a free channel.
namespace channel {
/// The music, for as long as the program runs; the only reserved channel.
inline constexpr int kMusic = 1;
/// Channels 1 to this are never taken as free ones.
inline constexpr int kReserved = kMusic;
/// No sound is played on it by number: it holds whichever sound took the first free channel,
/// and is paused, resumed and stopped with the running loop.
inline constexpr int kFirstFree = 2;
/// The running loop: paused during a jump and a pause, stopped at a death and at the finish.
inline constexpr int kRunning = 3;
/// The helicopter loop, from the play scene's creation until a run ends.
inline constexpr int kHelicopter = 6;
}  // namespace channel

/// The names of the scenes, as registered with the scene manager.
namespace scene {
inline constexpr const char* kSplash = "sceneSplash";
inline constexpr const char* kLevelSelect = "sceneLevelSelect";
inline constexpr const char* kGame = "sceneGame";
inline constexpr const char* kPause = "scenePause";
inline constexpr const char* kReload = "sceneReload";
inline constexpr const char* kFinish = "sceneFinish";
inline constexpr const char* kOption = "sceneOption";
inline constexpr const char* kOtherGames = "sceneOtherGames";
}  // namespace scene

/// The classes, names and flags of a level's objects that the rules look for are the level
/// content's own, written once in lib/content.hpp for the reader too.
namespace object_class = lib::object_class;
namespace object_name = lib::object_name;
namespace object_flag = lib::object_flag;

}  // namespace screens
