/*
 * Preloads what the view already holds, so call it once that is built, then the bullet and
 * overlays.
 */
#include "screens/play/pictures.hpp"

#include "screens/pictures.hpp"

namespace screens::play {

void preloadPictures(platform::Display& display, const platform::Group& view) {
  display.preload(view);
  display.preload(pictures::kBullet.file);
  for (const pictures::Picture& overlay : pictures::kOfARun) {
    display.preload(overlay.file);
  }
}

}  // namespace screens::play
