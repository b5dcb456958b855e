#pragma once
// The loader: reads a level file from the levels folder, builds the level into the configured
// view group, and ends the runtime. The level's own operations live on Level.

#include <memory>
#include <stdexcept>
#include <string>

#include "lib/level.hpp"
#include "lib/reader/level_error.hpp"
#include "lib/runtime.hpp"

namespace lib {

class VX_Loader {
 public:
  /// Loads "levels/<name>.json" and builds it. A name that is not "level" and digits or a plain
  /// file name, a missing file, or one that does not read throws a LevelError naming the file
  /// and the entry; nothing is built then.
  static std::unique_ptr<Level> loadLevel(Runtime& runtime, const std::string& levelName);
  /// Removes the level when one is given, then ends the runtime.
  static void cleanUp(Runtime& runtime, Level* level = nullptr);
};

}  // namespace lib
