#pragma once
// What playtest reports of a running game: the state, as one JSON object, and the level's
// objects as they are built and drawn.

#include <nlohmann/json.hpp>

#include "lines.hpp"
#include "screens/app.hpp"

namespace playtest {

/// {"tick", "scene", "overlay", "changing", "alert", "texts", "masterVolume", "links",
///  "channels", "run", "live"}
Report stateOf(screens::App& app);

/// The level's objects in creation order, layer by layer, read from their display objects;
/// an empty list without a play scene.
Report objectsOf(screens::App& app);

}  // namespace playtest
