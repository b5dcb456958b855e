#pragma once
// The level runtime's part of the application's configuration.

#include <optional>
#include <string>

#include "platform/display/objects.hpp"

namespace lib {

struct VexmapSettings {
  /// Folder of the level files under the assets; absent: the assets folder itself.
  std::optional<std::string> levelsSubFolder = "levels";
  /// Folder of the level images and sheets; absent: the folder set by an earlier load stays.
  std::optional<std::string> imagesSubFolder = "images/tile";
  /// The group a level is built into; absent, a level makes a group of its own. The play scene
  /// sets it to its view before every load and never clears it.
  std::optional<platform::Ref<platform::Group>> viewGroup;
};

}  // namespace lib
