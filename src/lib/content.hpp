#pragma once
// The names that every level's content is built under, written once for the reader, which
// makes them from the level files' short entries, for the game's rules, which look for them,
// and for the level tools: the two layers, the classes of the objects the rules act on, the
// single objects that every level holds, and the flags set on pills and nurses.

namespace lib {

/// The two layers of every level: "game", the scenery, which moves as one group, and "move",
/// the play objects, which move one by one.
namespace layer {
inline constexpr const char* kGame = "game";
inline constexpr const char* kMove = "move";
}  // namespace layer

/// The classes (`class` in a level file) of the objects the play rules act on.
namespace object_class {
inline constexpr const char* kFloor = "floor";
/// The nurses; the spelling is the level files'.
inline constexpr const char* kNurse = "ennemy";
inline constexpr const char* kPill = "collectable";
}  // namespace object_class

/// The names of the single objects of every level that the play rules look for.
namespace object_name {
/// The start box: touching it starts the run.
inline constexpr const char* kStartBox = "shake_box";
/// The finishing box: touching it ends the run; on screen, the helicopter is heard loud.
inline constexpr const char* kFinishBox = "boxFin";
/// The helicopter, of the "game" layer, that flies off at the finish.
inline constexpr const char* kHelicopter = "heli";
}  // namespace object_name

/// The flags that a level sets on the view of each pill and nurse as it is built, and that the
/// play rules change. They are texts and are compared as texts: "false" is not false.
namespace object_flag {
/// A pill's: kFalse, then kTrue once the hero has collected it.
inline constexpr const char* kIsCollected = "isCollected";
/// A nurse's: kFalse, then kTrue at her second hit.
inline constexpr const char* kIsDead = "isDead";
/// A nurse's: kNotHit, then kHitOnce at her first hit.
inline constexpr const char* kHitNumber = "hitNumber";

inline constexpr const char* kFalse = "false";
inline constexpr const char* kTrue = "true";
inline constexpr const char* kNotHit = "0";
inline constexpr const char* kHitOnce = "1";
}  // namespace object_flag

}  // namespace lib
