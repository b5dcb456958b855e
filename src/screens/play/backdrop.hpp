#pragma once
// The three background strips behind the level: sky, far skyline and near skyline, each two
// copies of one 960-unit picture side by side that wrap as they drift left, the farther the
// slower. Even levels are played by day, odd ones at dusk.

#include <array>
#include <string>

#include "platform/display/display.hpp"

namespace screens::play {

/// The file of strip 1 to 3 (sky to near skyline): by day for even levels, at dusk for odd ones.
std::string backdropFile(int level, int strip);

class Backdrop {
 public:
  Backdrop(platform::Display& display, platform::Group& parent, int level);

  /// Moves each strip left by its speed times dt, wrapping the first copy.
  void scroll(double dt);

 private:
  struct Strip {
    platform::Ref<platform::Image> first, second;
    double speed = 0;
    double width = 0;  ///< the drawn width, by which the first copy wraps
  };
  std::array<Strip, 3> strips_;
};

}  // namespace screens::play
