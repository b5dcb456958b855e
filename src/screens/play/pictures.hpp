#pragma once
// Every picture that a run can show is decoded and uploaded while the play scene is made, behind
// its fade, so that no frame of the run stalls on a file: what the scene has built (the level's
// images and sheets, the backdrop strips, all of the hero's attachments, the head-up display),
// the bullet, and the pause and finish overlays. A reload finds them all decoded already.

#include "platform/display/display.hpp"

namespace screens::play {

void preloadPictures(platform::Display& display, const platform::Group& view);

}  // namespace screens::play
