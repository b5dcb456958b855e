#include "screens/play/pictures.hpp"

#include "screens/overlay_images.hpp"
#include "screens/play/bullets.hpp"

namespace screens::play {

void preloadPictures(platform::Display& display, const platform::Group& view) {
  display.preload(view);
  display.preload(Bullets::kImage);
  for (const char* file : overlay_images::kOfARun) {
    display.preload(file);
  }
}

}  // namespace screens::play
